/*
 * Turns the number kind into what the user may pick, the HIS lookup text, and the green-channel
 * rules for the name field and the generated identifiers. Kinds are compared as UTF-8 decoded
 * text.
 */
#include "record/NumberKind.h"

#include <QUuid>
#include <iterator>

namespace rezori {

namespace {

struct KindLetter {
    const char* kind;
    char letter;
};

constexpr KindLetter kKindLetters[] = {{"门诊号", 'M'}, {"住院号", 'Z'}, {"体检号", 'T'}, {"就诊卡", 'C'}};

bool isGreenChannel(const QString& kind)
{
    return kind == QString::fromUtf8(kGreenChannel);
}

}  // namespace

QStringList numberKindsFor(const TLoginQX& rights)
{
    QStringList kinds;
    for (const char* kind : kNumberKinds) {
        // Keeps the order of kNumberKinds and drops only the green channel, for users without
        // B_useGreenMethod.
        if (rights.B_useGreenMethod || !isGreenChannel(QString::fromUtf8(kind)))
            kinds << QString::fromUtf8(kind);
    }
    return kinds;
}

int numberKindIndex(const QString& kind)
{
    for (int index = 0; index < int(std::size(kNumberKinds)); ++index) {
        if (kind == QString::fromUtf8(kNumberKinds[index]))
            return index;
    }
    return -1;
}

QString hisLookupQuery(const QString& kind, const QString& number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Example: kind 住院号 with number " 123 " gives "Z123"; 绿色通道 has no letter, so the result is
    // empty.
    for (const KindLetter& entry : kKindLetters) {
        if (kind == QString::fromUtf8(entry.kind))
            return QLatin1Char(entry.letter) + trimmed;
    }
    return {};
}

void fillGreenChannel(PatientFields& fields)
{
    if (!isGreenChannel(fields.numberKind))
        return;
    if (fields.requestId.isEmpty())
        fields.requestId = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    // A HIS number already present is kept; otherwise number 2024001 gives "S2024001".
    if (fields.hisNumber.isEmpty())
        fields.hisNumber = QLatin1Char('S') + fields.number;
}

bool nameEditable(const TLoginQX& rights, const QString& kind)
{
    return rights.B_EnableInputPname || (rights.B_useGreenMethod && isGreenChannel(kind));
}

}  // namespace rezori
