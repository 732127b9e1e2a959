/*
 * Checks how text is converted, formatted, compared, split and read back as numbers and dates, and
 * how messages keep a key beside their text. Most tests go both ways, from value to text and back,
 * or show how unfit input is refused. Bad encodings and formats raise, while bad numbers give zero
 * and bad dates give nothing.
 */
#include "api/KytException.h"
#include "api/filter/KytFilter.h"
#include "common/ZolDateTime.h"
#include "common/ZolStringCollection.h"
#include "common/ZolStringP.h"
#include "support/Raises.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;

TEST(Utf8, EveryLengthOfSequenceConvertsBothWays)
{
    // The four characters take one, two, three and four bytes in UTF-8.
    const std::string_view utf8 = "aé東😀";
    EXPECT_EQ(ZolStringP(utf8), L"aé東😀");
    EXPECT_EQ(ZolStringP(L"aé東😀").ToUtf8(), utf8);
}

TEST(Utf8, MalformedTextIsRefusedWithItsPosition)
{
    // In order: a stray continuation byte, an overlong form, a cut-off sequence, one broken by a
    // letter, a surrogate, a value above U+10FFFF and a byte that UTF-8 never uses. The offset is
    // where the sequence starts, even if a later byte is at fault.
    for (const char* bad :
         {"ab\x80", "ab\xC0\x80", "ab\xE6\x9D", "ab\xE6x\xB1", "ab\xED\xA0\x80", "ab\xF4\x90\x80\x80", "ab\xFF"})
        EXPECT_RAISES(ZolStringP(std::string_view(bad)), ZolException, L"offset 2");
    EXPECT_RAISES(ZolStringP(L"a\xD800").ToUtf8(), ZolException, L"offset 1");
}

TEST(Format, FillsPlaceholdersByTheArgumentsTypes)
{
    EXPECT_EQ(ZolStringP::Format(L"%2$ls %1$d%% %2$hs", 7, "é"), L"é 7% é");
    EXPECT_EQ(ZolStringP::Format(L"%I64d|%4d|%03d|%-3ls|", INT64_MIN, 12, -5, L"a"),
              L"-9223372036854775808|  12|-05|a  |");
    // The argument's type decides: the integer 3 is converted for %f, and a double given to %ls is
    // written as a number.
    EXPECT_EQ(ZolStringP::Format(L"%lf %.16g %.*f %ls", 1.5, 0.1, 2, 3, 1e-7), L"1.500000 0.1 3.00 1e-07");
    // A sign, 309 digits, the point and six decimals make 317.
    EXPECT_EQ(ZolStringP::Format(L"%f", std::numeric_limits<double>::lowest()).GetLength(), 317u);
    EXPECT_RAISES(ZolStringP::Format(L"%ls and %ls", L"one"), ZolException, L"does not fit");
}

TEST(Message, ShowsItsTextAloneAndKeepsItsKeyForPrograms)
{
    const ZolMessageText message = Message(CommonMessage::ItemNotFound, L"road");
    EXPECT_EQ(message, L"Item 'road' is not in the collection.");
    EXPECT_EQ(message.GetKey(), L"ZOL_38_ITEMNOTFOUND");

    const auto raised = KytCommandException::Create(message, ZolException::Create(L"below"));
    EXPECT_EQ(raised.GetFullMessage(), L"Item 'road' is not in the collection.\n  caused by: below");
    EXPECT_EQ(raised.GetMessageKey(), L"ZOL_38_ITEMNOTFOUND");
    // A message made from plain text has an empty key.
    EXPECT_EQ(raised.PeekCause()->GetMessageKey(), L"");
    EXPECT_EQ(ZolException(raised.GetMessageText()).GetMessageKey(), L"ZOL_38_ITEMNOTFOUND");

    // What a user meets first: the parser's messages say what is wrong, without a key in front.
    try {
        KytFilter::Parse(L"name = 'Oslo");
        // Without this, a filter that parsed would let the test pass unnoticed.
        FAIL() << "the filter was parsed";
    } catch (const KytFilterException& error) {
        EXPECT_EQ(error.GetFullMessage(), L"Syntax error at character 8: The quote at character 8 is not closed.");
    }
}

TEST(String, NumbersReadBackExactlyOrNotAtAll)
{
    // The sum is not the double nearest to 0.3, so the text needs all 17 digits to read back
    // equal.
    EXPECT_EQ(ZolStringP::FromNumber(0.1 + 0.2).ToDouble(), 0.1 + 0.2);
    EXPECT_EQ(ZolStringP::FromNumber(3.14f), L"3.14");
    // This is 2 to the power 53, plus 1, which no double can hold, so whole numbers must not be
    // read by way of one.
    EXPECT_EQ(ZolStringP(L" +9007199254740993 ").ToLong(), 9007199254740993);
    EXPECT_EQ(ZolStringP(L"3.000000").ToLong(), 3);
    for (const ZolStringP text : {L"", L"12x", L"nan", L"1e999", L"+-1"}) {
        EXPECT_FALSE(text.IsNumber()) << text;
        EXPECT_EQ(text.ToLong(), 0) << text;
    }
}

TEST(String, CaseIsFoldedBeyondAscii)
{
    EXPECT_EQ(ZolStringP(L"Ærø").Upper(), L"ÆRØ");
    EXPECT_TRUE(ZolStringP(L"ÉCOLE").IEquals(L"école"));
    // By character codes alone, Z would come before a.
    EXPECT_LT(ZolStringP(L"apple").ICompare(L"Zoo"), 0);
    EXPECT_GT(ZolStringP(L"road2").ICompare(L"ROAD"), 0);
}

TEST(String, SplitKeepsEmptyPiecesOnlyWhenAsked)
{
    EXPECT_THAT(ZolStringCollection::Split(L",a, b,", L", "), ElementsAre(L"a", L"b"));
    // Each quote separates, so the leading and the trailing one each leave an empty piece.
    EXPECT_THAT(ZolStringCollection::Split(L"\"a b\"c\"", L"\"", true), ElementsAre(L"", L"a b", L"c", L""));
}

TEST(DateTime, EachHalfStandsAloneAndReadsBack)
{
    const std::pair<std::wstring_view, ZolDateTime> cases[]{
        {L"2004-02-29", ZolDateTime::Date(2004, 2, 29)},
        {L"13:45:30", ZolDateTime::Time(13, 45, 30)},
        {L"0999-05-17 03:04:05.25", ZolDateTime::DateAndTime(999, 5, 17, 3, 4, 5.25f)},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ZolDateTime::Parse(text), value);
        EXPECT_EQ(value.ToString(), text);
    }
    // The float nearest to 59.9999999 is 60, so plain rounding would give a second that no minute
    // has.
    EXPECT_LT(ZolDateTime::Parse(L"23:59:59.9999999").value().seconds, 60);
    for (const ZolStringP bad : {L"", L"2005-02-29", L"24:00", L"2006-05", L"12:30:x"})
        EXPECT_FALSE(ZolDateTime::Parse(bad)) << bad;
}
