#pragma once

#include <QObject>

namespace rezori {

// Application-wide: a wheel turn over a focused data grid, grid cell editor or
// scrolling panel scrolls it by one line per notch (towards the user scrolls
// down) instead of the toolkit's three.
class WheelScrollFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace rezori
