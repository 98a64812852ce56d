# Precompiled headers: every translation unit of the program parses the same
# large Qt, standard-library and test headers; each target compiles them once.
# Targets that link Qt Widgets or the test frameworks add theirs on top.
set(REZORI_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QMap> <QObject>
  <QSqlQuery> <QSqlRecord> <QString> <QStringList> <QVariant>
  <algorithm> <array> <functional> <memory> <optional> <span> <utility> <vector>)
set(REZORI_PCH_WIDGETS
  <QAction> <QComboBox> <QDialog> <QLabel> <QLayout> <QLineEdit> <QMenu> <QMessageBox> <QPushButton>
  <QTextEdit> <QWidget>)

option(REZORI_PRECOMPILED_HEADERS "Precompile the shared headers of each target" OFF)

function(rezori_precompile target)
  if(NOT REZORI_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PCH "WIDGETS;GTEST;QTEST" "" "" ${ARGN})
  set(headers ${REZORI_PCH_CORE})
  if(PCH_WIDGETS)
    list(APPEND headers ${REZORI_PCH_WIDGETS})
  endif()
  if(PCH_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(PCH_QTEST)
    list(APPEND headers <QTest> ${REZORI_PCH_WIDGETS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
