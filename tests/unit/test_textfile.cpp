/*
 * Tests the text-file layer: number and date forms, strict and lenient parsing, a reader that
 * walks items and lines over one shared position, code-page conversion, safe saving, and helpers
 * for headers, paths, shortened text and error messages. Most tests run a table of cases in a loop
 * and tag each failure with its input through SCOPED_TRACE or a streamed message. File tests work
 * inside a TempDir and read results back with slurp. Permission cases drop privileges through
 * RunUnprivileged or RunAs and skip when they cannot. Several tests end by counting directory
 * entries to show no temporary file was left.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include "disk/Disk.h"
#include "editions/Edition.h"
#include "measure/MsgBox.h"
#include "measure/FileMessages.h"
#include "textrules/CodePage.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
namespace fs = std::filesystem;
using namespace mira::test;

namespace {

} // namespace

// ---------------------------------------------------------------------------
// Number forms

struct DoubleFormCase {
    // Value handed to each formatter in turn.
    double v;
    // Expected GeneralForm text, which also labels the case in the trace.
    const char* general;
    // Expected PrintForm text: a blank stands in the sign place for values that are not negative
    // (" 4 " against "-.5 "), and a blank always follows.
    const char* print;
    // Expected DataValueForm text, fixed to fifteen decimals; nullptr skips the check, as for
    // 1.5e300, whose fixed form would run to hundreds of digits.
    const char* dataValue;
};

// General form drops the leading zero (".5") and prints negative zero as "0". It keeps 1e-4 plain
// as ".0001" but writes 2.8558727e-05 in E form with a two-digit exponent. It also turns 1e15 into
// "1E+15", while 999999999999999 stays plain. The rounded rows show fifteen significant digits:
// 0.1 + 0.2 is stored as 0.30000000000000004 and comes out ".3".
const DoubleFormCase kDoubleForms[] = {
    {0.0, "0", " 0 ", "0.000000000000000"},
    {-0.0, "0", " 0 ", "0.000000000000000"},
    {4.0, "4", " 4 ", "4.000000000000000"},
    {780.0, "780", " 780 ", "780.000000000000000"},
    {1.2, "1.2", " 1.2 ", "1.200000000000000"},
    {0.5, ".5", " .5 ", "0.500000000000000"},
    {-0.5, "-.5", "-.5 ", "-0.500000000000000"},
    {2.2702566, "2.2702566", " 2.2702566 ", "2.270256600000000"},
    {-0.0091988101, "-.0091988101", "-.0091988101 ", "-0.009198810100000"},
    {0.011609706, ".011609706", " .011609706 ", "0.011609706000000"},
    {129.617662, "129.617662", " 129.617662 ", "129.617662000000000"},
    {2.8558727e-05, "2.8558727E-05", " 2.8558727E-05 ", "0.000028558727000"},
    {-1.5e-7, "-1.5E-07", "-1.5E-07 ", "-0.000000150000000"},
    {1e-4, ".0001", " .0001 ", "0.000100000000000"},
    {1e15, "1E+15", " 1E+15 ", "1000000000000000.000000000000000"},
    {999999999999999.0, "999999999999999", " 999999999999999 ", "999999999999999.000000000000000"},
    {45.123, "45.123", " 45.123 ", "45.123000000000000"},
    // More than 15 significant digits: rounded to 15.
    {0.1 + 0.2, ".3", " .3 ", "0.300000000000000"},
    {1.0 / 3.0, ".333333333333333", " .333333333333333 ", "0.333333333333333"},
    {2.0 / 3.0, ".666666666666667", " .666666666666667 ", "0.666666666666667"},
    {123.45678901234567, "123.456789012346", " 123.456789012346 ", "123.456789012346000"},
    {9.9999999999999999e-5, ".0001", " .0001 ", "0.000100000000000"},
    {1.23456789012e-10, "1.23456789012E-10", " 1.23456789012E-10 ", "0.000000000123457"},
    {1.5e300, "1.5E+300", " 1.5E+300 ", nullptr},
};

TEST(NumberForms, DoubleTable) {
    for (const auto& c : kDoubleForms) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(GeneralForm(c.v), c.general);
        EXPECT_EQ(PrintForm(c.v), c.print);
        // NumberText is PrintForm without its trailing blank: for " 4 " the length is 3, substr(0,
        // 2) gives " 4".
        EXPECT_EQ(NumberText(c.v), std::string(c.print).substr(0, std::strlen(c.print) - 1));
        if (c.dataValue) {
            EXPECT_EQ(DataValueForm(c.v), c.dataValue);
        }
    }
}

// A value printed to fifteen digits must parse back strictly to within a relative 1e-14 of itself,
// and the lenient reading of NumberText must give exactly the same double as the strict one.
TEST(NumberForms, GeneralFormReadsBackToFifteenDigits) {
    const double values[] = {2.2702566, -0.0091988101, 1.0 / 7.0, 6.02214076e23, -3.3e-9, 380.0, 0.1 + 0.2};
    for (double v : values) {
        double back = 0;
        // ASSERT stops this test when the form does not parse, since the nearness check below
        // would then compare the untouched zero.
        ASSERT_EQ(StrictDouble(PrintForm(v), back), FileOk) << PrintForm(v);
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << PrintForm(v);
        EXPECT_EQ(PlainNumber(NumberText(v)), back);
    }
}

TEST(NumberForms, LargestValuesReadBackFromTheirForms) {
    // Rounded to 15 digits the largest doubles lie just above the largest
    // double ("1.79769313486232E+308"); a file the program wrote must still read.
    const double big = std::numeric_limits<double>::max();
    // Both extremes, one value between the two largest doubles when printed, and the double just
    // below the largest, so rounding up at the top edge is covered from several sides.
    for (double v : {big, -big, 1.797693134862315e308, std::nextafter(big, 0.0)}) {
        SCOPED_TRACE(PrintForm(v));
        // Each value is checked in both its print form and its long fixed data form, and the
        // strict and lenient readers must agree on each.
        for (const std::string& text : {PrintForm(v), DataValueForm(v)}) {
            double back = 0;
            ASSERT_EQ(StrictDouble(text, back), FileOk);
            EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
            EXPECT_EQ(PlainNumber(text), back);
        }
    }
    // The strict reader takes the fifteen-digit text that lies just above the largest double and
    // gives exactly the largest double, not an overflow.
    double v = 0;
    EXPECT_EQ(StrictDouble("1.79769313486232E+308", v), FileOk);
    EXPECT_EQ(v, big);
    EXPECT_EQ(StrictDouble("-1.79769313486232E+308", v), FileOk);
    EXPECT_EQ(v, -big);
    // Beyond what any double rounds to: still too large.
    EXPECT_EQ(StrictDouble("1.79769313486233E+308", v), ErrOverflow);
    EXPECT_EQ(StrictDouble("1E+309", v), ErrOverflow);
}

TEST(NumberForms, IntegersBooleansAndFixed) {
    // Integers get the same blank-around spacing as doubles: a blank for the sign of 5 and 0, none
    // for -1, and always a trailing blank.
    EXPECT_EQ(PrintForm(5), " 5 ");
    EXPECT_EQ(PrintForm(0), " 0 ");
    EXPECT_EQ(PrintForm(-1), "-1 ");
    EXPECT_EQ(NumberText(15), " 15");
    EXPECT_EQ(NumberText(-1), "-1");
    // WriteForm wraps booleans in hash marks but writes integers as bare digits with no blanks.
    EXPECT_EQ(WriteForm(true), "#TRUE#");
    EXPECT_EQ(WriteForm(false), "#FALSE#");
    EXPECT_EQ(WriteForm(0), "0");
    EXPECT_EQ(WriteForm(-1), "-1");
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
    // FixedForm rounds to the given decimals. -0.0004 rounds to zero and prints with no minus
    // sign, and 99.9996 carries into a new digit, giving "100.000".
    EXPECT_EQ(FixedForm(12.3456, 3), "12.346");
    EXPECT_EQ(FixedForm(0.0005, 3), "0.001");
    EXPECT_EQ(FixedForm(-0.0004, 3), "0.000");
    EXPECT_EQ(FixedForm(99.9996, 3), "100.000");
    EXPECT_EQ(FixedForm(7, 0), "7");
}

// Under a locale whose decimal mark is a comma, every form and parse must still use the point.
// "2,5" is a type mismatch rather than 2.5, and date text keeps its slashes and colons.
TEST(NumberForms, SameBytesUnderACommaLocale) {
    CommaLocale loc;
    if (!loc.ok) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    for (const auto& c : kDoubleForms) {
        EXPECT_EQ(GeneralForm(c.v), c.general);
        if (c.dataValue) {
            EXPECT_EQ(DataValueForm(c.v), c.dataValue);
        }
    }
    double v = 0;
    EXPECT_EQ(StrictDouble(" 2.2702566 ", v), FileOk);
    EXPECT_EQ(v, 2.2702566);
    EXPECT_EQ(StrictDouble("2,5", v), ErrTypeMismatch);
    EXPECT_EQ(PlainNumber("12.75mm"), 12.75);
    double d = 0;
    ASSERT_TRUE(DateFromText("2024/03/07 14:05:09", d));
    EXPECT_EQ(DateText(d), "2024/03/07 14:05:09");
}

// ---------------------------------------------------------------------------
// Conversions

TEST(Conversions, PlainNumberIsLenient) {
    // PlainNumber reads the numeric start of a text after leading blanks and gives 0 where there
    // is none. Blanks inside are passed over: "1 2" reads 12 and " - 3" reads -3. D counts as an
    // exponent letter ("1D2" is 100), and a dangling "e" is dropped. Overflow gives the largest
    // double and underflow gives 0.
    const struct {
        const char* text;
        double v;
    } cases[] = {
        {"", 0},        {"abc", 0},          {" 380", 380},    {"  12.5abc", 12.5}, {"-.5", -0.5},
        {" - 3", -3},   {"1 2", 12},         {"1.5E-3x", 1.5e-3}, {"2.8558727E-05", 2.8558727e-05},
        {"1e", 1},      {"3.21 Data File", 3.21}, {".", 0},   {"+7", 7},           {"1D2", 100},
        {"1e999", 1.7976931348623157e308},   {"1e-999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.text), c.v) << '"' << c.text << '"';
}

// StrictDouble needs the whole text, blanks around it aside, to be one number. On failure it
// leaves the target untouched, shown by the -99 that must survive. It rejects "1 2" even though
// PlainNumber reads 12, refuses nan and inf, and reports overflow as its own error.
TEST(Conversions, StrictNumbersAndBooleans) {
    const struct {
        const char* text;
        int err;
        double v;
    } doubles[] = {
        {" 5 ", FileOk, 5},         {"-.0091988101 ", FileOk, -0.0091988101}, {"", ErrTypeMismatch, 0},
        {"1E+15", FileOk, 1e15},    {"12abc", ErrTypeMismatch, 0},           {"abc", ErrTypeMismatch, 0},
        {"nan", ErrTypeMismatch, 0}, {"inf", ErrTypeMismatch, 0},            {"1e999", ErrOverflow, 0},
        {"C:\\x.env", ErrTypeMismatch, 0}, {"1 2", ErrTypeMismatch, 0},
        // One sign at most: the plain conversion reads " +-5 " as 0, not -5.
        {"+5", FileOk, 5},          {" +-5 ", ErrTypeMismatch, 0},           {"-+5", ErrTypeMismatch, 0},
        {"++5", ErrTypeMismatch, 0}, {"+", ErrTypeMismatch, 0},
    };
    for (const auto& c : doubles) {
        double v = -99;
        EXPECT_EQ(StrictDouble(c.text, v), c.err) << c.text;
        EXPECT_EQ(v, c.err == FileOk ? c.v : -99) << c.text;
        // What the strict reader takes, the plain conversion reads the same.
        if (c.err == FileOk) {
            EXPECT_EQ(PlainNumber(c.text), c.v) << c.text;
        }
    }
    // StrictInt keeps to the 16-bit range: 32767 and -32768 pass, 32768 overflows. Halves go to
    // the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const struct {
        const char* text;
        int err;
        int v;
    } ints[] = {
        {" 380 ", FileOk, 380}, {"-1", FileOk, -1}, {"2.5", FileOk, 2},   {"3.5", FileOk, 4},
        {"32767", FileOk, 32767}, {"32768", ErrOverflow, 0}, {"-32768", FileOk, -32768},
        {"x", ErrTypeMismatch, 0}, {"#TRUE#", ErrTypeMismatch, 0},
    };
    for (const auto& c : ints) {
        int v = -99;
        EXPECT_EQ(StrictInt(c.text, v), c.err) << c.text;
        EXPECT_EQ(v, c.err == FileOk ? c.v : -99) << c.text;
    }
    // Blank text is a type mismatch for StrictInt, not the 0 that PlainNumber would give.
    for (const char* blank : {"", "  "}) {
        int v = -99;
        EXPECT_EQ(StrictInt(blank, v), ErrTypeMismatch);
        EXPECT_EQ(v, -99);
    }
    // StrictLong takes values past the 16-bit range, such as 100000.
    long l = 0;
    EXPECT_EQ(StrictLong("100000", l), FileOk);
    EXPECT_EQ(l, 100000);
    // StrictBool takes the hash-wrapped words, the words True and false, and the numbers -1 and 0.
    // "yes", blank text and a doubled sign are rejected.
    const struct {
        const char* text;
        int err;
        bool v;
    } bools[] = {
        {"#TRUE#", FileOk, true}, {"#FALSE#", FileOk, false}, {"True", FileOk, true}, {"false", FileOk, false},
        {" -1 ", FileOk, true},   {"0", FileOk, false},       {"yes", ErrTypeMismatch, false}, {"", ErrTypeMismatch, false},
        {"+-1", ErrTypeMismatch, false},
    };
    for (const auto& c : bools) {
        // Starting from the opposite value makes a success that forgot to store its result fail
        // the check.
        bool v = !c.v;
        EXPECT_EQ(StrictBool(c.text, v), c.err) << c.text;
        if (c.err == FileOk) {
            EXPECT_EQ(v, c.v) << c.text;
        }
    }
}

// A data set's value read whole keeps the value the plain conversion gives
// it, the words written for a value that is not finite included.
TEST(Conversions, DataFileValues) {
    // DataFileValue differs from StrictDouble on the edges: it takes a D exponent, clamps 1e400 to
    // the largest double instead of reporting overflow, and reads the exact words NaN, Inf and
    // -Inf as 0. Lowercase "nan", a comma decimal and trailing words are still rejected.
    const struct {
        const char* text;
        int err;
        double v;
    } cases[] = {
        {"45.123000000000000", FileOk, 45.123}, {" -0.500000000000000 ", FileOk, -0.5},
        {"1.5D3", FileOk, 1500},                {"1e400", FileOk, 1.7976931348623157e308},
        {"NaN", FileOk, 0},                     {"-Inf", FileOk, 0},
        {" Inf ", FileOk, 0},                   {"", ErrTypeMismatch, 0},
        {"12abc", ErrTypeMismatch, 0},          {"4,5", ErrTypeMismatch, 0},
        {"nan", ErrTypeMismatch, 0},            {"Data 2", ErrTypeMismatch, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(DataFileValue(c.text, v), c.err) << c.text;
        EXPECT_EQ(v, c.err == FileOk ? c.v : -99) << c.text;
        if (c.err == FileOk) {
            // Every accepted text must match PlainNumber exactly; NaN gives 0 there because it has
            // no digits.
            EXPECT_EQ(v, PlainNumber(c.text)) << c.text;
        }
    }
}

TEST(Conversions, DatesReadBack) {
    // A date serial counts days so that 1 is 1899/12/31 and 2 is 1900/01/01, with the fraction as
    // time of day. A zero day shows the time alone and a zero fraction shows the date alone.
    // Serial 60 is 1900/02/28: January covers serials 2 to 32, February 1 is 33, so 60 is the
    // 28th. For -1.25 the day part -1 is 1899/12/29, and the .25 adds 6:00 rather than going back.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0:00:00"},
        {0.5, "12:00:00"},
        {1, "1899/12/31"},
        {45358, "2024/03/07"},
        {45358 + (14 * 3600 + 5 * 60 + 9) / 86400.0, "2024/03/07 14:05:09"},
        {-1.25, "1899/12/29 6:00:00"},
        {2, "1900/01/01"},
        {60, "1900/02/28"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText(c.v), c.text);
        double back = -1e9;
        ASSERT_TRUE(DateFromText(c.text, back)) << c.text;
        EXPECT_NEAR(back, c.v, 1e-9) << c.text;
    }
    double v = 7;
    // February 30, minute 61, month 13, a cut-off date and words all fail and leave the target at
    // 7.
    for (const char* bad : {"", "2024/02/30", "13:61:00", "2024/13/01", "yesterday", "2024/1"}) {
        EXPECT_FALSE(DateFromText(bad, v)) << bad;
        EXPECT_EQ(v, 7);
    }
}

TEST(Conversions, DatesInOtherRegionalFormsRead) {
    const double day = 45000; // 2023/03/15
    const double noon = day + 0.5;
    // Other orders are read too. "15/03/2023" is read day first because 15 cannot be a month. 12
    // AM is midnight and 12 PM is noon; 1:30 PM is 13.5 / 24 of a day; seconds may be left out;
    // the marker may touch the time. A two-digit year 23 becomes 2023.
    const struct {
        const char* text;
        double v;
    } cases[] = {
        {"3/15/2023 12:00:00 PM", noon},   // month first, 12-hour clock
        {"3/15/2023 12:00:00 AM", day},
        {"03/15/2023 1:30:00 PM", day + 13.5 / 24},
        {"3/15/2023 9:05 am", day + (9 * 60 + 5) / 1440.0},
        {"3/15/2023 12:00:00PM", noon},
        {"15.03.2023 12:00:00", noon},     // day first with dots
        {"15.3.2023", day},
        {"15/03/2023 12:00:00", noon},     // day first: the only reading that is a date
        {"2023/03/15 12:00:00", noon},     // year first
        {"2023-03-15", day},
        {"2023-3-15 12:00:00", noon},
        {"2023.03.15", day},
        {"3/15/23", day},                  // two-digit year
        {"0:00:00", 0},                    // time alone
        {"12:00:00 PM", 0.5},
        {"12:00:00 AM", 0},
        {"  2023/03/15   12:00:00 ", noon},
    };
    for (const auto& c : cases) {
        double v = -7;
        ASSERT_TRUE(DateFromText(c.text, v)) << c.text;
        EXPECT_NEAR(v, c.v, 1e-9) << c.text;
    }
    // Writing keeps its one form.
    EXPECT_EQ(DateText(noon), "2023/03/15 12:00:00");
    double v = 7;
    // Rejected: hours outside 1 to 12 with a marker, a marker with no time, a repeated or unknown
    // marker, two times, impossible days and months, a year-first text in year/day/month order, a
    // three-digit year, a missing year and an underscore separator. Each leaves the target at 7.
    for (const char* bad : {"13:00:00 PM", "0:30:00 AM", "3/15/2023 PM", "PM", "3/15/2023 12:00:00 PM PM",
                            "2023/03/15 1:00 2:00", "13/13/2023", "31.02.2023", "2023/15/03", "3/15/203",
                            "15.03", "2023_03_15", "3/15/2023 12:00:00 XM"}) {
        EXPECT_FALSE(DateFromText(bad, v)) << bad;
        EXPECT_EQ(v, 7) << bad;
    }
}

// ---------------------------------------------------------------------------
// Item and line reading

TEST(TextReader, ItemsAndLinesShareOnePosition) {
    // The header has no comma, so it comes back whole as one item. The path with a blank comes
    // back whole from readLine. After an item is read, readLine gives what follows the item's
    // comma. A quoted item keeps the line end inside it.
    TextReader r("MIRA-LX 380-780 Ver 3.21 Environment File\r\n"
                 "C:\\data\\a b.env\r\n"
                 " 5 \r\n"
                 "\r\n"
                 "1, \"quoted, item\" ,3\r\n"
                 "\"two\r\nlines\",last\r\n"
                 "tail\r\n");
    std::string s;
    ASSERT_TRUE(r.readItemAcrossLines(s));
    EXPECT_EQ(s, "MIRA-LX 380-780 Ver 3.21 Environment File");
    ASSERT_TRUE(r.readLine(s));
    EXPECT_EQ(s, "C:\\data\\a b.env");
    int i = 0;
    ASSERT_TRUE(r.readIntAcrossLines(i));
    EXPECT_EQ(i, 5);
    ASSERT_TRUE(r.readItemAcrossLines(s)); // an empty line is one empty item
    EXPECT_EQ(s, "");
    ASSERT_TRUE(r.readIntAcrossLines(i));
    EXPECT_EQ(i, 1);
    ASSERT_TRUE(r.readItemAcrossLines(s));
    EXPECT_EQ(s, "quoted, item");
    ASSERT_TRUE(r.readLine(s)); // the rest of the line after the item's comma
    EXPECT_EQ(s, "3");
    ASSERT_TRUE(r.readItemAcrossLines(s));
    EXPECT_EQ(s, "two\r\nlines");
    ASSERT_TRUE(r.readItemAcrossLines(s));
    EXPECT_EQ(s, "last");
    ASSERT_TRUE(r.readLine(s));
    EXPECT_EQ(s, "tail");
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.readItemAcrossLines(s));
    EXPECT_EQ(r.error(), ErrInputPastEnd);
    EXPECT_FALSE(r.readLine(s));
}

TEST(TextReader, FailuresKeepTheTargetAndNameTheError) {
    // The failed integer read still uses up its item, since the next read gets the boolean on the
    // line after it.
    TextReader r(" 5 \r\nC:\\mira.env\r\n#TRUE#\r\n");
    double d = 1;
    bool b = false;
    int i = 7;
    EXPECT_TRUE(r.readDoubleAcrossLines(d));
    EXPECT_FALSE(r.readIntAcrossLines(i));
    EXPECT_EQ(r.error(), ErrTypeMismatch);
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(r.readBoolAcrossLines(b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(r.readBoolAcrossLines(b));
    EXPECT_EQ(r.error(), ErrInputPastEnd);
}

TEST(TextReader, LineEndsAndEmptyText) {
    // Either CR LF or a lone LF ends a line, and a final line end adds no empty line. A CR in the
    // middle of a line is kept as text, but a CR at the very end of the text still ends its line.
    // Empty text has no lines at all.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb", {"a", "b"}},
        {"a,b\r\nc", {"a,b", "c"}},
        // Cut between the last CR and LF: the CR still ends the line.
        {"a\r\nb\r", {"a", "b"}},
        {"a\r\n\r", {"a", ""}},
        {"\r", {""}},
        {"a\rb", {"a\rb"}},
    };
    for (const auto& c : cases) {
        TextReader r(c.text);
        std::vector<std::string> got;
        std::string s;
        while (r.readLine(s)) got.push_back(s);
        EXPECT_EQ(got, c.lines) << c.text;
    }
    // The trailing comma makes a second, empty item on the same line; only after it does the
    // reader reach the end.
    TextReader r("a,\r\n");
    std::string s;
    ASSERT_TRUE(r.readItemAcrossLines(s));
    ASSERT_TRUE(r.readItemAcrossLines(s)); // the empty item between the comma and the line end
    EXPECT_EQ(s, "");
    EXPECT_FALSE(r.readItemAcrossLines(s));
}

// Rows and number lines are read a line at a time: a line never lends an item
// to the next one, however many it holds.
TEST(TextReader, RowsTakeOneLineEach) {
    // readRow reads one line, splits it into items and replaces whatever the row held, so the six
    // leftovers are gone. Within quotes a doubled quote becomes one. With fewer items than asked
    // it fails with ErrInputPastEnd, yet the row keeps the items found and the line is used up.
    TextReader r(" 380,1.5,\"a, b\",\"say \"\"hi\"\"\"\r\n"
                 "1,2\r\n"
                 "\r\n"
                 "x,,,\r\n");
    std::vector<std::string> row{"left", "over", "from", "before", "and", "more"};
    ASSERT_TRUE(r.readRow(row, 4));
    EXPECT_EQ(row, (std::vector<std::string>{"380", "1.5", "a, b", "say \"hi\""}));
    EXPECT_FALSE(r.readRow(row, 3)); // too few items: the line is used up all the same
    EXPECT_EQ(r.error(), ErrInputPastEnd);
    EXPECT_EQ(row, (std::vector<std::string>{"1", "2"}));
    ASSERT_TRUE(r.readRow(row, 1)); // an empty line is one empty item
    EXPECT_EQ(row, (std::vector<std::string>{""}));
    ASSERT_TRUE(r.readRow(row, 4)); // empty items count where they stand
    EXPECT_EQ(row, (std::vector<std::string>{"x", "", "", ""}));
    EXPECT_FALSE(r.readRow(row, 0));
    EXPECT_EQ(r.error(), ErrInputPastEnd);
}

// readNumberLine wants one number per line, bare or quoted. Empty items after a comma are allowed
// ("45.1, ,,"), but a filled second item is not. "4,25000000E+00" splits into "4" and a non-empty
// rest, so it is a mismatch rather than 4.25.
TEST(TextReader, NumberLinesHoldOneWholeNumber) {
    const struct {
        const char* line;
        int err;
        double v;
    } cases[] = {
        {" 4.43709933E+00 ", FileOk, 4.43709933}, {"-1.25664860E-06", FileOk, -1.2566486e-06},
        {"45.1,", FileOk, 45.1},                  {"45.1, ,,", FileOk, 45.1},
        {"\"45.1\"", FileOk, 45.1},               {"", ErrTypeMismatch, 0},
        {" ", ErrTypeMismatch, 0},                {",45.1", ErrTypeMismatch, 0},
        {"4,25000000E+00", ErrTypeMismatch, 0},   {"12abc", ErrTypeMismatch, 0},
        {"45.1,note", ErrTypeMismatch, 0},        {"1e999", ErrOverflow, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A line holding 7 follows each case, to show the number line is used up whether it read
        // or not.
        TextReader r(std::string(c.line) + "\r\n7\r\n");
        double v = -99;
        EXPECT_EQ(r.readNumberLine(v), c.err == FileOk);
        // After a successful read error() reports FileOk, so one check covers both outcomes.
        EXPECT_EQ(r.error(), c.err);
        EXPECT_EQ(v, c.err == FileOk ? c.v : -99);
        int n = 0;
        EXPECT_TRUE(r.readIntLine(n)); // the next line is the next number's, whatever this one held
        EXPECT_EQ(n, 7);
    }
    TextReader r("");
    double v = 0;
    EXPECT_FALSE(r.readNumberLine(v));
    EXPECT_EQ(r.error(), ErrInputPastEnd);
}

namespace {
// Bytes the heap holds now, as the C library counts them (0 where it does not,
// as under a sanitizer's own allocator).
size_t HeapInUse() {
    // In glibc, uordblks counts bytes in use from the main arena and hblkhd counts bytes in
    // separately mapped blocks; a text this large lands in the second, so the sum includes it.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
} // namespace

// The reader finds a line's end when it comes to the line: a text of 32 MiB
// of line feeds costs the text and nothing that grows with its lines (a table
// of them took over 500 MB).
TEST(TextReader, ReadsOnWithoutATableOfLines) {
    // 32 MiB of line feeds is 33,554,432 empty lines; the reader may hold at most 4 MiB above what
    // was in use before it started.
    constexpr size_t kSize = size_t(32) << 20;
    constexpr size_t kSlack = size_t(4) << 20;
    std::string text(kSize, '\n');
    const size_t before = HeapInUse();
    // The text is already allocated here, so a reported total below its size means the allocator
    // does not count what it holds.
    if (before < kSize) GTEST_SKIP() << "the allocator does not report what it holds";
    TextReader r(std::move(text));
    size_t most = HeapInUse();
    std::string line = "x";
    size_t lines = 0;
    while (r.readLine(line)) {
        ASSERT_TRUE(line.empty());
        // Sampling every 2^20 lines gives 32 samples and keeps the heap queries few.
        if (++lines % (size_t(1) << 20) == 0) most = std::max(most, HeapInUse());
    }
    EXPECT_EQ(lines, kSize);
    // After the last line the line number is one past the count: 33,554,433.
    EXPECT_EQ(r.lineNumber(), int(kSize) + 1);
    EXPECT_LT(most, before + kSlack) << "bytes held while reading, beyond the text itself";
}

// ---------------------------------------------------------------------------
// Code pages and files

TEST(CodePage, RoundTripsBothCodePages) {
    // Each pair must convert both ways, UTF-8 to code-page bytes and back, so a mapping that works
    // only one way fails.
    const struct {
        const char* cp;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"CP1252", "Caf\xC3\xA9 \xE2\x82\xAC 5\xC2\xB0", "Caf\xE9 \x80 5\xB0"},
        {"CP1252", "\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"CP932", "\xE7\x92\xB0\xE5\xA2\x83\xEF\xBE\x8C\xEF\xBD\xA7\xEF\xBD\xB2\xEF\xBE\x99",
         "\x8A\xC2\x8B\xAB\xCC\xA7\xB2\xD9"}, // 環境ﾌｧｲﾙ
        {"CP932", "MIRA-LX \xEF\xBD\xB4\xEF\xBE\x97\xEF\xBD\xB0", "MIRA-LX \xB4\xD7\xB0"}, // ｴﾗｰ
        // The single bytes the Japanese platform reads as characters of their own.
        {"CP932", "\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3", "\x80\xA0\xFD\xFE\xFF"},
        // 0x80 and 0xA0 after a lead byte are its second byte: ÷ and □.
        {"CP932", "\xC3\xB7\xE2\x96\xA1\xC2\x80", "\x81\x80\x81\xA0\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8, c.cp), c.bytes) << c.cp;
        EXPECT_EQ(ToUtf8(c.bytes, c.cp), c.utf8) << c.cp;
    }
    // A character that is not in the code page comes out as "?".
    EXPECT_EQ(FromUtf8("\xE7\x92\xB0", "CP1252"), "?"); // not in the code page
    // A lead byte at the end, with no second byte, becomes the three-byte UTF-8 sequence shown
    // rather than being dropped.
    EXPECT_EQ(ToUtf8("a\x81", "CP932"), "a\xEF\xBF\xBD"); // a lead byte with nothing after it
}

TEST(TextFiles, WriterAndSafeSave) {
    TempDir dir;
    const auto path = (dir.path / "out.env").string();
    TextWriter w;
    // Each line, print and write call makes one line of its own, so the seven calls give seven
    // lines, the empty one included.
    w.line("MIRA-LX 380-780 Ver 3.21 Environment File");
    w.printInt(5);
    w.printDouble(0.5);
    w.writeBool(true);
    w.writeInt(-1);
    w.line("");
    w.line("\xE7\x92\xB0");
    EXPECT_EQ(w.lineCount(), 7);
    // The save converts the UTF-8 text to the code page and ends each line with CR LF, and the
    // expected bytes show both. Reading it back in the same code page must give the writer's text
    // unchanged.
    ASSERT_EQ(SaveTextFileSafely(path, w.text(), "CP932"), FileOk);
    EXPECT_EQ(slurp(path), "MIRA-LX 380-780 Ver 3.21 Environment File\r\n 5 \r\n .5 \r\n#TRUE#\r\n-1\r\n\r\n\x8A\xC2\r\n");
    std::string back;
    ASSERT_EQ(ReadTextFile(path, "CP932", back), FileOk);
    EXPECT_EQ(back, w.text());
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

// Every file is read line by line: a line end inside a text the writer is
// given would split its line and move every line after it.
TEST(TextFiles, ALineEndInsideALineBecomesABlank) {
    TextWriter w;
    // A CR LF pair, a lone LF and a lone CR each become one blank, so "a\r\nb\nc\rd" becomes "a b
    // c d" and a lone "\n" becomes " ".
    w.line("a\r\nb\nc\rd");
    w.line("\n");
    w.line("plain");
    EXPECT_EQ(w.text(), "a b c d\r\n \r\nplain\r\n");
    EXPECT_EQ(w.lineCount(), 3);
}

TEST(TextFiles, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    const auto path = dir.path / "keep.env";
    spit(path, "old contents\r\n");
    // A folder standing where the file should go, and a folder that does not exist.
    fs::create_directory(dir.path / "sub.env");
    // A folder at the target gives ErrPathFileAccess, a missing parent folder gives
    // ErrPathNotFound, and an empty name gives ErrBadFileName.
    EXPECT_EQ(SaveTextFileSafely((dir.path / "sub.env").string(), "x\r\n", "CP1252"), ErrPathFileAccess);
    EXPECT_EQ(SaveTextFileSafely((dir.path / "nope" / "a.env").string(), "x\r\n", "CP1252"), ErrPathNotFound);
    EXPECT_EQ(SaveTextFileSafely("", "x", "CP1252"), ErrBadFileName);
    // A read-only file (no write bit): refused for every user, root too.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(SaveTextFileSafely(path.string(), "new\r\n", "CP1252"), ErrPermissionDenied);
    // The write bit comes back here because the link save below replaces this same file and would
    // otherwise be refused.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(slurp(path), "old contents\r\n");
    // Replaced through a symbolic link: the link stays, its target changes.
    fs::create_symlink("keep.env", dir.path / "link.env");
    ASSERT_EQ(SaveTextFileSafely((dir.path / "link.env").string(), "new\r\n", "CP1252"), FileOk);
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.env"));
    EXPECT_EQ(slurp(path), "new\r\n");
}

// The temporary file's name is short whatever the file is called: a file of
// the longest names is saved beside and renamed like any other, new or
// replaced (its inode changes), and nothing is left over.
TEST(TextFiles, FilesOfTheLongestNamesAreSavedBesideAndRenamed) {
    TempDir dir;
    // The name is built to exactly the given length: length - 4 letters plus ".env", ending at
    // 255, the usual file-name limit.
    for (size_t length : {246u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path name = dir.path / (std::string(length - 4, 'n') + ".env");
        ASSERT_EQ(SaveTextFileSafely(name.string(), "first\r\n", "CP1252"), FileOk);
        EXPECT_EQ(slurp(name), "first\r\n");
        struct stat before {}, after {};
        ASSERT_EQ(::stat(name.c_str(), &before), 0);
        // The character that is not in CP1252 is saved as "?", as the read-back shows.
        ASSERT_EQ(SaveTextFileSafely(name.string(), "Ω new\r\n", "CP1252"), FileOk);
        EXPECT_EQ(slurp(name), "? new\r\n");
        ASSERT_EQ(::stat(name.c_str(), &after), 0);
        // A different inode shows the old file was replaced by a newly written one that was
        // renamed into place.
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a new file, not rewritten in place";
        fs::remove(name);
        EXPECT_TRUE(fs::is_empty(dir.path)) << "no temporary left";
    }
}

TEST(TextFiles, SavesIntoAFolderWithoutCreateRights) {
    // A shared folder: its files may be written, no file may be created in it.
    TempDir dir;
    const fs::path shared = dir.path / "shared";
    fs::create_directory(shared);
    const fs::path file = shared / "mira.env";
    const fs::path readOnly = shared / "locked.env";
    spit(file, "old contents, longer than the new ones\r\n");
    spit(readOnly, "locked\r\n");
    // The top folder becomes 0755 so the ordinary user can pass through to the shared folder.
    fs::permissions(dir.path, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The shared folder becomes 0555, so no one can create a file in it, while the writable file
    // inside may still be changed.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int replaced = -1, created = -1, locked = -1;
    // Each save runs as an ordinary user and hands back its result code; the chain stops at the
    // first that cannot run.
    const bool ran = RunUnprivileged([&] { return SaveTextFileSafely(file.string(), "new\r\n", "CP1252"); }, replaced) &&
                     RunUnprivileged([&] { return SaveTextFileSafely((shared / "new.env").string(), "x\r\n", "CP1252"); },
                                     created) &&
                     RunUnprivileged([&] { return SaveTextFileSafely(readOnly.string(), "x\r\n", "CP1252"); }, locked);
    // Owner rights come back before the possible skip, so the folder is writable again on every
    // path.
    fs::permissions(shared, fs::perms::owner_all, fs::perm_options::add);
    if (!ran) GTEST_SKIP() << "running as root without the right to become an ordinary user";
    // With no right to create a temporary, the save rewrites the file in place; the shorter new
    // text must leave nothing of the old.
    EXPECT_EQ(replaced, FileOk);
    EXPECT_EQ(slurp(file), "new\r\n");
    EXPECT_EQ(created, ErrPermissionDenied);
    EXPECT_FALSE(fs::exists(shared / "new.env"));
    EXPECT_EQ(locked, ErrPermissionDenied);
    EXPECT_EQ(slurp(readOnly), "locked\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2) << "no temporary left";
}

// A write past the file-size limit ends a process by default; the program
// says at its start that it should fail instead (IgnoreFileSizeSignal). A
// save that meets it fails with its error, the program goes on, and the old
// file is whole: beside it the temporary file takes the failure; in place (a
// file of two names) the old contents are put back over the part of the new
// ones that got written.
TEST(TextFiles, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    TempDir dir;
    // Under a 300-byte limit, the old file of 202 bytes fits but the 1000-byte save does not. In
    // the second case a hard link gives the file two names, so the save works in place and both
    // names must show the result.
    const struct {
        const char* what;
        fs::path file;
        const char* secondName;
    } cases[] = {
        {"beside the file", dir.path / "keep.env", nullptr},
        {"in place", dir.path / "both.env", "other.env"},
    };
    const std::string old = std::string(200, 'o') + "\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        spit(c.file, old);
        if (c.secondName) fs::create_hard_link(c.file, dir.path / c.secondName);
        // The inner callable copies the bytes, so it does not refer to the argument after this
        // lambda returns. It sets the signal handling inside the limited process, as the program
        // does at its start.
        auto save = [&](const std::string& bytes) {
            return [&, bytes] {
                IgnoreFileSizeSignal();
                return SaveBytesSafely(c.file.string(), bytes);
            };
        };
        int result = -1;
        ASSERT_TRUE(RunUnderFileSizeLimit(300, save(std::string(1000, 'x')), result)) << "the save ended the process";
        EXPECT_EQ(result, ErrDeviceIO);
        EXPECT_EQ(slurp(c.file), old);
        // Under the limit the same save goes through.
        ASSERT_TRUE(RunUnderFileSizeLimit(300, save("new\r\n"), result));
        EXPECT_EQ(result, FileOk);
        EXPECT_EQ(slurp(c.file), "new\r\n");
        if (c.secondName) {
            EXPECT_EQ(slurp(dir.path / c.secondName), "new\r\n");
            fs::remove(dir.path / c.secondName);
        }
        fs::remove(c.file);
        EXPECT_TRUE(fs::is_empty(dir.path)) << "no temporary left";
    }
}

// A save keeps the owner, group and permission bits of the file it replaces.
// Where the user cannot give a new file to the owner (another user's file in
// a group-shared folder, or in a sticky folder, where the file cannot even be
// renamed over), the file is rewritten where it is. Making other users' files
// takes root.
TEST(TextFiles, ASaveKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "making other users' files takes root";
    // Two plain user ids and three group ids, all set on files and folders by root below.
    constexpr uid_t kA = 65534, kB = 65533;
    constexpr gid_t kAGroup = 65534, kBGroup = 65533, kLab = 65530;
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t owner;
        gid_t group;
        mode_t mode;
        uid_t saver; // 0: root
        std::vector<gid_t> saverGroups;
    } cases[] = {
        {"another user's file, saved by root", 0755, kB, kBGroup, 0640, 0, {}},
        {"a set-group-id file, saved by root", 0755, kB, kLab, 02664, 0, {}},
        {"B's file in a group-shared folder, saved by A", 0775, kB, kLab, 0664, kA, {kLab}},
        {"A's own file of the group, saved by A", 0775, kA, kLab, 0664, kA, {kLab}},
        {"B's file in a sticky folder, saved by A", 01777, kB, kBGroup, 0666, kA, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path shared = dir.path / "shared";
        const fs::path file = shared / "lab.env";
        fs::create_directory(shared);
        spit(file, "old contents, longer than the new ones\r\n");
        // 0755 on the top folder lets the non-root saver reach the shared folder.
        ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), kB, kLab), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        int result = -1;
        auto save = [&] { return SaveTextFileSafely(file.string(), "new\r\n", "CP1252"); };
        // Root saves in this process; other savers run through RunAs with kAGroup as their group
        // plus the listed extra groups.
        if (c.saver == 0) result = save();
        else ASSERT_TRUE(RunAs(c.saver, kAGroup, c.saverGroups, save, result));
        EXPECT_EQ(result, FileOk);
        EXPECT_EQ(slurp(file), "new\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        // The mask keeps the set-id and sticky bits, so 02664 must come back with its set-group-id
        // bit.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1) << "no temporary left";
    }
}

TEST(TextFiles, AChainOfLinksIsFollowedToTheFile) {
    TempDir dir;
    fs::create_directory(dir.path / "sub");
    spit(dir.path / "sub" / "real.env", "old\r\n");
    // Each relative link counts from its own folder.
    fs::create_symlink("real.env", dir.path / "sub" / "mid.env");
    // The links run target.env, an absolute link, to near.env, then sub/mid.env, then real.env;
    // the relative ones must count from their own folders.
    fs::create_symlink("sub/mid.env", dir.path / "near.env");
    fs::create_symlink(dir.path / "near.env", dir.path / "target.env");
    ASSERT_EQ(SaveTextFileSafely((dir.path / "target.env").string(), "new\r\n", "CP1252"), FileOk);
    EXPECT_EQ(slurp(dir.path / "sub" / "real.env"), "new\r\n");
    for (const char* link : {"target.env", "near.env", "sub/mid.env"}) EXPECT_TRUE(fs::is_symlink(dir.path / link)) << link;

    // A chain that ends at no file creates the file there.
    fs::create_symlink("sub/mid-new.env", dir.path / "first.env");
    fs::create_symlink("new.env", dir.path / "sub" / "mid-new.env");
    ASSERT_EQ(SaveTextFileSafely((dir.path / "first.env").string(), "x\r\n", "CP1252"), FileOk);
    EXPECT_EQ(slurp(dir.path / "sub" / "new.env"), "x\r\n");

    // A chain that goes round names no file: nothing is written.
    fs::create_symlink("b.env", dir.path / "a.env");
    fs::create_symlink("a.env", dir.path / "b.env");
    // A loop of two links gives ErrPathFileAccess, and both links stay links.
    EXPECT_EQ(SaveTextFileSafely((dir.path / "a.env").string(), "x\r\n", "CP1252"), ErrPathFileAccess);
    EXPECT_TRUE(fs::is_symlink(dir.path / "a.env"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "b.env"));
    // The top folder holds sub, near.env, target.env, first.env, a.env and b.env, six in all; sub
    // holds real.env, mid.env, mid-new.env and new.env, four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 6) << "no temporary left";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "sub"), fs::directory_iterator()), 4);
}

TEST(TextFiles, ReadErrors) {
    TempDir dir;
    std::string text;
    EXPECT_EQ(ReadTextFile((dir.path / "none.env").string(), "CP1252", text), ErrFileNotFound);
    // Reading a folder gives ErrPathFileAccess. A missing parent folder still gives
    // ErrFileNotFound here, unlike a save, which reports ErrPathNotFound.
    EXPECT_EQ(ReadTextFile(dir.path.string(), "CP1252", text), ErrPathFileAccess);
    EXPECT_EQ(ReadTextFile("", "CP1252", text), ErrBadFileName);
    EXPECT_EQ(ReadTextFile((dir.path / "no" / "x").string(), "CP1252", text), ErrFileNotFound);
}

// ---------------------------------------------------------------------------
// Helpers

TEST(FileHelpers, GetFileVersionTable) {
    // GetFileVersion returns the header's version number when the header fits the asked kind and
    // the edition's range, and 0 otherwise. "Ver" may touch the number, and letter case does not
    // matter. An AddData header passes as ADD and as DAT. The older header form counts for both
    // ranges, while a third range counts for neither. A missing version or a kind that does not
    // fit gives 0.
    const struct {
        const char* line;
        const char* kind;
        double v380;
        double v440;
    } cases[] = {
        {"MIRA-LX 380-780 Ver 3.21 Environment File", "ENV", 3.21, 0},
        {"MIRA-LX 380-780 Ver 3.21 Data File", "DAT", 3.21, 0},
        {"MIRA-LX 380-780 Ver3.21 AddData File", "ADD", 3.21, 0},
        {"MIRA-LX 380-780 Ver3.21 AddData File", "DAT", 3.21, 0},
        {"MIRA-LX 380-780 Ver 3.21 Standard File", "STA", 3.21, 0},
        {"MIRA-LX 380-780 Ver 3.00 Data File", "DAT", 3, 0},
        {"MIRA-LX 380-780 Ver 3.00 Standard File", "STA", 3, 0},
        {"MIRA-LX 380-780 Ver 2.00 Data File", "DAT", 2, 0},
        {"MIRA for Windows ver 1.10 Data File", "DAT", 1.1, 1.1},
        {"MIRA for Windows ver 1.10 Standard File", "STA", 1.1, 1.1},
        {"MIRA for Windows ver 1.00 Data File", "DAT", 1, 1},
        {"MIRA-LX 400-800 Ver 2.00 Data File", "DAT", 0, 0},
        {"MIRA-LX 440-840 Ver 3.21 Data File", "DAT", 0, 3.21},
        {"MIRA-LX 440-840 Ver 3.21 Environment File", "ENV", 0, 3.21},
        {"mira-lx 380-780 ver 3.21 data file", "DAT", 3.21, 0},
        {"MIRA-LX 380-780 Data File", "DAT", 0, 0},
        {"MIRA-LX 380-780 Ver 3.21 Data File", "ENV", 0, 0},
        {"MIRA-LX 380-780 Ver 3.21 Data File", "STA", 0, 0},
        {"", "DAT", 0, 0},
        {"MI", "MI", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileVersion(c.line, c.kind, "380"), c.v380) << c.line << " / " << c.kind;
        EXPECT_EQ(GetFileVersion(c.line, c.kind, "440"), c.v440) << c.line << " / " << c.kind;
    }
    // The third argument may also be an Edition, here the 440 edition, giving the same result as
    // the range text.
    EXPECT_EQ(GetFileVersion("MIRA-LX 440-840 Ver 3.21 Data File", "DAT", editionFor(Language::Japanese, 440)), 3.21);
}

// NamesOtherModel is true only for a header of the model form whose range belongs to the other
// edition, in any letter case. The older form, a third range, free text that names a range, and an
// empty line are all false.
TEST(FileHelpers, NamesOtherModelTable) {
    const struct {
        const char* line;
        bool in380;
        bool in440;
    } cases[] = {
        {"MIRA-LX 440-840 Ver 3.21 Data File", true, false},
        {"MIRA-LX 380-780 Ver 3.21 Reference File", false, true},
        {"mira-lx 440-840 ver 3.21 environment file", true, false},
        {"MIRA for Windows ver 1.10 Data File", false, false},
        {"MIRA-LX 400-800 Ver 2.00 Data File", false, false},
        {"my own curve, 440-840 nm", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamesOtherModel(c.line, editionFor(Language::English, 380)), c.in380) << c.line;
        EXPECT_EQ(NamesOtherModel(c.line, editionFor(Language::Japanese, 440)), c.in440) << c.line;
    }
}

TEST(FileHelpers, FileExists) {
    TempDir dir;
    spit(dir.path / "a.std", "x");
    // FileExists is true only for a file, not for a folder, an empty name or a missing file.
    EXPECT_TRUE(FileExists((dir.path / "a.std").string()));
    EXPECT_FALSE(FileExists(dir.path.string()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists((dir.path / "b.std").string()));
    // A file the user may not read (root may read any, so an ordinary user asks).
    fs::permissions(dir.path / "a.std", fs::perms::all, fs::perm_options::remove);
    fs::permissions(dir.path, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec, fs::perm_options::add);
    int exists = -1;
    // The result goes through as an int because RunUnprivileged hands back an int.
    if (!RunUnprivileged([&] { return int(FileExists((dir.path / "a.std").string())); }, exists))
        GTEST_SKIP() << "running as root without the right to become an ordinary user";
    EXPECT_EQ(exists, 0);
}

TEST(FileHelpers, SplitFilePathTable) {
    // SplitFilePath splits after the last backslash or slash, so the folder keeps its separator.
    // "C:" alone counts as a folder, but a colon after a slash is part of the name. Both outputs
    // are overwritten, as the "junk" starting values show.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\data\\std\\a.std", "C:\\data\\std\\", "a.std"},
        {"a.std", "", "a.std"},
        {"C:a.std", "C:", "a.std"},
        {"C:\\data\\", "C:\\data\\", ""},
        {"C:\\data\\data", "C:\\data\\", "data"},
        {"/home/op/data/a.std", "/home/op/data/", "a.std"},
        {"/data/data", "/data/", "data"},
        {"/data/", "/data/", ""},
        {"/tmp/x:y.env", "/tmp/", "x:y.env"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string folder = "junk", name = "junk";
        SplitFilePath(c.path, folder, name);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(FileHelpers, ShortenTextTable) {
    // A text that fits the width comes back unchanged; a longer one keeps a head and a tail with
    // dotted filler between. At width 18, "/home/measure/standard/films" keeps "/home/me" and
    // "rd/films" around ". . ". Characters are kept whole, never cut inside their bytes.
    const struct {
        const char* text;
        int width;
        const char* result;
    } cases[] = {
        {"C:\\Measure\\Standard\\Films", 18, "C:\\Measu. . rd\\Films"},
        {"/home/measure/standard/films", 18, "/home/me. . rd/films"},
        {"/home/measure/standard/films", 17, "/home/me. rd/films"},
        {"/home/measure/standard/films", 16, "/home/m. . d/films"},
        {"/home/measure/standard/films", 19, "/home/me. . . rd/films"},
        {"/exactly/18/chars/", 18, "/exactly/18/chars/"},
        {"/nineteen/chars/abc", 18, "/ninetee. . hars/abc"},
        {"", 0, ""},
        {"abc", 1, ". "},
        {"/ｴﾗｰ/環境ﾌｧｲﾙ/data", 8, "/ｴﾗ. . ata"},
    };
    for (const auto& c : cases) {
        std::string r = "junk";
        ShortenText(c.text, c.width, r);
        EXPECT_EQ(r, c.result) << c.text << " / " << c.width;
    }
}

TEST(FileHelpers, FailureMessages) {
    // FileErrorMessage puts the number in parentheses with a sign blank, as in "( 53)", then two
    // CRs and the label with its path. A fifth argument adds two more CRs and that text.
    EXPECT_EQ(FileErrorMessage("An error occurred while loading the data file", 53, "Data filename", "/x/a.csv"),
              "An error occurred while loading the data file( 53)\r\rData filename:/x/a.csv");
    EXPECT_EQ(FileErrorMessage("Load", 62, "Startup filename", "/s/mira.int", "The configuration file is set to default"),
              "Load( 62)\r\rStartup filename:/s/mira.int\r\rThe configuration file is set to default");
    test::ScriptedMsgBox box;
    OriginalMsgFrm msg;
    // The message form shows through the scripted box, which records each box's text, type and
    // title for the checks below.
    msg.setBackend(&box);
    ShowFileError(msg, editionFor(Language::Japanese, 380), "A", 75, "K", "P");
    // ShowCommandError shows the description of the code followed by the code in parentheses, here
    // "File not found( 53)".
    ShowCommandError(msg, editionFor(Language::English, 380), 53);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "A( 75)\r\rK:P");
    EXPECT_EQ(box.shown[0].dlgtype, 16);
    EXPECT_EQ(box.shown[0].title, "MIRA-LX ｴﾗｰ");
    EXPECT_EQ(box.shown[1].text, "File not found( 53)");
    EXPECT_EQ(box.shown[1].title, "MIRA-LX Error");
}

// The platform's descriptions of the errors come in the edition's language:
// a Japanese message never carries an English one.
TEST(FileHelpers, ErrorDescriptionsSpeakTheEditionsLanguage) {
    // Each case holds an error code with the English and Japanese descriptions expected for it.
    struct Case {
        int err;
        const char* en;
        const char* ja;
    };
    const Case cases[] = {
        {ErrOverflow, "Overflow", "オーバーフローしました。"},
        {ErrSubscriptRange, "Subscript out of range", "インデックスが有効範囲にありません。"},
        {ErrTypeMismatch, "Type mismatch", "型が一致しません。"},
        {ErrBadFileName, "Bad file name or number", "ファイル名または番号が不正です。"},
        {ErrFileNotFound, "File not found", "ファイルが見つかりません。"},
        {ErrDeviceIO, "Device I/O error", "デバイス I/O エラーです。"},
        {ErrDiskFull, "Disk full", "ディスクの空き容量が不足しています。"},
        {ErrInputPastEnd, "Input past end of file", "ファイルにこれ以上データがありません。"},
        {ErrPermissionDenied, "Permission denied", "書き込みできません。"},
        {ErrPathFileAccess, "Path/File access error", "パス名が無効です。"},
        {ErrPathNotFound, "Path not found", "パスが見つかりません。"},
        {ErrBadValue, "Invalid property value", "プロパティの値が不正です。"},
        {5, "Application-defined or object-defined error", "アプリケーション定義またはオブジェクト定義のエラーです。"},
    };
    // Both starting ranges must give the same descriptions, so language alone picks the text. Code
    // 5, which has no name here, gets the generic description.
    for (const int start : {380, 440}) {
        const Edition& en = editionFor(Language::English, start);
        const Edition& ja = editionFor(Language::Japanese, start);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(start) + ": error " + std::to_string(c.err));
            EXPECT_EQ(ErrorDescription(c.err, en), c.en);
            EXPECT_EQ(ErrorDescription(c.err, ja), c.ja);
        }
    }
    test::ScriptedMsgBox box;
    OriginalMsgFrm msg;
    msg.setBackend(&box);
    ShowCommandError(msg, editionFor(Language::Japanese, 380), ErrDiskFull);
    ShowCommandError(msg, editionFor(Language::English, 440), ErrDiskFull);
    ASSERT_EQ(box.shown.size(), 2u);
    // The code shown after the Japanese description is ErrDiskFull's number, 61.
    EXPECT_EQ(box.shown[0].text, "ディスクの空き容量が不足しています。( 61)");
    EXPECT_EQ(box.shown[0].title, "MIRA-LX ｴﾗｰ");
    EXPECT_EQ(box.shown[1].text, "Disk full( 61)");
    EXPECT_EQ(box.shown[1].title, "MIRA-LX Error");
}
