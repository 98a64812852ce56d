// Reading and writing a report of about a megabyte of RTF, beside Qt's own
// rich-text format as the yardstick: QTextDocument::setHtml and toHtml of
// the same document.

#include "report/rtf/RtfDocument.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <benchmark/benchmark.h>

namespace {

// These are the five findings paragraphs repeated in every examination.
const QString kFindings[] = {
    QStringLiteral("肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰，门静脉主干内径约1.1cm。"),
    QStringLiteral("胆囊大小约6.8×2.9cm，壁光滑，囊内透声好，未见明显异常回声。"),
    QStringLiteral("胰腺显示清晰，形态大小正常，实质回声均匀，主胰管未见扩张。"),
    QStringLiteral("脾脏厚约3.5cm，肋下未及，实质回声均匀。CDFI：未见异常血流信号。"),
    QStringLiteral("双肾大小形态正常，皮髓质分界清，集合系统未见分离，输尿管未见扩张。"),
};

// One examination: a heading, findings with marked words, a measurement
// table and the conclusion as a numbered list.
void appendExamination(QTextCursor& cursor, int number)
{
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("宋体")});
    body.setFontPointSize(10.5);
    QTextCharFormat heading = body;
    heading.setFontFamilies({QStringLiteral("黑体")});
    heading.setFontPointSize(14);
    heading.setFontWeight(QFont::Bold);
    // The marked format keeps the body font and adds red text on yellow.
    QTextCharFormat marked = body;
    marked.setForeground(QColor(200, 0, 0));
    marked.setBackground(QColor(255, 255, 0));

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Each examination opens with a new centred block, so its heading never joins the previous
    // block.
    cursor.insertBlock(centred, heading);
    cursor.insertText(QStringLiteral("超声检查报告 %1").arg(number), heading);
    QTextBlockFormat paragraph;
    // A text indent of 28 with line height at 150 % gives the paragraph and line-spacing
    // properties that the RTF round trip has to carry.
    paragraph.setTextIndent(28);
    paragraph.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    for (const QString& finding : kFindings) {
        cursor.insertBlock(paragraph, body);
        // Only the first four characters of each finding are marked, and the rest follows in the
        // body format.
        cursor.insertText(finding.left(4), marked);
        cursor.insertText(finding.mid(4), body);
    }

    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setCellPadding(3);
    // This is a bordered table of four rows by three columns, and its first row holds the
    // headings.
    QTextTable* table = cursor.insertTable(4, 3, tableFormat);
    const QString cells[]
        = {QStringLiteral("部位"), QStringLiteral("测值"), QStringLiteral("参考值"), QStringLiteral("左叶"),
            QStringLiteral("68 mm"), QStringLiteral("≤ 70 mm"), QStringLiteral("右叶"), QStringLiteral("72 mm"),
            QStringLiteral("≤ 140 mm"), QStringLiteral("门静脉"), QStringLiteral("11 mm"), QStringLiteral("≤ 13 mm")};
    // The cells are filled row by row: i = 4 gives row 1, column 1, which is "68 mm".
    for (int i = 0; i < 12; ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(cells[i], body);
    // The cursor is left inside the last cell, and moving to the next block puts it in the block
    // after the table.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);

    cursor.insertText(QStringLiteral("超声提示："), heading);
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    // createList turns this new block into the first numbered item.
    cursor.insertBlock(QTextBlockFormat(), body);
    QTextList* list = cursor.createList(numbered);
    cursor.insertText(QStringLiteral("肝、胆、胰、脾、双肾未见明显异常。"), body);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("建议定期复查。"), body);
    // The second item is added to the list explicitly by its block.
    list->add(cursor.block());
    // The trailing block has a default block format, so whatever the next call inserts starts
    // outside the list.
    cursor.insertBlock(QTextBlockFormat(), body);
}

// Examinations are added until the RTF reaches a megabyte.
const QTextDocument& reportDocument()
{
    // The document is built on the first call only and then shared by every benchmark for the life
    // of the process.
    static QTextDocument* document = [] {
        auto* made = new QTextDocument;
        QTextCursor cursor(made);
        // The whole document is serialised again after each batch of 50 examinations, so the final
        // size can overshoot a megabyte by up to one batch. The first batch is numbered 50 to 99,
        // the next 100 to 149.
        for (int number = 1; rezori::writeRtf(*made).size() < 1024 * 1024; ++number) {
            for (int i = 0; i < 50; ++i)
                appendExamination(cursor, number * 50 + i);
        }
        return made;
    }();
    return *document;
}

void setBytes(benchmark::State& state, qsizetype bytes)
{
    // Multiplying the bytes by the iteration count lets the library report throughput.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["kB"] = double(bytes) / 1024;
    state.counters["characters"] = reportDocument().characterCount();
    // The tables are the only frames ever inserted, one per examination, so the root frame's child
    // frames count them.
    state.counters["tables"] = double(reportDocument().rootFrame()->childFrames().size());
}

void ReadRtf(benchmark::State& state)
{
    // The RTF is produced once outside the loop, so only reading is timed.
    const QByteArray rtf = rezori::writeRtf(reportDocument());
    for (auto _ : state) {
        // A fresh document each iteration means every read starts from an empty document.
        QTextDocument document;
        rezori::readRtf(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    setBytes(state, rtf.size());
}
BENCHMARK(ReadRtf)->Unit(benchmark::kMillisecond);

void SetHtml(benchmark::State& state)
{
    const QString html = reportDocument().toHtml();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        benchmark::DoNotOptimize(document.characterCount());
    }
    // The HTML is counted in UTF-8 bytes so that its figure compares with the RTF byte count.
    setBytes(state, html.toUtf8().size());
}
BENCHMARK(SetHtml)->Unit(benchmark::kMillisecond);

void WriteRtf(benchmark::State& state)
{
    const QTextDocument& document = reportDocument();
    qsizetype size = 0;
    for (auto _ : state)
        size = rezori::writeRtf(document).size();
    setBytes(state, size);
}
BENCHMARK(WriteRtf)->Unit(benchmark::kMillisecond);

void ToHtml(benchmark::State& state)
{
    const QTextDocument& document = reportDocument();
    qsizetype size = 0;
    // The UTF-8 conversion is part of the timed work here.
    for (auto _ : state)
        size = document.toHtml().toUtf8().size();
    setBytes(state, size);
}
BENCHMARK(ToHtml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // QTextDocument needs a QGuiApplication for its fonts and layout, so one exists before any
    // benchmark runs.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
