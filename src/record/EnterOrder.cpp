/*
 * Walks a fixed table of Enter-key steps, each pairing a field's object name with the field that
 * follows it. stepFrom looks up one step and gives empty for a field not in the table. enterTarget
 * follows the chain, skipping fields the caller's predicate rejects, and gives up after as many
 * steps as the table has entries.
 */
#include "record/EnterOrder.h"

#include <iterator>

namespace rezori {

namespace {

struct EnterStep {
    const char* from;
    const char* to;
};

// Names are compared with exact case, so Patient_CS_BingQu must match as written. Several fields
// share one follower, and patient_cs_age points to itself.
constexpr EnterStep kEnterOrder[] = {
    {"patient_cs_id", "patient_cs_sex"},
    {"patient_cs_name", "patient_cs_zhuyuanno"},
    {"patient_cs_sex", "patient_cs_age"},
    {"patient_cs_age", "patient_cs_age"},
    {"patient_cs_ageunit", "patient_cs_bedno"},
    {"patient_cs_bedno", "patient_cs_sjkeshi"},
    {"Patient_CS_BingQu", "patient_cs_sjkeshi"},
    {"Patient_CS_CardNo", "patient_cs_sjkeshi"},
    {"patient_cs_psource", "patient_cs_bedno"},
    {"patient_cs_sjkeshi", "patient_cs_sqdoc"},
    {"patient_cs_sqdoc", "patient_jianchadoc"},
    {"patient_jianchadoc", "patient_baogaodoc"},
    {"patient_baogaodoc", "patient_huizhendoc"},
    {"patient_huizhendoc", "patient_shenhedoc"},
    {"patient_shenhedoc", "patient_linchunzhenduan"},
};

QString stepFrom(const QString& field)
{
    for (const EnterStep& step : kEnterOrder) {
        if (field == QLatin1String(step.from))
            return QString::fromLatin1(step.to);
    }
    return {};
}

}  // namespace

QString enterTarget(const QString& field, const std::function<bool(const QString&)>& canTakeFocus)
{
    QString target = stepFrom(field);
    // Bounded: the order has no cycle but the field's own, and must never
    // hang the page if one were added.
    for (std::size_t steps = 0; !target.isEmpty() && steps < std::size(kEnterOrder); ++steps) {
        // A field that names itself is returned without asking canTakeFocus. A self-step reached
        // from another field that cannot take the focus repeats until the bound runs out, giving
        // empty.
        if (target == field || canTakeFocus(target))
            return target;
        target = stepFrom(target);
    }
    return {};
}

}  // namespace rezori
