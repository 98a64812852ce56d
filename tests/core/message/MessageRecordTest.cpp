/*
 * Tests the local-message record format. RecordSplitter cuts NUL-terminated records from appended
 * bytes and stops for good once a record passes kMaxRecordBytes. decodeRecord turns a record into
 * a StationMessage, accepting window messages only for codes 101 and 102. The encode functions
 * refuse text that no record could carry.
 */
#include "core/message/MessageRecord.h"

#include "core/Error.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(MessageRecordTest, SplitterAcceptsTheLargestRecordAndRefusesOneByteMore)
{
    RecordSplitter largest;
    // Exactly kMaxRecordBytes followed by the NUL is still one valid record.
    largest.append(QByteArray(kMaxRecordBytes, 'a') + '\0');
    EXPECT_EQ(largest.takeRecord().value_or("").size(), kMaxRecordBytes);
    EXPECT_FALSE(largest.overflowed());

    // Too long is seen before the terminating NUL arrives.
    RecordSplitter tooLong;
    tooLong.append(QByteArray(kMaxRecordBytes + 1, 'a'));
    EXPECT_FALSE(tooLong.takeRecord());
    EXPECT_TRUE(tooLong.overflowed());
    // After an overflow, even complete later records stay unreturned; the splitter does not
    // resynchronise.
    tooLong.append(QByteArray("\0next\0", 6));
    EXPECT_FALSE(tooLong.takeRecord());
}

TEST(MessageRecordTest, SplitterYieldsEmptyRecordsAndKeepsTheUnfinishedRest)
{
    RecordSplitter splitter;
    // A leading NUL yields an empty record. "tw" stays buffered until the rest and its NUL arrive.
    splitter.append(QByteArray("\0one\0tw", 7));
    EXPECT_EQ(splitter.takeRecord(), QByteArray());
    EXPECT_EQ(splitter.takeRecord(), QByteArray("one"));
    EXPECT_FALSE(splitter.takeRecord());
    splitter.append(QByteArray("o\0", 2));
    EXPECT_EQ(splitter.takeRecord(), QByteArray("two"));
}

TEST(MessageRecordTest, DecodesWindowMessagesOfKnownCodesOnly)
{
    const auto decodedCode = [](QByteArrayView record) -> std::optional<int> {
        const std::optional<StationMessage> message = decodeRecord(record);
        if (!message || !std::holds_alternative<WindowMessage>(*message))
            return std::nullopt;
        return static_cast<int>(std::get<WindowMessage>(*message).code);
    };
    // Only 101 and 102 decode. A missing number, trailing characters, or code 103 makes the whole
    // record undecodable. A ":12" suffix is accepted for 102 but does not rescue 103.
    EXPECT_EQ(decodedCode("\x1BWM_USER+101"), 101);
    EXPECT_EQ(decodedCode("\x1BWM_USER+102"), 102);
    EXPECT_FALSE(decodeRecord("\x1BWM_USER+103"));
    EXPECT_FALSE(decodeRecord("\x1BWM_USER+"));
    EXPECT_FALSE(decodeRecord("\x1BWM_USER+101x"));
    EXPECT_EQ(decodedCode("\x1BWM_USER+102:12"), 102);
    EXPECT_FALSE(decodeRecord("\x1BWM_USER+103:12"));
    // The encoder's output ends with the terminating NUL, which chopped(1) removes because
    // decodeRecord takes a record without it.
    const auto withId
        = decodeRecord(encodeWindowMessageRecord(WindowMessageCode::OutsideCall, QStringLiteral("登记12")).chopped(1));
    ASSERT_TRUE(withId);
    EXPECT_EQ(std::get<WindowMessage>(*withId).argument, QStringLiteral("登记12"));
    // Escape followed by text that is not a window message is rejected outright rather than read
    // as text.
    EXPECT_FALSE(decodeRecord("\x1B"
                              "tietu"));
}

TEST(MessageRecordTest, RefusesTextsNoRecordCanCarry)
{
    // Refused are text that looks like a window message, text with an embedded NUL, and text
    // longer than a record.
    for (const QString& text : {QStringLiteral("\x1BWM_USER+101"), QStringLiteral("ab") + QChar(u'\0') + "c",
             QString(kMaxRecordBytes + 1, u'a')}) {
        EXPECT_THROW(encodeCopyDataRecord(text), Error);
    }
    // Half of kMaxRecordBytes copies of "张" encode to two bytes each plus the NUL, which is the
    // largest record, and is still accepted.
    EXPECT_EQ(encodeCopyDataRecord(QString(kMaxRecordBytes / 2, u'张')).size(), kMaxRecordBytes + 1);
}

}  // namespace
}  // namespace rezori
