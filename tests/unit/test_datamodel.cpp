#include <gtest/gtest.h>

#include "measure/DataModel.h"
#include "measure/Program.h"

using namespace mira;

namespace {
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }
} // namespace

TEST(DataModel, StartsEmptyBeforeAnyMeasurement) {
    DataModel m(en380());
    InitDefaultsModel(m);
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_FALSE(m.SlotMeasured[s]);
        for (double v : m.SlotReflectance[s]) ASSERT_EQ(v, 0.0);
        EXPECT_EQ(m.SlotInfo[s].TestNo, "Data " + std::to_string(s));
        EXPECT_TRUE(m.SlotInfo[s].Notes1.empty());
        EXPECT_EQ(m.SlotInfo[s].Date, 0.0);
    }
}

TEST(DataModel, InitDefaultsSetsScalarsAndTables) {
    DataModel m(en380());
    InitDefaultsModel(m);
    EXPECT_EQ(m.DisplayMode, 0);
    EXPECT_EQ(m.WavelengthShift, 4);
    EXPECT_EQ(m.ComPort, 5);
    EXPECT_EQ(m.SettleTime, 380);
    EXPECT_EQ(m.CursorWave, 500);
    EXPECT_TRUE(m.CursorToMinimum);
    EXPECT_TRUE(m.ShowCursor);
    EXPECT_EQ(m.ConfigPath, "mira.env");
    EXPECT_EQ(m.LineCalibration, (std::array<int, 6>{38, 77, 214, 401, 454, 485}));
    EXPECT_EQ(m.ReflScaleMax[1], 0.01);
    EXPECT_EQ(m.ReflScaleMax[13], 100);
    EXPECT_EQ(m.ReflScaleStep[1], 0.002);
    EXPECT_EQ(m.ReflScaleStep[13], 20);
    EXPECT_EQ(m.LineColor[1], (Rgb{0, 0, 255}));
    EXPECT_EQ(m.LineColor[10], (Rgb{70, 70, 70}));
}

TEST(DataModel, SetConfigDefaultsMatchesTheDefaultColumn) {
    DataModel m(en380());
    m.Config.ReflMax = 55;
    m.Config.WavePitch = 3;
    m.Config.AverageCount = 7;
    m.Config.StandardPath = "x.std";
    m.Standard.Hue.Use = true;
    m.DisplayMode = 4;
    SetConfigDefaults(m);
    const ConfigRecord& c = m.Config;
    EXPECT_EQ(c.ReflMax, 4.0);
    EXPECT_EQ(c.WavePitch, 100.0);
    EXPECT_EQ(c.ReflMin, 0.0);
    EXPECT_EQ(c.ReflInterval, 1.0);
    EXPECT_EQ(c.TextStep, 1);
    EXPECT_TRUE(c.DiagramXY);
    EXPECT_EQ(c.Illuminant, 1);
    EXPECT_TRUE(c.Fov2Degree);
    EXPECT_EQ(c.LabScale, 2);
    EXPECT_EQ(c.AverageMin, 380);
    EXPECT_EQ(c.AverageMax, 780);
    EXPECT_EQ(c.SampleTime, 3000);
    EXPECT_EQ(c.AverageCount, 7) << "the averaging count is not part of the defaults";
    EXPECT_TRUE(c.StandardPath.empty());
    EXPECT_EQ(c.RefDispersion.Kind, 2);
    EXPECT_EQ(c.RefDispersion.FixedValue, 4.0);
    EXPECT_EQ(c.FilmDispersion.FixedValue, 1.2);
    EXPECT_EQ(c.FilmDispersion.Schott[0], 2.2702566);
    EXPECT_EQ(c.FilmDispersion.Schott[5], -1.2566486e-06);
    EXPECT_EQ(c.FilmDispersion.SellmeierA[1], 0.118583612);
    EXPECT_EQ(c.FilmDispersion.SellmeierB[2], 129.617662);
    EXPECT_FALSE(m.Standard.Hue.Use);
    EXPECT_EQ(m.DisplayMode, 0);
    EXPECT_EQ(m.SMinWave, 380);
    EXPECT_EQ(m.SMaxWave, 780);
}

TEST(DataModel, ClearStandardKeepsTheDiagramLines) {
    DataModel m(en380());
    m.Standard.Hue = {true, 20, 340};
    m.Standard.Cond[3] = {true, 5, 1};
    m.Standard.Wavelength.IsPeak = 1;
    m.Config.StandardPath = "a.std";
    m.ChromaStandard = {true, 12};
    m.HueStandard = {true, 45};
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
    EXPECT_EQ(m.reflIndex(440), 0);
    EXPECT_EQ(m.reflIndex(840), 400);
    EXPECT_EQ(m.reflIndex(439), -1);
}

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
    EXPECT_EQ(e.endWave(), c.start + 400);
    EXPECT_EQ(e.calibLineCount, c.lines);
    EXPECT_EQ(e.hasColour, c.colour);
    EXPECT_EQ(e.rangeText, c.range);
    EXPECT_EQ(e.startupTitle, c.title);
    EXPECT_EQ(e.versionText, c.version);
    EXPECT_EQ(e.codePage, c.codepage);
    EXPECT_EQ(e.lang, c.lang);
}

INSTANTIATE_TEST_SUITE_P(
    All, Editions,
    ::testing::Values(
        EditionCase{Language::English, 380, 6, true, "380-780", "KESTREL MIRA-LX Ver3.21", "MIRA-LX 380-780 Ver 3.21.005", "CP1252"},
        EditionCase{Language::Japanese, 380, 6, true, "380-780", "KESTREL MIRA-LX Ver3.21", "MIRA-LX 380-780 Ver 3.21.005", "CP932"},
        EditionCase{Language::English, 440, 5, false, "440-840", "KESTREL MIRA-LX-440 Ver3.21", "MIRA-LX 440-840 Ver 3.21.004", "CP1252"},
        EditionCase{Language::Japanese, 440, 5, false, "440-840", "KESTREL MIRA-LX-440 Ver3.21", "MIRA-LX 440-840 Ver 3.21.004", "CP932"}));
