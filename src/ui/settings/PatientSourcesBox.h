#pragma once

#include <QGroupBox>

class QLineEdit;
class QListWidget;

namespace rezori {

class NamedParameters;

// Group "病人来源" of page "临床信息": the site's patient sources.
class PatientSourcesBox : public QGroupBox {
    Q_OBJECT

public:
    PatientSourcesBox(const NamedParameters& parameters, QWidget* parent = nullptr);

    void reload();

private:
    void add();
    void remove();
    void store(const QStringList& sources);

    const NamedParameters& parameters_;
    QListWidget* sources_ = nullptr;
    QLineEdit* field_ = nullptr;
};

}  // namespace rezori
