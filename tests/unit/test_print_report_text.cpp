// The text of the printed report: header, slot blocks with their tables,
// the light table, and which of the print dialog's choices are open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/print/PrintReport.h"
#include "display/print/ReportText.h"
#include "support/TextLines.h"

using namespace mira;
using mira::test::CrLfLines;

namespace {

// Slot s reads s + (w - start) / 100 at wavelength w; the sample light at
// index i is i + 0.5.
struct Fixture {
    DataModel m;
    explicit Fixture(Language lang = Language::English, int start = 380) : m(editionFor(lang, start)) {
        InitDefaultsModel(m);
        SetConfigDefaults(m);
        for (int s = 1; s <= kSlots; ++s)
            for (int i = 0; i < kReflPoints; ++i) m.SlotReflectance[s][size_t(i)] = s + i / 100.0;
        for (int i = 0; i < kLightPoints; ++i) m.Light.Sample[size_t(i)] = i + 0.5;
        m.SlotInfo[3].TestNo = "Lens-3";
        ColorRecord& c = m.SlotColor[3];
        c.AverageRefl = 4.25;
        c.LuminousRefl = 3.1416;
        c.x = 0.31234;
        c.y = 0.3;
        c.AStar = -1.5;
        c.BStar = 2.0005;
        c.LStar = 20.5;
        c.Chroma = 2.5;
        c.Hue = 126.87;
        m.SlotThickness[3] = 123.45;
    }
};

// The table rows of a block (the lines after its colour values and thickness).
std::vector<std::string> tableRows(const DataModel& m, int slot, bool step10) {
    auto all = CrLfLines(SlotText(m, slot, step10));
    const size_t skip = m.Config.ThickEnabled ? 3 : 2;
    return {all.begin() + long(std::min(skip, all.size())), all.end()};
}

// The wavelengths a table row names, in order.
std::vector<int> rowWaves(const std::string& row) {
    std::vector<int> out;
    size_t at = 0;
    while ((at = row.find(": ", at)) != std::string::npos) {
        size_t b = at;
        while (b > 0 && row[b - 1] != ' ') --b;
        out.push_back(std::stoi(row.substr(b, at - b)));
        at += 2;
    }
    return out;
}

} // namespace

TEST(ReportText, HeaderInBothLanguages) {
    EXPECT_EQ(ReportHeaderText(editionFor(Language::English, 380), "Film A", "Sato", "2024/05/01"),
              "\tMIRA-LX\tTITLE:Film A\tPERSON:Sato \t2024/05/01\r\n\r\n");
    EXPECT_EQ(ReportHeaderText(editionFor(Language::Japanese, 440), "膜A", "佐藤", "2024/05/01"),
              "\tMIRA-LX\tﾀｲﾄﾙ:膜A\t測定者:佐藤 \t2024/05/01\r\n\r\n");
}

TEST(ReportText, SlotBlockValuesFollowDiagramThicknessAndEdition) {
    struct Case {
        Language lang;
        int start;
        bool xy, thick;
        std::vector<std::string> head;
    };
    const Case cases[] = {
        {Language::English, 380, true, false,
         {"\tData 3",
          "\tLens-3:  Average reflectance:4.250  Luminous reflectance:3.142  x:0.312 y:0.300 Y:3.142 Chroma:2.500 "
          "Hue:126.870"}},
        {Language::English, 380, false, true,
         {"\tData 3",
          "\tLens-3:  Average reflectance:4.250  Luminous reflectance:3.142  a*:-1.500 b*:2.001 L*:20.500 "
          "Chroma:2.500 Hue:126.870",
          "\tFilm Thickness:123.5"}},
        {Language::Japanese, 380, true, true,
         {"\tData 3", "\tLens-3:  平均反射率:4.250  視感反射率:3.142  x:0.312 y:0.300 Y:3.142 クロマ:2.500 色相角:126.870",
          "\t膜厚:123.5"}},
        {Language::English, 440, true, false, {"\tData 3", "\tLens-3:  Average reflectance:4.250  "}},
        {Language::Japanese, 440, false, true, {"\tData 3", "\tLens-3:  平均反射率:4.250  ", "\t膜厚:123.5"}},
    };
    for (const Case& c : cases) {
        Fixture f(c.lang, c.start);
        f.m.Config.DiagramXY = c.xy;
        f.m.Config.ThickEnabled = c.thick;
        const auto got = CrLfLines(SlotText(f.m, 3, false));
        ASSERT_GE(got.size(), c.head.size());
        for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(got[i], c.head[i]) << c.start << " line " << i;
        EXPECT_EQ(got.size(), c.head.size() + 41) << "41 rows of 1 nm follow";
    }
}

TEST(ReportText, OneNanometreTableOverTheDisplayedRange) {
    Fixture f;
    const auto rows = tableRows(f.m, 3, false);
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(rows[0],
              "\t 380: 3.000   421: 3.410    462: 3.820    503: 4.230    544: 4.640    585: 5.050    626: 5.460  "
              "  667: 5.870    708: 6.280    749: 6.690   ");
    EXPECT_EQ(rowWaves(rows[40]), (std::vector<int>{420, 461, 502, 543, 584, 625, 666, 707, 748}));
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rowWaves(rows[r]).front(), 380 + int(r));
}

TEST(ReportText, TenNanometreTable) {
    Fixture f;
    const auto rows = tableRows(f.m, 3, true);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rowWaves(rows[0]), (std::vector<int>{380, 430, 480, 530, 580, 630, 680, 730, 780}));
    EXPECT_EQ(rowWaves(rows[4]), (std::vector<int>{420, 470, 520, 570, 620, 670, 720, 770}));
    EXPECT_EQ(rows[4].substr(0, 26), "\t 420: 3.400   470: 3.900 ");
}

// A range near the spectrum's end: rows stop at its last wavelength instead
// of reading past it; a first entry above WaveMax but inside the spectrum is
// still written.
TEST(ReportText, TableNeverReadsPastTheSpectrum) {
    struct Case {
        int start;
        double wmin, wmax;
        bool step10;
        int firstRow, lastRow;
        std::vector<int> firstRowWaves;
    };
    const Case cases[] = {
        {380, 760, 780, false, 760, 780, {760}},
        {380, 760, 780, true, 760, 780, {760}},
        {380, 745, 780, false, 745, 780, {745}},
        {380, 700, 780, true, 700, 740, {700, 750}},
        {380, 380, 900, true, 380, 420, {380, 430, 480, 530, 580, 630, 680, 730, 780}}, // a damaged WaveMax
        {440, 820, 840, false, 820, 840, {820}},
        {440, 440, 840, false, 440, 480, {440, 481, 522, 563, 604, 645, 686, 727, 768, 809}},
    };
    for (const Case& c : cases) {
        Fixture f(Language::English, c.start);
        f.m.Config.WaveMin = c.wmin;
        f.m.Config.WaveMax = c.wmax;
        const auto rows = tableRows(f.m, 3, c.step10);
        ASSERT_FALSE(rows.empty()) << c.wmin;
        EXPECT_EQ(rowWaves(rows.front()), c.firstRowWaves) << c.start << " " << c.wmin;
        EXPECT_EQ(rowWaves(rows.front()).front(), c.firstRow);
        EXPECT_EQ(rowWaves(rows.back()).front(), c.lastRow) << c.start << " " << c.wmin;
        const int end = c.start + 400;
        for (const auto& r : rows)
            for (int w : rowWaves(r)) EXPECT_LE(w, end);
    }
    // The last wavelength reads the spectrum's last value.
    Fixture f(Language::English, 440);
    f.m.Config.WaveMin = 820;
    f.m.Config.WaveMax = 840;
    EXPECT_EQ(tableRows(f.m, 3, false).back(), "\t 840: 7.000  ");
}

TEST(ReportText, LightTable) {
    Fixture f;
    auto rows = CrLfLines(PrintLightTableText(f.m));
    ASSERT_EQ(rows.size(), 51u);
    // Read 4 nm higher (WavelengthShift 4): 380 nm is index 4.
    EXPECT_EQ(rows[0],
              "\t 380 4.50   431 55.50    482 106.50    533 157.50    584 208.50    635 259.50    686 310.50    "
              "737 361.50   ");
    EXPECT_EQ(rows[50].substr(0, 12), "\t 430 54.50 ");

    // Near the end the rows stop where the light spectrum ends (788 nm, read 4 nm higher).
    f.m.Config.WaveMin = 760;
    rows = CrLfLines(PrintLightTableText(f.m));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows.back(), "\t 784 408.50  ");

    // A shift from an edited calibration file: a row stops before the first
    // wavelength read past the spectrum's end (776 nm reads 788 nm) ...
    f.m.Config.WaveMin = 380;
    f.m.WavelengthShift = 12;
    rows = CrLfLines(PrintLightTableText(f.m));
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_TRUE(rows[39].ends_with(" 725 357.50    776 408.50   ")) << rows[39];
    EXPECT_TRUE(rows[40].ends_with(" 675 307.50    726 358.50   ")) << rows[40];
    // ... and a wavelength read in front of its start shows no value.
    f.m.WavelengthShift = -3;
    rows = CrLfLines(PrintLightTableText(f.m));
    ASSERT_EQ(rows.size(), 51u);
    const std::string noValue(7, ' ');
    EXPECT_TRUE(rows[0].starts_with("\t 380 " + noValue + "   431 48.50   ")) << rows[0];
    EXPECT_TRUE(rows[2].starts_with("\t 382 " + noValue + "   433 50.50   ")) << rows[2];
    EXPECT_TRUE(rows[3].starts_with("\t 383 0.50   434 51.50   ")) << rows[3];
}

TEST(PrintDialogRules, ChoicesOpenOutsideTheLightViewsAndStepOnlyWithText) {
    struct Case {
        DisplayModeValue mode;
        bool graphOnly;
        PrintDialogEnabling want;
    };
    const Case cases[] = {
        {ModeReflGraph, false, {true, true}},   {ModeReflGraph, true, {true, false}},
        {ModeReflText, false, {true, true}},    {ModeIndexGraph, true, {true, false}},
        {ModeLightGraph, false, {false, false}}, {ModeLightText, true, {false, false}},
        {ModeChroma, false, {true, true}},      {ModeReciprocal, true, {true, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintDialogEnables(c.mode, c.graphOnly), c.want) << c.mode;
}
