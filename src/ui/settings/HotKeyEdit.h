#pragma once

#include <QLineEdit>

namespace rezori {

// A field that takes the next key pressed as a hot key: it keeps the key's
// virtual-key code (0 for a key with a modifier) and shows its name.
class HotKeyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    int virtualKey() const { return virtualKey_; }
    void setVirtualKey(int virtualKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int virtualKey_ = 0;
};

}  // namespace rezori
