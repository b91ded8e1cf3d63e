// The reflectance and light text tables and the number texts of the views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/TextTables.h"
#include "support/TextLines.h"

using namespace mira;
using mira::test::CrLfLines;

namespace {

// Slots 1 and 3 measured: slot 1 reads 4.1234 + (w - 380) / 1000, slot 3 a flat 100 %.
struct Fixture {
    DataModel m;
    explicit Fixture(int start = 380) : m(editionFor(Language::English, start)) {
        InitDefaultsModel(m);
        SetConfigDefaults(m);
        m.SlotMeasured[1] = m.SlotMeasured[3] = true;
        // Index i is wavelength start + i, so slot 1 reads 4.1234 at the first wavelength and
        // 4.5234 four hundred steps on, shown as 4.123 and 4.523.
        for (int i = 0; i < kReflPoints; ++i) m.SlotReflectance[1][size_t(i)] = 4.1234 + i / 1000.0;
        m.SlotReflectance[3].fill(100);
        m.SlotReflectance[2].fill(55); // held but not measured: never shown
    }
};

// A leading tab heads the wavelength column, followed by one DATA column for each of the ten
// slots, whether measured or not.
const std::string kHeader =
    "\tDATA 1\tDATA 2\tDATA 3\tDATA 4\tDATA 5\tDATA 6\tDATA 7\tDATA 8\tDATA 9\tDATA 10";
// Seven blanks, the width of a three-decimal value such as 100.000, fill the cell of each slot
// that is not measured.
const std::string kBlank = "       ";

TEST(ReflectanceTable, HeaderAndOneRowPerNanometre) {
    Fixture f;
    const auto rows = CrLfLines(ReflectanceTableText(f.m, 1));
    // There are 402 lines: the header and one row for each nanometre from 380 to 780 at the
    // default step.
    ASSERT_EQ(rows.size(), 402u);
    EXPECT_EQ(rows[0], kHeader);
    std::string first = " 380\t4.123\t" + kBlank + "\t100.000";
    for (int s = 4; s <= 10; ++s) first += "\t" + kBlank;
    EXPECT_EQ(rows[1], first);
    EXPECT_EQ(rows[401].substr(0, 15), " 780\t4.523\t" + kBlank.substr(0, 4));
}

TEST(ReflectanceTable, StepsAndRange) {
    struct Case {
        double wmin, wmax;
        int step;
        size_t rows;
        const char* first;
        const char* last;
    } cases[] = {
        {380, 780, 10, 41, " 380", " 780"},
        {380, 780, 7, 58, " 380", " 779"},
        {500.5, 601.5, 50, 3, " 500", " 600"}, // both ends rounded half to even: 500..602
        {420, 430, 100, 1, " 420", " 420"},
    };
    // Rows are floor((max - min) / step) + 1 from the rounded ends. Step 7 gives 57 steps and 58
    // rows, the last at 380 + 57 × 7 = 779. Ends of 500.5 and 601.5 become 500 and 602, so step 50
    // gives rows at 500, 550 and 600.
    for (const Case& c : cases) {
        Fixture f;
        f.m.Config.WaveMin = c.wmin;
        f.m.Config.WaveMax = c.wmax;
        f.m.Config.TextStep = c.step;
        const auto rows = CrLfLines(ReflectanceTableText(f.m, 3));
        ASSERT_EQ(rows.size(), c.rows + 1) << c.step;
        EXPECT_EQ(rows[1].substr(0, 4), c.first);
        EXPECT_EQ(rows.back().substr(0, 4), c.last);
    }
}

// Slot 0 gives an empty string, not even the header.
TEST(ReflectanceTable, EmptyWhenNoSlotIsSelected) {
    Fixture f;
    EXPECT_EQ(ReflectanceTableText(f.m, 0), "");
}

// A zero or negative step writes the reflectance header alone and an empty light table.
TEST(ReflectanceTable, StepThatNeverAdvancesWritesNoRows) {
    for (int step : {0, -1, -100}) {
        Fixture f;
        f.m.Config.TextStep = step;
        EXPECT_EQ(ReflectanceTableText(f.m, 1), kHeader + "\r\n") << step;
        EXPECT_EQ(LightTableText(f.m), "") << step;
    }
}

// The ends are clamped to 380 and 780, so step 100 gives five rows plus the header.
TEST(ReflectanceTable, RangeBeyondTheSpectrumIsCutToIt) {
    Fixture f;
    f.m.Config.WaveMin = 200;
    f.m.Config.WaveMax = 2000;
    f.m.Config.TextStep = 100;
    const auto rows = CrLfLines(ReflectanceTableText(f.m, 1));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].substr(0, 4), " 380");
    EXPECT_EQ(rows[5].substr(0, 4), " 780");
}

TEST(ReflectanceTable, The440ModelRunsOverItsOwnRange) {
    Fixture f(440);
    const auto rows = CrLfLines(ReflectanceTableText(f.m, 1));
    ASSERT_EQ(rows.size(), 402u);
    EXPECT_EQ(rows[1].substr(0, 10), " 440\t4.123");
    EXPECT_EQ(rows[401].substr(0, 10), " 840\t4.523");
}

TEST(LightTable, NoHeaderAndZerosBeforeAnyReading) {
    Fixture f;
    f.m.Config.TextStep = 100;
    // A fresh model's light sample is all zeros, and the light table has no header row.
    EXPECT_EQ(LightTableText(f.m), " 380\t0.000\r\n 480\t0.000\r\n 580\t0.000\r\n 680\t0.000\r\n 780\t0.000\r\n");
}

// The row for wavelength start + k reads sample index k + shift. With shift 7, row 0 reads 1000 +
// 7 + 0.25 and row 400 reads index 407, giving 1407.250.
TEST(LightTable, ReadsTheSampleShiftedByTheCalibration) {
    for (int start : {380, 440}) {
        Fixture f(start);
        for (int i = 0; i < kLightPoints; ++i) f.m.Light.Sample[size_t(i)] = 1000 + i + 0.25;
        f.m.WavelengthShift = 7;
        f.m.Config.WaveMin = start;
        f.m.Config.WaveMax = start + 400;
        const auto rows = CrLfLines(LightTableText(f.m));
        ASSERT_EQ(rows.size(), 401u);
        EXPECT_EQ(rows[0], numtext::Plain(start) + "\t1007.250");
        EXPECT_EQ(rows[400], numtext::Plain(start + 400) + "\t1407.250");
    }
}

// A shift from an edited calibration file: the wavelengths whose reading
// would lie outside the light spectrum keep their row but show no value.
TEST(LightTable, ShowsNoValueWhereTheShiftReadsOutsideTheSpectrum) {
    // These bounds put the readable sample indices at 0 to 408. At start 380 with shift 12,
    // wavelength 776 reads index 408 and 777 would read 409, so rows from 777 on are blank. With
    // shift -3, wavelength 382 would read index -1. A shift of 500 or -500 leaves every row blank.
    const struct {
        int start, shift;
        int lastBlankBefore; // the rows up to here show no value (start - 1: none)
        int firstBlankAfter; // and from here on (end + 1: none)
    } cases[] = {
        {380, 12, 379, 777}, {380, -3, 382, 781}, {440, 12, 439, 837},
        {440, -3, 442, 841}, {380, 500, 780, 781}, {380, -500, 780, 781},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " shift " + std::to_string(c.shift));
        Fixture f(c.start);
        for (int i = 0; i < kLightPoints; ++i) f.m.Light.Sample[size_t(i)] = 1000 + i;
        f.m.WavelengthShift = c.shift;
        f.m.Config.WaveMin = c.start;
        f.m.Config.WaveMax = c.start + 400;
        const auto rows = CrLfLines(LightTableText(f.m));
        ASSERT_EQ(rows.size(), 401u);
        for (int w = c.start; w <= c.start + 400; ++w) {
            const int i = w - c.start + c.shift;
            const std::string value = w <= c.lastBlankBefore || w >= c.firstBlankAfter
                                          ? "       "
                                          : numtext::Fixed3(1000 + i);
            ASSERT_EQ(rows[size_t(w - c.start)], numtext::Plain(w) + "\t" + value) << w;
        }
    }
}

// Plain keeps a leading blank where a non-negative value has no sign, and Short drops it. Fixed3
// always gives three decimals, so -0.00001 shows 0.000 with no minus, while Plain and Short switch
// to exponent form. 1/3 shows 15 significant digits.
TEST(NumberText, Forms) {
    struct Case {
        double v;
        const char* plain;
        const char* shortText;
        const char* fixed3;
    } cases[] = {
        {380, " 380", "380", "380.000"},   {0, " 0", "0", "0.000"},
        {0.05, " 0.05", "0.05", "0.050"},  {2.5, " 2.5", "2.5", "2.500"},
        {4.1234, " 4.1234", "4.1234", "4.123"}, {100, " 100", "100", "100.000"},
        {-5, "-5", "-5", "-5.000"},        {-0.00001, "-1E-05", "-1E-05", "0.000"},
        {0.002, " 0.002", "0.002", "0.002"}, {1.0 / 3, " 0.333333333333333", "0.333333333333333", "0.333"},
        // Halves round away from zero on the 15-digit decimal, as a value read back from a data file reads.
        {4.1235, " 4.1235", "4.1235", "4.124"}, {2.0005, " 2.0005", "2.0005", "2.001"},
        {-1.0005, "-1.0005", "-1.0005", "-1.001"}, {99.9995, " 99.9995", "99.9995", "100.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numtext::Plain(c.v), c.plain) << c.v;
        EXPECT_EQ(numtext::Short(c.v), c.shortText) << c.v;
        EXPECT_EQ(numtext::Fixed3(c.v), c.fixed3) << c.v;
    }
    EXPECT_EQ(numtext::Plain(380), " 380");
    EXPECT_EQ(numtext::Plain(-7), "-7");
}

} // namespace
