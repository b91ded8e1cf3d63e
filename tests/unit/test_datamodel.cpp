/*
 * Checks the data model's defaults and each edition's constants. The slot test reads a fresh model
 * after InitDefaultsModel. The InitDefaults and SetConfigDefaults tests first run scramble, which
 * gives each field those routines write a value they never write as a default, so a default a
 * routine fails to write shows up. SetConfigDefaults is compared with expectedDefaults, built from
 * the edition's start wavelength and start + 400, and is also checked for the fields it must keep.
 * ClearStandard, reflIndex on the 440 edition and the constants of all four editions get their own
 * tests.
 */
#include <gtest/gtest.h>

#include "measure/DataModel.h"
#include "measure/Program.h"

using namespace mira;

namespace {
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }
} // namespace

TEST(DataModel, StartsEmptyBeforeAnyMeasurement) {
    // A fresh model with only InitDefaultsModel run, and no scramble first.
    DataModel m(en380());
    InitDefaultsModel(m);
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_FALSE(m.SlotMeasured[s]);
        for (double v : m.SlotReflectance[s]) ASSERT_EQ(v, 0.0);
        EXPECT_EQ(m.SlotInfo[s].TestNo, "Data " + std::to_string(s));
        EXPECT_TRUE(m.SlotInfo[s].Notes1.empty());
        EXPECT_TRUE(m.SlotInfo[s].Notes2.empty());
        EXPECT_EQ(m.SlotInfo[s].Date, 0.0);
    }
}

namespace {
// Every field InitDefaults or SetConfigDefaults writes, set to something else
// first, so that a default the routine forgets to write shows up.
void scramble(DataModel& m) {
    m.ReflScaleMax.fill(-1);
    m.ReflScaleStep.fill(-1);
    m.DisplayMode = ModeChroma;
    m.WavelengthShift = 7;
    // ComPort and ConfigPath must keep these values through SetConfigDefaults, which resets only
    // the configuration.
    m.ComPort = 0;
    m.LineCalibration = {1, 2, 3, 4, 5, 6};
    m.SettleTime = 1;
    for (Rgb& c : m.LineColor) c = {1, 2, 3};
    m.CursorToMinimum = false;
    m.ShowCursor = false;
    m.CursorWave = 380;
    m.ThicknessData = 12.5;
    m.ConfigPath = "other.env";
    // Every name is set to "x" so InitDefaults must rewrite each slot's name.
    for (SlotInfoRecord& i : m.SlotInfo) i.TestNo = "x";
    m.SMinWave = m.SMaxWave = 1;

    ConfigRecord& c = m.Config;
    c.ReflAutoScale = false;
    c.ReflMin = -3;
    c.ReflMax = 55;
    c.ReflInterval = 7;
    c.ReflAutoInterval = false;
    c.WaveFullScale = false;
    c.WaveMin = 500;
    c.WaveMax = 600;
    c.WavePitch = 3;
    c.TextStep = 5;
    c.ShowReference = true;
    c.DiagramXY = false;
    c.Illuminant = IlluminantD65;
    c.Fov2Degree = false;
    c.LabScale = LabScale10;
    c.AverageMin = 450;
    c.AverageMax = 460;
    c.StandardPath = "x.std";
    // AverageCount is the one configuration field SetConfigDefaults leaves, so expectedDefaults
    // copies 7.
    c.AverageCount = 7;
    // SampleTime 20 survives InitDefaults, which writes no configuration.
    c.SampleTime = 20;
    c.ThickEnabled = true;
    c.ThickType = ThickTypeC;
    c.ThickUnit = ThickUnitOptical;
    // Both dispersion records are scrambled alike; their defaults differ only in FixedValue.
    for (DispersionRecord* d : {&c.RefDispersion, &c.FilmDispersion}) {
        d->Kind = 3;
        d->FixedValue = 9;
        d->Schott.fill(9);
        d->SellmeierA.fill(9);
        d->SellmeierB.fill(9);
        d->DispersionPath = "a.ref";
        d->BoardDataPath = "b.csv";
    }
}

// The default column of the configuration record, written out field by field.
ConfigRecord expectedDefaults(int first, int last) {
    // first and last are the edition's start wavelength and start + 400; the wave range and the
    // averaging range follow them.
    ConfigRecord c;
    c.ReflAutoScale = true;
    c.ReflMin = 0.0;
    c.ReflMax = 4.0;
    c.ReflInterval = 1.0;
    c.ReflAutoInterval = true;
    c.WaveFullScale = true;
    c.WaveMin = first;
    c.WaveMax = last;
    c.WavePitch = 100.0;
    c.TextStep = 1;
    c.ShowReference = false;
    c.DiagramXY = true;
    c.Illuminant = IlluminantA;
    c.Fov2Degree = true;
    c.LabScale = LabScale40;
    c.AverageMin = first;
    c.AverageMax = last;
    c.StandardPath = "";
    c.AverageCount = 7; // not a default: left as it was
    c.SampleTime = 3000;
    c.ThickEnabled = false;
    c.ThickType = ThickTypeA;
    c.ThickUnit = ThickUnitPhysical;
    for (DispersionRecord* d : {&c.RefDispersion, &c.FilmDispersion}) {
        d->Kind = 2;
        d->Schott = {2.2702566, -0.0091988101, 0.011609706, -7.6123911e-05, 2.8558727e-05, -1.2566486e-06};
        d->SellmeierA = {1.1515019, 0.118583612, 1.26301359};
        d->SellmeierB = {0.010598413, -0.011822519, 129.617662};
        d->DispersionPath = "";
        d->BoardDataPath = "";
    }
    // The reference record defaults to a fixed value of 4.0, the film record to 1.2.
    c.RefDispersion.FixedValue = 4.0;
    c.FilmDispersion.FixedValue = 1.2;
    return c;
}
} // namespace

TEST(DataModel, InitDefaultsSetsScalarsAndTables) {
    struct Case {
        const Edition* ed;
        std::array<int, 6> lines;
    } cases[] = {{&en380(), {38, 77, 214, 401, 454, 485}}, {&en440(), {138, 325, 378, 409, 469, 0}}};
    // Index 0 of the scale tables is never checked; indices 1 to 13 are.
    const double maxima[14] = {0, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
    const double steps[14] = {0, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20};
    // colours[0] is unused, and slot s must get colours[s].
    const Rgb colours[11] = {{},           {0, 0, 255},   {255, 0, 0},     {10, 155, 155}, {220, 100, 50}, {170, 50, 70},
                             {100, 155, 255}, {0, 255, 0}, {255, 0, 255}, {255, 150, 180}, {70, 70, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ed->startWave);
        DataModel m(*c.ed);
        scramble(m);
        InitDefaultsModel(m);
        EXPECT_EQ(m.DisplayMode, 0);
        EXPECT_EQ(m.WavelengthShift, 4);
        EXPECT_EQ(m.ComPort, 5);
        EXPECT_EQ(m.SettleTime, 380);
        EXPECT_EQ(m.CursorWave, 500);
        EXPECT_TRUE(m.CursorToMinimum);
        EXPECT_TRUE(m.ShowCursor);
        EXPECT_EQ(m.ThicknessData, 0.0);
        EXPECT_EQ(m.ConfigPath, "mira.env");
        EXPECT_EQ(m.LineCalibration, c.lines);
        for (int i = 1; i <= 13; ++i) {
            EXPECT_EQ(m.ReflScaleMax[i], maxima[i]) << i;
            EXPECT_EQ(m.ReflScaleStep[i], steps[i]) << i;
        }
        for (int s = 1; s <= kSlots; ++s) {
            EXPECT_EQ(m.LineColor[s], colours[s]) << s;
            EXPECT_EQ(m.SlotInfo[s].TestNo, "Data " + std::to_string(s));
        }
        // InitDefaults leaves the configuration to the files or to SetConfigDefaults.
        EXPECT_EQ(m.Config.SampleTime, 20);
    }
}

TEST(DataModel, SetConfigDefaultsMatchesTheDefaultColumn) {
    for (const Edition* ed : {&en380(), &en440()}) {
        SCOPED_TRACE(ed->startWave);
        DataModel m(*ed);
        scramble(m);
        m.Standard.Hue = {true, 20, 340};
        m.Standard.RefUse = true;
        m.ChromaStandard = {true, 12};
        SetConfigDefaults(m);
        const ConfigRecord expected = expectedDefaults(ed->startWave, ed->startWave + 400);
        // The dispersion records are compared first, so a mismatch points at the record before the
        // whole configuration is compared.
        EXPECT_EQ(m.Config.RefDispersion, expected.RefDispersion);
        EXPECT_EQ(m.Config.FilmDispersion, expected.FilmDispersion);
        EXPECT_EQ(m.Config, expected);
        EXPECT_EQ(m.Config.ReflMax, 4.0);
        EXPECT_EQ(m.Config.WavePitch, 100.0);
        // The standard is cleared, but the chroma standard line keeps what was set.
        EXPECT_EQ(m.Standard, StandardRecord{});
        EXPECT_EQ(m.ChromaStandard, (StandardLine{true, 12}));
        EXPECT_EQ(m.DisplayMode, 0);
        EXPECT_TRUE(m.CursorToMinimum);
        EXPECT_TRUE(m.ShowCursor);
        // Follows the edition, from 380 to 780 or from 440 to 840.
        EXPECT_EQ(m.SMinWave, ed->startWave);
        EXPECT_EQ(m.SMaxWave, ed->startWave + 400);
        // Only the configuration is reset; the start-up values stay.
        EXPECT_EQ(m.ConfigPath, "other.env");
        EXPECT_EQ(m.ComPort, 0);
    }
}

TEST(DataModel, ClearStandardKeepsTheDiagramLines) {
    DataModel m(en380());
    m.Standard.Hue = {true, 20, 340};
    m.Standard.Cond[3] = {true, 5, 1};
    m.Standard.Wavelength.IsPeak = 1;
    m.Config.StandardPath = "a.std";
    m.ChromaStandard = {true, 12};
    m.HueStandard = {true, 45};
    // Clears the standard record and its path but leaves the diagram's standard lines.
    ClearStandard(m);
    EXPECT_EQ(m.Standard, StandardRecord{});
    EXPECT_TRUE(m.Config.StandardPath.empty());
    EXPECT_EQ(m.ChromaStandard, (StandardLine{true, 12}));
    EXPECT_EQ(m.HueStandard, (StandardLine{true, 45}));
}

TEST(DataModel, The440ModelMovesItsWavelengthDefaults) {
    DataModel m(en440());
    InitDefaultsModel(m);
    SetConfigDefaults(m);
    EXPECT_EQ(m.Config.WaveMin, 440.0);
    EXPECT_EQ(m.Config.WaveMax, 840.0);
    EXPECT_EQ(m.Config.AverageMin, 440);
    EXPECT_EQ(m.Config.AverageMax, 840);
    EXPECT_EQ(m.SMinWave, 440);
    EXPECT_EQ(m.SMaxWave, 840);
    EXPECT_EQ(m.LineCalibration, (std::array<int, 6>{138, 325, 378, 409, 469, 0}));
    // reflIndex counts from the edition's start: 440 gives 0, 840 gives 400, and 439, below the
    // range, gives -1.
    EXPECT_EQ(m.reflIndex(440), 0);
    EXPECT_EQ(m.reflIndex(840), 400);
    EXPECT_EQ(m.reflIndex(439), -1);
}

// One edition's expected constants, looked up by language and start wavelength.
struct EditionCase {
    Language lang;
    int start;
    int lines;
    bool colour;
    const char* range;
    const char* title;
    const char* version;
    const char* codepage;
};

class Editions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(Editions, CarryTheirModelConstants) {
    const EditionCase& c = GetParam();
    const Edition& e = editionFor(c.lang, c.start);
    EXPECT_EQ(e.startWave, c.start);
    // Every edition spans 400 nm past its start.
    EXPECT_EQ(e.endWave(), c.start + 400);
    EXPECT_EQ(e.calibLineCount, c.lines);
    EXPECT_EQ(e.hasColour, c.colour);
    EXPECT_EQ(e.rangeText, c.range);
    EXPECT_EQ(e.startupTitle, c.title);
    EXPECT_EQ(e.versionText, c.version);
    EXPECT_EQ(e.codePage, c.codepage);
    EXPECT_EQ(e.lang, c.lang);
}

// Among the checked fields, language changes only the code page; the start wavelength sets the
// rest.
INSTANTIATE_TEST_SUITE_P(
    All, Editions,
    ::testing::Values(
        EditionCase{Language::English, 380, 6, true, "380-780", "KESTREL MIRA-LX Ver3.21", "MIRA-LX 380-780 Ver 3.21.005", "CP1252"},
        EditionCase{Language::Japanese, 380, 6, true, "380-780", "KESTREL MIRA-LX Ver3.21", "MIRA-LX 380-780 Ver 3.21.005", "CP932"},
        EditionCase{Language::English, 440, 5, false, "440-840", "KESTREL MIRA-LX-440 Ver3.21", "MIRA-LX 440-840 Ver 3.21.004", "CP1252"},
        EditionCase{Language::Japanese, 440, 5, false, "440-840", "KESTREL MIRA-LX-440 Ver3.21", "MIRA-LX 440-840 Ver 3.21.004", "CP932"}));
