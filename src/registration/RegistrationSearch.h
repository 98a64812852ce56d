#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace rezori {

class Connection;
class Statement;

// The criteria of the registration list's "查询". Texts as typed; "不限"
// (or empty) in the class and sex means any.
struct RegistrationCriteria {
    QDate from;
    QDate to;
    QString examClass;  // ksmc
    QString name;  // part of brxm
    QString sex;
    QString age;
    QString ageUnit;  // filters only together with an age
    QString outpatientNumber;  // MenZhenHao
    QString inpatientNumber;  // ZhuYuanHao
    std::optional<int> state;  // jcState: 0 登记, 1 预约, 2 检查; nullopt 不限
};

// The registration states of the list's "检查状态" box, by its texts.
std::optional<int> registrationState(const QString& text);

// The search as one statement: its text holds placeholders only, and
// bind() gives every criterion's value. Only ultrasound registrations
// (modality "US") of the day range are listed, newest first.
class RegistrationSearch {
public:
    explicit RegistrationSearch(RegistrationCriteria criteria);

    const QString& text() const { return text_; }
    void bind(Statement& statement) const;

private:
    RegistrationCriteria criteria_;
    QString text_;
};

// The registration id typed into the list's id edit or handed over by the
// calling system: empty means every registration; anything but a whole
// number is refused (nullopt).
struct RegistrationId {
    std::optional<qint64> id;  // nullopt: all registrations
};
std::optional<RegistrationId> parseRegistrationId(const QString& text);

}  // namespace rezori
