/*
 * Reads the patient page's choice lists. Each list method runs one select on the main or template
 * database and hands the rows to distinctValues, which drops blanks and repeats. readChoiceFile
 * reads a one-choice-a-line text file, decoding UTF-8 when it has a byte-order mark and GBK
 * otherwise.
 */
#include "record/PatientChoices.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/text/GbkCodec.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace rezori {

namespace {

// The non-blank values of the first column, each once, in the order the
// rows come.
QStringList distinctValues(Statement& query)
{
    QStringList values;
    // The set gives a fast repeat check while the list keeps first-seen order; only the blank test
    // trims, so values differing by spaces both stay.
    QSet<QString> seen;
    while (query.next()) {
        const QString value = query.value(0).toString();
        if (value.trimmed().isEmpty() || seen.contains(value))
            continue;
        seen.insert(value);
        values << value;
    }
    return values;
}

QStringList listOf(const Connection& connection, const QString& sql)
{
    Statement query(connection, sql);
    query.exec();
    return distinctValues(query);
}

}  // namespace

QStringList PatientChoices::departments() const
{
    return listOf(main_, QStringLiteral("select 科室名称 from shenqingdoc"));
}

QStringList PatientChoices::doctorsOfDepartment(const QString& department) const
{
    Statement query(main_, QStringLiteral("select 姓名 from shenqingdoc where 科室名称 = :department"));
    // The department is bound as a parameter, so its text needs no quoting.
    query.bind(QStringLiteral(":department"), department).exec();
    return distinctValues(query);
}

QStringList PatientChoices::users() const
{
    return listOf(main_, QStringLiteral("select 姓名 from csdoctor order by ID"));
}

QStringList PatientChoices::clinicalDiagnoses() const
{
    // Without a template database the clinical list is simply empty.
    if (!templates_)
        return {};
    return listOf(*templates_, QStringLiteral("select 临床诊断 from 临床诊断 order by id"));
}

QStringList PatientChoices::auxiliaryDiagnoses() const
{
    return listOf(main_, QStringLiteral("select 辅助诊断 from 辅助诊断 order by id"));
}

QStringList PatientChoices::deviceModels() const
{
    return listOf(main_, QStringLiteral("select 设备型号 from 设备型号 order by id"));
}

std::optional<QStringList> readChoiceFile(const QString& path)
{
    QFile file(path);
    // A missing file gives nullopt, which differs from an existing empty file giving an empty
    // list; a file that exists but won't open throws.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("无法读取文件 %1").arg(path));
    QByteArray bytes = file.readAll();
    // Files saved by a Linux editor may be UTF-8 with a byte-order mark; the
    // stations' own are GBK.
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    // The mark is cut off before decoding so it doesn't end up in the first choice.
    const QString text
        = bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes.sliced(utf8Mark.size())) : decodeGbk(bytes);
    QStringList choices;
    // CRLF is tried before CR or LF, so Windows line ends don't split into an extra empty piece.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak)) {
        const QString choice = line.trimmed();
        if (!choice.isEmpty())
            choices << choice;
    }
    return choices;
}

}  // namespace rezori
