#pragma once

#include <QString>

#include <optional>

namespace rezori {

// The hospital's systems a printed report is returned to: the health-check
// system, the HIS, and the HIS's finished-report status.
class HospitalSystems {
public:
    enum class Return { HealthCheck, His, ReportFinished };

    virtual ~HospitalSystems() = default;
    // Returns the report of the examination; std::nullopt when done,
    // otherwise why it failed.
    virtual std::optional<QString> send(Return what, int id, const QString& number) = 0;
};

// A station whose link to the hospital's systems is not set up: every return
// fails and says so.
class UnlinkedHospitalSystems final : public HospitalSystems {
public:
    std::optional<QString> send(Return, int, const QString&) override
    {
        return QStringLiteral("本工作站没有连接医院接口");
    }
};

}  // namespace rezori
