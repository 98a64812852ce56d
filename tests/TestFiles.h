/*
 * Helpers that write, read and locate test files. A write creates missing parent folders and ends
 * the run with qFatal when it fails. A read returns empty bytes when the file cannot be opened.
 * Fixture paths sit under REZORI_TEST_FIXTURES.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace rezori::test {

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString fixture(const char* name)
{
    return QStringLiteral(REZORI_TEST_FIXTURES "/") + QString::fromUtf8(name);
}

}  // namespace rezori::test
