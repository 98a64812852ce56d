/*
 * Checks that StoredRichText hands back the exact string it loaded while the document is
 * unchanged, whether that string is RTF, plain text with CRLF breaks or empty, and that it writes
 * RTF once the document has been edited.
 */
#include "RtfTestDocuments.h"

#include "report/rtf/RtfDocument.h"
#include "report/rtf/StoredRichText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(StoredRichTextTest, AnUnchangedDocumentIsStoredAsItWasRead)
{
    // Each stored form goes through a fresh StoredRichText and document, so no case sees another's
    // state.
    for (const QString& stored : {QString::fromLatin1(test::rtfFixture("word-merged-table.rtf")),
             QStringLiteral("{\\rtf1 {\\b x}\\par}"), QString::fromUtf8("肝脏未见异常\r\n胆囊壁光滑"), QString()}) {
        StoredRichText text;
        QTextDocument document;
        text.load(stored, document);
        EXPECT_EQ(text.valueToStore(document), stored);
    }
}

TEST(StoredRichTextTest, AChangedDocumentIsStoredAsRtf)
{
    StoredRichText text;
    QTextDocument document;
    text.load(QString::fromUtf8("肝脏未见异常"), document);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromUtf8("。"));

    const QString stored = text.valueToStore(document);
    EXPECT_TRUE(isRtf(QStringView(stored)));
    QTextDocument read;
    // The RTF is read back into a separate document to show that it carries the edited text, the
    // added full stop included.
    loadRichText(stored, read);
    EXPECT_EQ(read.toPlainText(), QString::fromUtf8("肝脏未见异常。"));

    // Loading the next record starts again from what it stores.
    text.load(stored, document);
    EXPECT_EQ(text.valueToStore(document), stored);
}

}  // namespace
}  // namespace rezori
