/*
 * Sorts copy-data texts from outside programs by their first five characters or their exact value,
 * and folds the items of a "LouFi" text into the patient-entry fields.
 */
#include "core/message/OutsideMessage.h"

#include <QStringList>

namespace rezori {

OutsideMessage classifyOutsideMessage(const QString& text)
{
    // Only the first five characters are compared here, so "tietuXYZ" is a paste, while the
    // printing texts must match whole.
    const QStringView head = QStringView(text).left(5);
    if (head == u"tietu" || head == u"tistr")
        return OutsideMessage::PasteClipboardIntoFindings;
    if (head == u"LouFi")
        return OutsideMessage::FeeCheckPatient;
    if (text == u"YYZ#TRUE")
        return OutsideMessage::AllowPrinting;
    if (text == u"YYZ#FALSE")
        return OutsideMessage::ForbidPrinting;
    return OutsideMessage::Unknown;
}

FeeCheckFields applyLouFi(const QString& text, FeeCheckFields fields)
{
    QString visitNumber;
    QString visitClass;
    for (const QString& item : text.split(u'#')) {
        if (item.startsWith(u"xm_")) {
            fields.name = item.mid(3);
        } else if (item.startsWith(u"xb_")) {
            fields.sex = item.mid(3);
        } else if (item.startsWith(u"nl_")) {
            fields.age = item.mid(3);
        } else if (item.startsWith(u"kdy")) {
            QString doctor = item;
            if (const qsizetype at = doctor.indexOf(u"kdys_"); at >= 0)
                doctor.remove(at, 5);
            fields.requestingDoctor = doctor;
        } else if (item.startsWith(u"sfls_")) {
            visitNumber = item.mid(5);
        } else if (item.startsWith(u"jcbj_")) {
            visitClass = item.mid(5);
        }

        // This runs after every item: with no "jcbj_" item the first item already clears the
        // number, and "jcbj_zy#sfls_12" sets it to "" and then to "12".
        if (visitClass == u"zy")
            fields.patientNumber = visitNumber;
        else if (visitClass != u"mz")
            fields.patientNumber.clear();
    }
    return fields;
}

}  // namespace rezori
