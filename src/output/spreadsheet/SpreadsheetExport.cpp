/*
 * Streams rows into a one-sheet .xlsx workbook through libxlsxwriter. writeSpreadsheet reserves a
 * TemporaryFile beside the target and opens a constant-memory workbook on it. It lets SheetWriter
 * write the title row and each source row, then closes the workbook and renames the temporary over
 * the target. SheetWriter turns each value into a date, number or text cell by its column's kind,
 * falling back to text. Every library or file error becomes a FileUnwritable Error. The Workbook
 * holder closes an abandoned workbook, and the TemporaryFile destructor then removes the partial
 * file.
 */
#include "output/spreadsheet/SpreadsheetExport.h"

#include "core/Error.h"
#include "core/database/Dialect.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace rezori {

namespace {

// The most characters one Excel cell holds.
constexpr qsizetype kMaxCellText = 32767;
constexpr int kTemporaryNameTries = 16;

Error unwritable(const QString& path, const QString& reason)
{
    return Error(ErrorCode::FileUnwritable, QStringLiteral("Excel 文件无法写入: %1（%2）").arg(path, reason));
}

// A file beside the target under a temporary name, removed again unless it
// has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
    {
        const QFileInfo info(target);
        // Names take the form ".<target name>.<random base-36>.tmp" in the target's absolute
        // folder; a name clash just tries another random number.
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            const QString path = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
                + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
            QFile file(path);
            // NewOnly refuses an existing file, which keeps two exports from sharing a name; the
            // empty file stays on disk, holding the name until the workbook writes over it.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                path_ = path;
                return;
            }
            // When opening failed and no file is there, the cause is not a clash, such as a folder
            // that cannot be written, so retrying is pointless.
            if (!file.exists())
                throw unwritable(target, file.errorString());
        }
        throw unwritable(target, QStringLiteral("无法创建临时文件"));
    }
    ~TemporaryFile()
    {
        // A cleared path means the file was renamed over the target and must not be deleted.
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const QString& path() const { return path_; }

    // Replaces the target in one step, as rename(2) does.
    void renameOver(const QString& target)
    {
        // errno is read right after the failed call, before anything else can change it.
        if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target).constData()) != 0)
            throw unwritable(target, QString::fromLocal8Bit(std::strerror(errno)));
        // Clearing the path keeps the destructor from removing what is now the target.
        path_.clear();
    }

private:
    QString path_;
};

// Closing is the one way that releases every working file of libxlsxwriter;
// a workbook given up is written under its temporary name, which is then
// removed.
struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookClose>;

bool isEmpty(const QVariant& value)
{
    // Only null and empty text count as empty; a number 0 or a false value is still written.
    return value.isNull() || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
}

QString textOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        // The text fallback shows dates in the same form the database text uses.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value.toString();
    }
}

// Native numeric types convert directly; anything else is trimmed and parsed in the C locale, so "
// 12.5 " gives 12.5 while "1,5" fails. A non-finite result is refused, so the value falls back to
// text.
std::optional<double> numberOf(const QVariant& value)
{
    bool ok = false;
    double number = 0;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    default:
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        break;
    }
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// One sheet written row by row; every libxlsxwriter error becomes an Error
// naming the target.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* workbook, const QString& target) : target_(target)
    {
        // One worksheet and two formats per writer; a null from any of them ends the export with
        // an Error.
        sheet_ = workbook_add_worksheet(workbook, nullptr);
        dateTime_ = workbook_add_format(workbook);
        date_ = workbook_add_format(workbook);
        if (!sheet_ || !dateTime_ || !date_)
            throw unwritable(target_, QStringLiteral("内存不足"));
        format_set_num_format(dateTime_, "yyyy-mm-dd hh:mm:ss");
        format_set_num_format(date_, "yyyy-mm-dd");
    }

    // Date-time columns wide enough to show their dates instead of "#####".
    void setWidths(const std::vector<SpreadsheetColumn>& columns)
    {
        // Only date-time columns are widened, to 20; the others keep the default width.
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (columns[column].kind == SpreadsheetColumnKind::DateTime) {
                const auto index = static_cast<lxw_col_t>(column);
                check(worksheet_set_column(sheet_, index, index, 20, nullptr));
            }
    }

    void text(lxw_row_t row, lxw_col_t column, QString value)
    {
        // The cut is in UTF-16 units, and a high surrogate left last by the cut is dropped. Text
        // of 32 768 units whose unit at index 32 766 starts a pair therefore ends at 32 766 units,
        // with no half character for toUtf8.
        if (value.size() > kMaxCellText) {
            value.truncate(kMaxCellText);
            if (value.back().isHighSurrogate())
                value.chop(1);
        }
        check(worksheet_write_string(sheet_, row, column, value.toUtf8().constData(), nullptr));
    }

    void cell(lxw_row_t row, lxw_col_t column, SpreadsheetColumnKind kind, const QVariant& value)
    {
        // An empty value writes no cell at all, not even an empty string.
        if (isEmpty(value))
            return;
        switch (kind) {
        case SpreadsheetColumnKind::Text:
            break;
        case SpreadsheetColumnKind::DateTime: {
            const QDateTime time = readDateTime(value);
            // Excel counts its dates from 1900.
            if (time.isValid() && time.date().year() >= 1900 && time.date().year() <= 9999) {
                const QDate d = time.date();
                const QTime t = time.time();
                // Milliseconds are folded into the seconds: 12:30:05.250 becomes second 5.25.
                lxw_datetime excel{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                // Only exactly 00:00:00.000 takes the date-only format; 00:00:00.500 keeps the
                // time.
                check(worksheet_write_datetime(sheet_, row, column, &excel, t == QTime(0, 0) ? date_ : dateTime_));
                return;
            }
            break;
        }
        case SpreadsheetColumnKind::Number:
            // A value that does not parse breaks out and is written as text below.
            if (const std::optional<double> number = numberOf(value)) {
                check(worksheet_write_number(sheet_, row, column, *number, nullptr));
                return;
            }
            break;
        }
        // Text columns and values that failed their kind's conversion end up here.
        text(row, column, textOf(value));
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw unwritable(target_, QString::fromUtf8(lxw_strerror(error)));
    }

private:
    // A reference: the writer must not outlive the path string it was given.
    const QString& target_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    lxw_format* date_ = nullptr;
};

}  // namespace

SpreadsheetExportResult writeSpreadsheet(const QString& path, const std::vector<SpreadsheetColumn>& columns,
    const SpreadsheetRowSource& rows, qint64 totalRows, const SpreadsheetProgress& progress)
{
    // The temporary is made first, so any later throw removes it through its destructor.
    TemporaryFile temporary(path);
    // libxlsxwriter's own working files go beside the result, on the disk it must fit on.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    // Constant-memory mode requires rows in increasing order, which this loop keeps: title row 0,
    // then 1, 2 and so on.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    Workbook workbook(workbook_new_opt(QFile::encodeName(temporary.path()).constData(), &options));
    if (!workbook)
        throw unwritable(path, QStringLiteral("无法创建工作簿"));

    SheetWriter sheet(workbook.get(), path);
    sheet.setWidths(columns);
    for (std::size_t column = 0; column < columns.size(); ++column)
        sheet.text(0, static_cast<lxw_col_t>(column), columns[column].title);

    SpreadsheetExportResult result;
    QVariantList values;
    for (;;) {
        values.clear();
        if (!rows(values))
            break;
        // The row index is rowsWritten + 1, so data fills rows 1 to 1 048 575. Once 1 048 575 rows
        // are written, the next row the source gives is dropped and sheetFull is set.
        if (result.rowsWritten + 1 >= kSpreadsheetMaxRows) {
            result.sheetFull = true;
            break;
        }
        const auto row = static_cast<lxw_row_t>(result.rowsWritten + 1);
        // Columns beyond the values given stay empty; values beyond the columns are ignored.
        for (std::size_t column = 0; column < columns.size() && column < static_cast<std::size_t>(values.size());
             ++column)
            sheet.cell(
                row, static_cast<lxw_col_t>(column), columns[column].kind, values[static_cast<qsizetype>(column)]);
        ++result.rowsWritten;
        // On cancel, the Workbook is destroyed before the TemporaryFile, being declared after it,
        // so the workbook is closed onto the temporary name first and that file is then removed.
        if (progress && !progress(result.rowsWritten, totalRows)) {
            result.cancelled = true;
            return result;
        }
    }

    // Closing writes the file and frees the workbook, also when it fails.
    sheet.check(workbook_close(workbook.release()));
    // The target is replaced only after the workbook was fully written and closed.
    temporary.renameOver(path);
    return result;
}

}  // namespace rezori
