/*
 * Checks encodeGbk and decodeGbk, the conversion between QString and GBK bytes, including what
 * happens to characters and bytes that have no mapping.
 */
#include "core/text/GbkCodec.h"

#include "core/text/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace rezori {
namespace {

TEST(GbkCodec, RoundTripsChineseThroughKnownGbkBytes)
{
    const QByteArray gbk = QByteArray::fromHex("b3acc9f9d2bdd1a7");  // 超声医学
    EXPECT_EQ(encodeGbk(u"超声医学"_s), gbk);
    EXPECT_EQ(decodeGbk(gbk), u"超声医学"_s);
}

TEST(GbkCodec, WritesQuestionMarksForCharactersOutsideGbk)
{
    // Each unmappable character, the surrogate-pair emoji as well, becomes one question mark.
    EXPECT_EQ(encodeGbk(u"a😀b한"_s), QByteArray("a?b?"));
}

TEST(GbkCodec, DecodesInvalidAndCutOffBytesAsReplacementCharacters)
{
    EXPECT_EQ(decodeGbk(QByteArray("\xFF"
                                   "A")),
        u"\uFFFDA"_s);
    // A lead byte at the very end must not vanish silently.
    EXPECT_EQ(decodeGbk(QByteArray("A\xB3")), u"A\uFFFD"_s);
    // The 0x81 after the first character starts no complete sequence, so it becomes one
    // replacement character and the following 0x30 is still read as the digit 0.
    EXPECT_EQ(decodeGbk(QByteArray("\xB3\xAC\x81\x30")), u"超\uFFFD0"_s);
}

TEST(GbkCodec, DecodesFourByteGb18030Sequences)
{
    EXPECT_EQ(decodeGbk(QByteArray("\x95\x32\x82\x36")), u"\U00020000"_s);
}

}  // namespace
}  // namespace rezori
