#pragma once

#include <QGroupBox>

class QLineEdit;

namespace rezori {

class Connection;

// Page "存储路径": the site's image and recording roots of the database
// (ServerImagePath "CSServer1" and "RecordServer1"), each as the path stored
// into examinations and the path this station reaches the files by.
class StorageRootsBox : public QGroupBox {
    Q_OBJECT

public:
    StorageRootsBox(const Connection& main, QWidget* parent = nullptr);

    void reload();

private:
    void save();

    const Connection& main_;
    QLineEdit* imageServer_ = nullptr;
    QLineEdit* imageLocal_ = nullptr;
    QLineEdit* recordServer_ = nullptr;
    QLineEdit* recordLocal_ = nullptr;
};

}  // namespace rezori
