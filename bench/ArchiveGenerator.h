#pragma once

#include <QDate>
#include <QString>

namespace rezori {

class Connection;

namespace bench {

// The shape of a generated examination archive. The same shape gives the
// same rows on every machine.
struct ArchiveShape {
    qint64 examinations = 1'000'000;
    QDate lastDay = QDate::currentDate();
    int years = 10;
    int rooms = 100;
    quint64 seed = 20'150'101;

    // Names the shape and the generator's format, for telling a stored
    // archive of this shape from any other.
    QString key() const;
};

// "超声1室" … "超声100室".
QString roomName(int number);

// Creates the main database's schema on `connection` (tables, indexes, views)
// and fills `patient` with an archive of `shape`: the examinations spread over
// the years up to and including the last day, growing from about 160 a day to
// about 380, on working hours, in date order like a real archive. Rooms are
// busy unevenly (超声1室 does a tenth of the work). Names are drawn from common
// family and given names with their real weights, so that a common family name
// matches tens of thousands of rows and a common full name such as 王芳 a few
// hundred in a million. Findings run to two or three hundred characters;
// every examination has a patient id, an address, a requesting department and
// a clinical diagnosis, health checks their number and pregnancies their birth
// permit. Each room's last examination of the last day is held by the room,
// and a few old ones were left held. Progress goes to stderr.
void generateArchive(const Connection& connection, const ArchiveShape& shape);

}  // namespace bench
}  // namespace rezori
