/*
 * Tests how the program reads and writes its configuration file (.env), its startup file
 * (mira.int) and its wavelength calibration file (mira.cal), and the menu commands that open, save
 * and save-as a configuration. Each test builds a Fixture, a Program in its start-up state, or a
 * CommandFixture that adds a scripted file dialog and a recording instrument link. It writes input
 * with spit, often an edited copy of the hand-made fixture built through LinesAsRead and JoinCrLf.
 * It then checks the model fields, the messages the scripted box recorded, and that a failed load
 * leaves the model as it was.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "display/GraphScale.h"
#include "instrument/Calibration.h"
#include "measure/Bunsan.h"
#include "measure/Program.h"
#include "startup/Startup.h"
#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "settings/ConfigFiles.h"
#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/CodePagePaths.h"
#include "support/Editions.h"
#include "support/RecordingLink.h"
#include "support/RecordingView.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"

using namespace mira;
namespace fs = std::filesystem;
using namespace mira::test;

namespace {

// A program as start-up leaves it before any file is read, in a temporary start folder.
struct Fixture {
    // The program under test; declared first so it is built before the view that takes it in its
    // initialiser, since members are initialised in declaration order.
    Program p;
    // Records every message box the program shows and plays back scripted answers; tests compare
    // its shown list for text, dlgtype and title.
    test::ScriptedMsgBox box;
    TempDir dir;
    test::RecordingView view{p};
    // The message backend is attached before the defaults are set, so any message raised while
    // setting up is recorded. AverageCount is then forced to 1 so every test starts from that
    // value whatever the defaults hold.
    explicit Fixture(const Edition& ed) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.Config.AverageCount = 1;
        // Pointing StartDir at the temporary folder makes the startup and calibration files
        // resolve there, which is why tests write f.path("mira.int") and f.path("mira.cal") and
        // call the loaders without a path.
        p.m.StartDir = dir.path.string();
    }
    // Joins a file name onto the temporary start folder; the result is passed to the loaders and
    // to spit and slurp alike.
    std::string path(const std::string& name) const { return dir / name; }
};

const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& ja380() { return editionFor(Language::Japanese, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

} // namespace

// ---------------------------------------------------------------------------
// Layouts

TEST(ConfigFiles, DefaultsWriteTheDefaultLayoutInEveryEdition) {
    // The layout is picked per edition by its start wavelength alone: 440 gets the 440 reference
    // files, every other edition the 380 ones, whatever its language.
    for (const Edition* ed : kEditions) {
        Fixture f(*ed);
        const bool m440 = ed->startWave == 440;
        ASSERT_TRUE(SaveConfigFile(f.p, f.path("mira.env")));
        ASSERT_TRUE(SaveStartupFile(f.p));
        const std::string env = slurp(f.path("mira.env"));
        const std::string ini = slurp(f.path("mira.int"));
        EXPECT_EQ(env, slurp(data(m440 ? "default-440.env" : "default-380.env"))) << ed->rangeText;
        EXPECT_EQ(ini, slurp(data(m440 ? "default-440.int" : "default-380.int"))) << ed->rangeText;
        // The configuration has 57 lines in both models. The startup file has 9 lines for 440 and
        // 10 otherwise: header, path, port, five or six pixels and the settle time (compare the
        // 440 file written in NarrowModelKeepsFivePixels).
        EXPECT_EQ(LinesAsRead(env).size(), 57u);
        EXPECT_EQ(LinesAsRead(ini).size(), m440 ? 9u : 10u);
        // Saving the defaults must raise no message at all.
        EXPECT_TRUE(f.box.shown.empty());
    }
}

// Each fixture is loaded and saved again in the current locale, then under a locale whose decimal
// mark is a comma. This shows that numbers are neither parsed nor printed through the C locale.
TEST(ConfigFiles, RoundTripsByteForByteInAnyLocale) {
    const struct {
        const Edition* ed;
        const char* fixture;
        // The expected path is compared in UTF-8 even for the code page 932 fixture, so the loader
        // must convert from the edition's code page.
        const char* filmPath; // UTF-8 after reading
    } cases[] = {
        {&en380(), "handmade/mira.env", "/data/film index, 2.ind"},
        {&ja380(), "custom-cp932.env", "/データ/膜 ｲﾝﾃﾞｯｸｽ.ind"},
    };
    for (bool comma : {false, true}) {
        CommaLocale loc;
        // The first pass switches back to the locale in force before CommaLocale, so only the
        // second pass runs under the comma locale. GTEST_SKIP returns from the whole test, so a
        // missing locale ends it after the first pass has already run.
        if (!comma) std::setlocale(LC_ALL, loc.old.c_str());
        else if (!loc.ok) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        for (const auto& c : cases) {
            Fixture f(*c.ed);
            const std::string original = slurp(data(c.fixture));
            spit(f.path("in.env"), original);
            ASSERT_TRUE(LoadConfigFile(f.p, f.path("in.env"))) << c.fixture;
            const ConfigRecord& k = f.p.m.Config;
            EXPECT_EQ(k.FilmDispersion.DispersionPath, c.filmPath);
            EXPECT_EQ(k.FilmDispersion.BoardDataPath, "/data/board.csv");
            EXPECT_EQ(f.p.m.DisplayMode, 1);
            // Under a comma locale a C-library reader would stop at the point and give 10; exact
            // equality with 10.5 catches that.
            EXPECT_EQ(k.ReflMin, 10.5);
            EXPECT_EQ(k.RefDispersion.Schott[3], -8.1e-05);
            EXPECT_EQ(k.RefDispersion.SellmeierB[2], 130.5);
            EXPECT_EQ(k.AverageMin, 450);
            EXPECT_EQ(k.AverageCount, 1);
            EXPECT_FALSE(f.p.m.CursorToMinimum);
            // LoadConfigFile does not store the path it read from, so ConfigPath keeps the
            // start-up value.
            EXPECT_EQ(f.p.m.ConfigPath, "mira.env"); // the caller decides the path
            ASSERT_TRUE(SaveConfigFile(f.p, f.path("out.env")));
            // Byte-for-byte equality means number forms, CR LF line ends and code page conversion
            // must all reproduce the fixture exactly.
            EXPECT_EQ(slurp(f.path("out.env")), original) << c.fixture << (comma ? " (de_DE)" : "");
        }
    }
}

TEST(ConfigFiles, JapaneseEditionWritesCodePage932) {
    Fixture f(ja380());
    f.p.m.Config.StandardPath = "/規格/ｽﾀﾝﾀﾞｰﾄﾞ.std";
    ASSERT_TRUE(SaveConfigFile(f.p, f.path("ja.env")));
    const auto ls = LinesAsRead(slurp(f.path("ja.env")));
    ASSERT_EQ(ls.size(), 57u);
    EXPECT_EQ(ls[19], "/\x8B\x4B\x8A\x69/\xBD\xC0\xDD\xC0\xDE\xB0\xC4\xDE.std");
}

TEST(ConfigFiles, LargestValuesSaveAndLoadAgain) {
    // Their print form ("1.79769313486232E+308") lies just above the largest double.
    Fixture f(en380());
    f.p.m.Config.FilmDispersion.FixedValue = std::numeric_limits<double>::max();
    f.p.m.Config.RefDispersion.Schott[5] = -std::numeric_limits<double>::max();
    ASSERT_TRUE(SaveConfigFile(f.p, f.path("big.env")));
    // A second, fresh fixture reads the file, so nothing left in f's model can mask a value the
    // loader failed to take back.
    Fixture r(en380());
    ASSERT_TRUE(LoadConfigFile(r.p, f.path("big.env")));
    // The reader must map the over-large print form back onto the largest double without reporting
    // an overflow or yielding infinity.
    EXPECT_TRUE(r.box.shown.empty());
    EXPECT_EQ(r.p.m.Config.FilmDispersion.FixedValue, std::numeric_limits<double>::max());
    EXPECT_EQ(r.p.m.Config.RefDispersion.Schott[5], -std::numeric_limits<double>::max());
}

TEST(ConfigFiles, FullScaleKeepsTheRememberedRange) {
    Fixture f(en380());
    auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
    ls[3] = "#TRUE#"; // WaveFullScale
    spit(f.path("full.env"), JoinCrLf(ls));
    ASSERT_TRUE(LoadConfigFile(f.p, f.path("full.env")));
    EXPECT_EQ(f.p.m.SMinWave, 400);
    EXPECT_EQ(f.p.m.SMaxWave, 700);
    EXPECT_EQ(f.p.m.Config.WaveMin, 380);
    EXPECT_EQ(f.p.m.Config.WaveMax, 780);
    ASSERT_TRUE(SaveConfigFile(f.p, f.path("again.env")));
    const auto back = LinesAsRead(slurp(f.path("again.env")));
    EXPECT_EQ(back[4], " 400 ");
    EXPECT_EQ(back[5], " 700 ");
    EXPECT_EQ(f.p.m.Config.WaveMin, 380);

    // The graph dialog stores an emptied range under full scale; such a file still loads.
    ls[4] = " 0 ";
    spit(f.path("zero.env"), JoinCrLf(ls));
    ASSERT_TRUE(LoadConfigFile(f.p, f.path("zero.env")));
    EXPECT_EQ(f.p.m.SMinWave, 0);
    EXPECT_EQ(f.p.m.Config.WaveMin, 380);
}

TEST(ConfigFiles, OldLayoutLoadsWithItsFieldOrder) {
    Fixture f(en380());
    // Fields the old layout does not hold are first set away from their defaults, to show that
    // loading an old file resets them to defaults rather than keeping earlier values.
    f.p.m.DisplayMode = ModeLightText;
    f.p.m.CursorToMinimum = false;
    f.p.m.Config.StandardPath = "/x.std";
    f.p.m.Config.FilmDispersion.SellmeierA = {9, 9, 9};
    // data() returns a path; string() turns it into the loader's argument.
    ASSERT_TRUE(LoadConfigFile(f.p, data("old-v210.env").string()));
    const ConfigRecord& k = f.p.m.Config;
    EXPECT_FALSE(k.ReflAutoScale);
    EXPECT_EQ(k.ReflMin, 5);
    EXPECT_EQ(k.ReflMax, 50);
    EXPECT_EQ(k.ReflInterval, 5);
    EXPECT_FALSE(k.WaveFullScale);
    EXPECT_TRUE(k.ReflAutoInterval);
    EXPECT_EQ(k.WaveMin, 420);
    EXPECT_EQ(k.WaveMax, 720);
    EXPECT_EQ(f.p.m.SMinWave, 420);
    EXPECT_EQ(k.WavePitch, 50);
    EXPECT_EQ(k.TextStep, 2);
    EXPECT_TRUE(k.ShowReference);
    EXPECT_FALSE(k.DiagramXY);
    EXPECT_EQ(k.Illuminant, 3);
    EXPECT_FALSE(k.Fov2Degree);
    EXPECT_EQ(k.LabScale, 0);
    EXPECT_EQ(k.SampleTime, 2000);
    EXPECT_EQ(k.RefDispersion.Kind, 1);
    EXPECT_EQ(k.RefDispersion.FixedValue, 3.5);
    EXPECT_EQ(k.RefDispersion.Schott[5], -1.1e-06);
    EXPECT_EQ(k.RefDispersion.DispersionPath, "/old/ref, 1.ref");
    EXPECT_TRUE(k.ThickEnabled);
    EXPECT_EQ(k.ThickType, 2);
    EXPECT_EQ(k.ThickUnit, 1);
    EXPECT_EQ(k.FilmDispersion.Kind, 0);
    EXPECT_EQ(k.FilmDispersion.FixedValue, 1.38);
    EXPECT_EQ(k.FilmDispersion.Schott[0], 2);
    EXPECT_EQ(k.FilmDispersion.DispersionPath, "/old/film.ind");
    EXPECT_EQ(k.FilmDispersion.BoardDataPath, "/old/board.csv");
    // What the old layout does not hold.
    EXPECT_EQ(f.p.m.DisplayMode, 0);
    EXPECT_TRUE(f.p.m.CursorToMinimum);
    EXPECT_TRUE(f.p.m.ShowCursor);
    EXPECT_EQ(k.StandardPath, "");
    EXPECT_EQ(k.FilmDispersion.SellmeierA, DefaultDispersion(0).SellmeierA);
    EXPECT_EQ(k.RefDispersion.SellmeierB, DefaultDispersion(0).SellmeierB);
    EXPECT_EQ(k.AverageMin, 380);
    EXPECT_EQ(k.AverageMax, 780);
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(ConfigFiles, VersionThresholdsChooseLayoutAndBand) {
    const auto current = LinesAsRead(slurp(data("handmade/mira.env")));
    const auto old = LinesAsRead(slurp(data("old-v210.env")));
    const struct {
        const char* version;
        bool oldBody;
        bool loads;
        int averageMin; // 450 when lines 56/57 are read
    } cases[] = {
        {"3.21", false, true, 450}, {"3.5", false, true, 450},  {"3.20", false, true, 380},
        {"3.2", false, true, 380},  {"2.99", false, true, 380}, {"2.98", true, true, 380},
        {"1", true, true, 380},     {"2.5", true, true, 380},   {"2.99", true, false, 0},
        {"2.98", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.oldBody ? " old body" : " current body"));
        Fixture f(en380());
        // A copy is taken so each case edits its own lines and leaves the two base files for the
        // next case.
        auto ls = c.oldBody ? old : current;
        ls[0] = std::string("MIRA-LX 380-780 Ver ") + c.version + " Environment File";
        spit(f.path("v.env"), JoinCrLf(ls));
        const ConfigRecord before = f.p.m.Config;
        EXPECT_EQ(LoadConfigFile(f.p, f.path("v.env")), c.loads);
        if (c.loads) {
            EXPECT_EQ(f.p.m.Config.AverageMin, c.averageMin);
            // SampleTime tells which body was read: 2000 comes from the old fixture and 1500 from
            // the current one.
            EXPECT_EQ(f.p.m.Config.SampleTime, c.oldBody ? 2000 : 1500);
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            // A body that does not match its version fails like a read error, not a version error.
            // The whole record must stay unchanged and exactly one message must be shown.
            EXPECT_EQ(f.p.m.Config, before);
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_NE(f.box.shown[0].text.find("An error occurred while loading the configuration file( "),
                      std::string::npos);
        }
    }
}

// Any header other than the edition's own environment header, whether older version, other model's
// range or other file kind, fails before the body is read. The message quotes the header exactly
// as found.
TEST(ConfigFiles, HeadersOfOtherKindsOrModelsGiveTheVersionMessage) {
    const struct {
        const Edition* ed;
        const char* header;
    } cases[] = {
        {&en380(), "MIRA-LX 380-780 Ver 0.9 Environment File"},
        {&en380(), "MIRA-LX 440-840 Ver 3.21 Environment File"},
        {&en380(), "MIRA-LX 380-780 Ver 3.21 Data File"},
        {&en440(), "MIRA-LX 380-780 Ver 3.21 Environment File"},
    };
    for (const auto& c : cases) {
        Fixture f(*c.ed);
        auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
        ls[0] = c.header;
        spit(f.path("h.env"), JoinCrLf(ls));
        const ConfigRecord before = f.p.m.Config;
        EXPECT_FALSE(LoadConfigFile(f.p, f.path("h.env")));
        EXPECT_EQ(f.p.m.Config, before);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "Configuration file version error\r\rConfiguration filename:" + f.path("h.env") +
                                           "\r\rConf file versin:" + c.header +
                                           "\r\rThe configuration file is set to default");
        // Type 16 is the box style the read errors use here; the calibration file's read errors
        // use 0 and its warning uses 48.
        EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
    }
}

TEST(ConfigFiles, ValuesOutsideTheirTablesAreRefused) {
    const struct {
        const Edition* ed;
        // The numbers are the file's lines counted from 1; the loop writes at line - 1 in the
        // vector.
        int line; // 1-based line of the current layout
        const char* text;
        int err;
    } cases[] = {
        {&en380(), 2, " 7 ", ErrBadValue},      {&en380(), 2, "-1 ", ErrBadValue},
        {&en440(), 2, " 5 ", ErrBadValue},      // no chromaticity view in that model
        {&en380(), 13, " 0 ", ErrBadValue},     {&en380(), 13, "-5 ", ErrBadValue},
        {&en380(), 12, " 0 ", ErrBadValue},     {&en380(), 12, "-1 ", ErrBadValue},
        {&en380(), 7, " 0 ", ErrBadValue},      {&en380(), 7, "-50 ", ErrBadValue},
        {&en380(), 5, " 300 ", ErrBadValue},    {&en380(), 6, " 900 ", ErrBadValue},
        {&en440(), 5, " 400 ", ErrBadValue},    {&en380(), 5, " 40000 ", ErrOverflow},
        {&en380(), 9, " 10.5 ", ErrBadValue},   {&en380(), 10, " 80 ", ErrBadValue},
        {&en380(), 9, " nan ", ErrTypeMismatch},
        {&en380(), 56, " 379 ", ErrBadValue},   {&en380(), 57, " 781 ", ErrBadValue},
        {&en440(), 56, " 439 ", ErrBadValue},   {&en380(), 15, " 5 ", ErrBadValue},
        {&en380(), 15, " 0 ", ErrBadValue},     {&en380(), 17, " 3 ", ErrBadValue},
        {&en380(), 21, " 4 ", ErrBadValue},     {&en380(), 40, " 5 ", ErrBadValue},
        {&en380(), 38, " 3 ", ErrBadValue},     {&en380(), 39, " 2 ", ErrBadValue},
        {&en380(), 13, " 70000 ", ErrOverflow}, {&en380(), 3, " maybe ", ErrTypeMismatch},
        {&en380(), 22, " 4,5 ", ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " = '" + c.text + "' in " + c.ed->rangeText);
        Fixture f(*c.ed);
        auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
        // The header is replaced with the tested edition's own, so the 440 cases pass the header
        // check and reach the edited line.
        ls[0] = EnvironmentHeader(*c.ed);
        if (c.ed->startWave == 440) { // keep the rest of the file inside that model's range
            ls[4] = " 450 ";
            ls[5] = " 800 ";
            ls[55] = " 450 ";
            ls[56] = " 800 ";
        }
        ls[c.line - 1] = c.text;
        spit(f.path("bad.env"), JoinCrLf(ls));
        // CurrentConfig captures DisplayMode and SMinWave besides the record, since both come from
        // the file and must stay unchanged on failure.
        const ConfigContents before = CurrentConfig(f.p.m);
        EXPECT_FALSE(LoadConfigFile(f.p, f.path("bad.env")));
        EXPECT_EQ(f.p.m.Config, before.Config);
        EXPECT_EQ(f.p.m.DisplayMode, before.DisplayMode);
        EXPECT_EQ(f.p.m.SMinWave, before.SMinWave);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the configuration file(" + NumberText(c.err) +
                                           ")\r\rConfiguration filename:" + f.path("bad.env") +
                                           "\r\rThe configuration file is set to default");
    }
}

// These values lie outside what the graph dialog accepts but are harmless to draw. The loader
// takes them as written, and saving gives the edited file back unchanged, so nothing is clamped on
// the way.
TEST(ConfigFiles, ValuesTheGraphDialogWouldRefuseStillLoadWhenHarmless) {
    const struct {
        int line;
        const char* text;
    } cases[] = {
        {13, " 150 "},  // text step above the dialog's 100
        {9, " 120 "},   // fixed axis above 100 %
        {10, "-5 "},    // fixed axis below 0 %
        {12, " 200 "},  // interval wider than the axis
        {7, " 2 "},     // pitch below the dialog's 5 nm
        {5, " 500 "},   // 500..700, narrower than the dialog's 20 nm
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " = '" + c.text + "'");
        Fixture f(en380());
        auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
        ls[c.line - 1] = c.text;
        spit(f.path("odd.env"), JoinCrLf(ls));
        ASSERT_TRUE(LoadConfigFile(f.p, f.path("odd.env")));
        EXPECT_TRUE(f.box.shown.empty());
        ASSERT_TRUE(SaveConfigFile(f.p, f.path("again.env")));
        EXPECT_EQ(slurp(f.path("again.env")), JoinCrLf(ls));
    }
}

TEST(ConfigFiles, WhatTheReaderTakesAndTheProgramComputesSavesAndReadsBack) {
    // Each case edits the hand-made file (fixed axis 10.5..60, interval 5 of
    // its own, range 400..700); an accepted one is redrawn (the reflectance
    // graph stores its interval), saved, and must read back to the same file.
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> lines; // 1-based line, text
        int err;                                        // 0: accepted
        // The redraw's automatic interval is the span divided by 5. The fixture's 60..10.5 gives
        // 49.5 / 5 = 9.9, 5E+07..0 gives 1e7, and .004..0 gives 0.0008, even where that lies
        // outside the 0.001..1e6 band an interval of the operator's own must keep.
        double interval = 0;                            // the interval the redraw stores, when it computes one
    } cases[] = {
        // 15 digits round the largest double past itself; the reader takes that text back as the largest double.
        {"the largest double", {{22, " 1.7976931348623157E+308 "}}, 0},
        {"the largest 15-digit value", {{22, " 1.79769313486231E+308 "}}, 0},
        {"the lowest double", {{41, "-1.7976931348623157E+308 "}}, 0},
        {"automatic interval over a span above 5e6", {{11, "#TRUE#"}, {9, " 5E+07 "}, {10, " 0 "}, {12, " 1 "}}, 0,
         1e7},
        {"automatic interval over a span below 0.005", {{11, "#TRUE#"}, {9, " .004 "}, {10, " 0 "}}, 0, 0.0008},
        {"automatic interval stored as the redraw left it", {{11, "#TRUE#"}, {12, " 3E+07 "}}, 0, 49.5 / 5},
        {"an interval of the operator's own outside 0.001..1e6", {{12, " 3E+07 "}}, ErrBadValue},
        {"a span that overflows", {{11, "#TRUE#"}, {9, " 1E+308 "}, {10, "-1E+308 "}}, ErrBadValue},
        {"a span that overflows under automatic scale", {{8, "#TRUE#"}, {9, " 1E+308 "}, {10, "-1E+308 "}},
         ErrBadValue},
        {"a range that rounds to one wavelength", {{5, " 399.5 "}, {6, " 400.5 "}}, ErrBadValue},
        {"a range that rounds to two wavelengths", {{5, " 399.6 "}, {6, " 400.6 "}}, 0},
        {"an axis that is one value at 15 digits", {{9, " 1.0000000000000002 "}, {10, " 1 "}}, ErrBadValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(en380());
        auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
        for (const auto& [line, text] : c.lines) ls[line - 1] = text;
        spit(f.path("case.env"), JoinCrLf(ls));
        const ConfigRecord before = f.p.m.Config;
        if (c.err != 0) {
            EXPECT_FALSE(LoadConfigFile(f.p, f.path("case.env")));
            EXPECT_EQ(f.p.m.Config, before);
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_NE(f.box.shown[0].text.find("configuration file(" + NumberText(c.err) + ")"), std::string::npos)
                << f.box.shown[0].text;
            continue;
        }
        ASSERT_TRUE(LoadConfigFile(f.p, f.path("case.env"))) << (f.box.shown.empty() ? "" : f.box.shown[0].text);
        // Stands in for the redraw of the reflectance graph, which stores its computed interval in
        // the record before the save.
        StoreAutomaticAxis(f.p.m, ModeReflGraph);
        if (c.interval != 0) {
            EXPECT_DOUBLE_EQ(f.p.m.Config.ReflInterval, c.interval);
        }
        ASSERT_TRUE(SaveConfigFile(f.p, f.path("saved.env")));
        Fixture g(en380());
        ASSERT_TRUE(LoadConfigFile(g.p, f.path("saved.env"))) << (g.box.shown.empty() ? "" : g.box.shown[0].text);
        // ConfigFileText gives the text the saver would write, so equality shows the saved file
        // reads back to the same file, not just to close values.
        EXPECT_EQ(ConfigFileText(en380(), CurrentConfig(g.p.m)), ConfigFileText(en380(), CurrentConfig(f.p.m)));
        EXPECT_EQ(g.p.m.Config.ReflInterval, f.p.m.Config.ReflInterval);
        EXPECT_EQ(g.p.m.SMinWave, f.p.m.SMinWave);
        EXPECT_EQ(g.p.m.SMaxWave, f.p.m.SMaxWave);
    }
}

TEST(ConfigFiles, ReadFailuresChangeNothing) {
    Fixture f(en380());
    auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
    // Thirty lines stop well before the 57 the current layout needs, so reading runs past the end.
    const std::vector<std::string> truncated(ls.begin(), ls.begin() + 30);
    spit(f.path("short.env"), JoinCrLf(truncated));
    spit(f.path("empty.env"), "");
    // The startup file is offered as a configuration; its header is the same environment header,
    // so only its body can fail.
    spit(f.path("startup.int"), slurp(data("handmade/mira.int")));
    std::vector<std::string> blank = ls;
    blank[9] = ""; // ReflMin of a fixed axis: 0 would be a height the operator never set
    spit(f.path("blank.env"), JoinCrLf(blank));
    const struct {
        std::string path;
        int err;
    } cases[] = {
        {f.path("blank.env"), ErrTypeMismatch}, // an empty item is no number
        {f.path("short.env"), ErrInputPastEnd},
        {f.path("empty.env"), ErrInputPastEnd},
        {f.path("missing.env"), ErrFileNotFound},
        {f.dir.path.string(), ErrPathFileAccess},
        // The startup file passes the header check and fails on line 2, a path read as an Integer.
        {f.path("startup.int"), ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        // One fixture serves every case, so each failure must leave the state the last one left.
        // The box is cleared so each case sees only its own message.
        f.box.shown.clear();
        const ConfigContents before = CurrentConfig(f.p.m);
        EXPECT_FALSE(LoadConfigFile(f.p, c.path)) << c.path;
        EXPECT_EQ(f.p.m.Config, before.Config);
        EXPECT_EQ(f.p.m.DisplayMode, before.DisplayMode);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the configuration file(" + NumberText(c.err) +
                                           ")\r\rConfiguration filename:" + c.path +
                                           "\r\rThe configuration file is set to default");
    }
}

TEST(ConfigFiles, FailedSaveReportsAndKeepsTheOldFile) {
    Fixture f(ja380());
    spit(f.path("keep.env"), "old\r\n");
    // A directory named like the target makes the save fail at open time; a target in a folder
    // that does not exist fails too. Each failure shows its own message.
    fs::create_directory(f.path("dir.env"));
    EXPECT_FALSE(SaveConfigFile(f.p, f.path("dir.env")));
    EXPECT_FALSE(SaveConfigFile(f.p, f.path("none/x.env")));
    ASSERT_EQ(f.box.shown.size(), 2u);
    EXPECT_EQ(f.box.shown[0].text, "環境ﾌｧｲﾙの書き込みでエラーが発生しました。( 75)\r\r環境ﾌｧｲﾙ名:" + f.path("dir.env"));
    EXPECT_EQ(f.box.shown[1].text,
              "環境ﾌｧｲﾙの書き込みでエラーが発生しました。( 76)\r\r環境ﾌｧｲﾙ名:" + f.path("none/x.env"));
    EXPECT_EQ(f.box.shown[1].title, "MIRA-LX ｴﾗｰ");
    EXPECT_EQ(slurp(f.path("keep.env")), "old\r\n");
}

TEST(ConfigFiles, JapaneseEditionReportsInItsOwnWords) {
    Fixture f(ja380());
    const std::string header = "MIRA-LX 380-780 Ver 3.21 Data File";
    spit(f.path("h.env"), header + "\r\n");
    spit(f.path("short.env"), "MIRA-LX 380-780 Ver 3.21 Environment File\r\n");
    EXPECT_FALSE(LoadConfigFile(f.p, f.path("h.env")));
    EXPECT_FALSE(LoadConfigFile(f.p, f.path("short.env")));
    // No mira.int was written in the start folder, so the startup load fails as a missing file.
    EXPECT_FALSE(LoadStartupFile(f.p));
    // Pointing StartDir at a folder that does not exist makes the startup save fail.
    f.p.m.StartDir = f.path("none");
    EXPECT_FALSE(SaveStartupFile(f.p));
    // The four messages come in the order of the four calls above, each in the Japanese edition's
    // texts and title.
    const std::string expected[] = {
        "環境ﾌｧｲﾙのVerエラーが発生しました。\r\r環境ﾌｧｲﾙ名:" + f.path("h.env") + "\r\r環境ﾌｧｲﾙVer:" + header +
            "\r\r環境ﾊﾟﾗﾒｰﾀｰはﾃﾞﾌｫﾙﾄ値に設定されます。",
        "環境ﾌｧｲﾙの読み込みでエラーが発生しました。( 62)\r\r環境ﾌｧｲﾙ名:" + f.path("short.env") +
            "\r\r環境ﾊﾟﾗﾒｰﾀｰはﾃﾞﾌｫﾙﾄ値に設定されます。",
        "起動ﾌｧｲﾙの読み込みでエラーが発生しました。( 53)\r\r起動ﾌｧｲﾙ名:" + f.path("mira.int") +
            "\r\r環境ﾊﾟﾗﾒｰﾀｰはﾃﾞﾌｫﾙﾄ値に設定されます。",
        "起動ﾌｧｲﾙの書き込みでエラーが発生しました。( 76)\r\r起動ﾌｧｲﾙ名:" + f.path("none/mira.int"),
    };
    ASSERT_EQ(f.box.shown.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(f.box.shown[i].text, expected[i]) << i;
        EXPECT_EQ(f.box.shown[i].dlgtype, 16);
        EXPECT_EQ(f.box.shown[i].title, "MIRA-LX ｴﾗｰ");
    }
}

// ---------------------------------------------------------------------------
// Startup file

// A startup file that fails half-way keeps what was read before the failure:
// the path of the configuration, the port and the lamp pixels belong to the
// installation, and the defaults would be another instrument's.
TEST(StartupFile, KeepsWhatWasReadBeforeAFailure) {
    const std::string good = slurp(data("handmade/mira.int"));
    const auto ls = LinesAsRead(good);
    using Pixels = std::array<int, 6>;
    // Pixel and settle values not read fall back to these defaults; the port default is 5 and the
    // settle default 380 in the cases below.
    const Pixels defaults = en380().defaultLineCalibration;
    const struct {
        const char* name;
        std::string contents;
        bool exists;
        bool ok;
        int err;                // 0: no message
        // ConfigPath starts each case as "default.env", so any other value shows the path was read
        // from the file.
        const char* configPath; // what ConfigPath then holds
        int comPort;
        Pixels pixels;
        int settle;
    } cases[] = {
        {"good", good, true, true, 0, "mira.env", 0, {40, 79, 216, 403, 456, 487}, 500},
        {"missing", "", false, false, ErrFileNotFound, "default.env", 5, defaults, 380},
        {"data header", "MIRA-LX 380-780 Ver 3.21 Data File\r\nx.env\r\n 0 \r\n", true, false, 0, "default.env", 5,
         defaults, 380},
        {"other model", "MIRA-LX 440-840 Ver 3.21 Environment File\r\nx.env\r\n 0 \r\n", true, false, 0,
         "default.env", 5, defaults, 380},
        {"header alone", ls[0] + "\r\n", true, false, ErrInputPastEnd, "default.env", 5, defaults, 380},
        {"cut after the first pixel", JoinCrLf({ls.begin(), ls.begin() + 4}), true, false, ErrInputPastEnd, "mira.env",
         0, {40, defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}, 380},
        {"bad pixel", JoinCrLf({ls[0], ls[1], ls[2], ls[3], "abc", ls[5], ls[6], ls[7], ls[8], ls[9]}), true, false,
         ErrTypeMismatch, "mira.env", 0, {40, defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}, 380},
        // A decimal comma is a second item, not the next pixel.
        {"decimal comma", JoinCrLf({ls[0], ls[1], ls[2], ls[3], ls[4], "216,0", ls[6], ls[7], ls[8], ls[9]}), true,
         false, ErrTypeMismatch, "mira.env", 0, {40, 79, defaults[2], defaults[3], defaults[4], defaults[5]}, 380},
        // A blank line is no pixel 0: the settle time would become a pixel.
        {"blank line", JoinCrLf({ls[0], ls[1], ls[2], ls[3], "", ls[4], ls[5], ls[6], ls[7], ls[8], ls[9]}), true,
         false, ErrTypeMismatch, "mira.env", 0, {40, defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]},
         380},
        {"cut between the last CR and LF", good.substr(0, good.size() - 1), true, true, 0, "mira.env", 0,
         {40, 79, 216, 403, 456, 487}, 500},
        {"empty", "", true, false, ErrInputPastEnd, "default.env", 5, defaults, 380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(en380());
        f.p.m.ConfigPath = "default.env";
        // The file is written only when the case says it exists; "empty" writes a zero-byte file
        // and fails past the end instead of as not found.
        if (c.exists) spit(f.path("mira.int"), c.contents);
        EXPECT_EQ(LoadStartupFile(f.p), c.ok);
        EXPECT_EQ(f.p.m.ConfigPath, c.configPath);
        // Session.StartupConfigPath holds the path only when the startup file supplied it, and
        // stays empty when ConfigPath kept its preset value.
        EXPECT_EQ(f.p.m.Session.StartupConfigPath, std::string(c.configPath) == "default.env" ? "" : c.configPath);
        EXPECT_EQ(f.p.m.ComPort, c.comPort);
        EXPECT_EQ(f.p.m.LineCalibration, c.pixels);
        EXPECT_EQ(f.p.m.SettleTime, c.settle);
        if (c.err == 0) {
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the startup file(" + NumberText(c.err) +
                                               ")\r\rStartup filename:" + f.path("mira.int") +
                                               "\r\rThe configuration file is set to default");
            EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        }
    }
}

TEST(StartupFile, NarrowModelKeepsFivePixels) {
    Fixture f(en440());
    spit(f.path("mira.int"), "MIRA-LX 440-840 Ver 3.21 Environment File\r\n/a/b.env\r\n 3 \r\n 1 \r\n 2 \r\n 3 \r\n"
                             " 4 \r\n 5 \r\n 400 \r\n");
    ASSERT_TRUE(LoadStartupFile(f.p));
    // The 440 model reads five pixels and leaves the sixth slot 0. The save writes five again,
    // giving the input back unchanged.
    EXPECT_EQ(f.p.m.LineCalibration, (std::array<int, 6>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(f.p.m.SettleTime, 400);
    EXPECT_EQ(f.p.m.ConfigPath, "/a/b.env");
    ASSERT_TRUE(SaveStartupFile(f.p));
    EXPECT_EQ(slurp(f.path("mira.int")), "MIRA-LX 440-840 Ver 3.21 Environment File\r\n/a/b.env\r\n 3 \r\n 1 \r\n"
                                         " 2 \r\n 3 \r\n 4 \r\n 5 \r\n 400 \r\n");
}

// ---------------------------------------------------------------------------
// Menu commands

namespace {
struct CommandFixture : Fixture {
    // Every request the program sends to the file dialog, in order, so tests can check its mode,
    // seed name, filter and filter index.
    std::vector<FileDialogRequest> asked;
    std::deque<FileDialogResult> answers;
    // Kept before ownership moves into p.instrument; it stays valid while the program holds the
    // link.
    test::RecordingLink* link;
    explicit CommandFixture(const Edition& ed) : Fixture(ed) {
        auto l = std::make_unique<test::RecordingLink>();
        link = l.get();
        p.instrument = std::move(l);
        // The dialog seam pops the next queued answer. With the queue empty it returns a
        // default-built result, which the commands treat as a cancelled dialog.
        p.seams.fileDialog = [this](const FileDialogRequest& r) {
            asked.push_back(r);
            FileDialogResult a;
            if (!answers.empty()) {
                a = answers.front();
                answers.pop_front();
            }
            return a;
        };
    }
    // Queues one dialog answer holding the chosen path.
    void choose(const std::string& path) { answers.push_back({false, path, 1}); }
};
} // namespace

TEST(ConfigCommands, OpenInstallsTheChosenFile) {
    CommandFixture f(en380());
    f.p.m.ConfigPath = f.path("current.env");
    f.choose(data("handmade/mira.env").string());
    ENVIRON_OPEN_Click(f.p);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_FALSE(f.asked[0].save);
    // The dialog is seeded with the current configuration path.
    EXPECT_EQ(f.asked[0].fileName, f.path("current.env"));
    EXPECT_EQ(f.asked[0].filter, "Configuration file(*.env)|*.env|All files(*.*)|*.*|");
    EXPECT_EQ(f.asked[0].filterIndex, 1);
    EXPECT_EQ(f.p.m.ConfigPath, data("handmade/mira.env").string());
    EXPECT_EQ(f.p.m.Config.SampleTime, 1500);
    // Opening sends the instrument the new sample time once, paired with 1.
    EXPECT_EQ(f.link->sampling, (std::vector<std::pair<int, int>>{{1500, 1}}));
    // Only messages titled "MIRA-LX" may appear, so no error or warning was raised by the open.
    for (const auto& b : f.box.shown) EXPECT_EQ(b.title, "MIRA-LX"); // curve messages only
    // The window follows the new configuration.
    EXPECT_EQ(f.view.statusPanels[3], "Configuration filename:" + data("handmade/mira.env").string());
    EXPECT_EQ(f.view.thicknessControlsVisible, f.p.m.Config.ThickEnabled);
    EXPECT_TRUE(f.view.called("DrawChromaDiagram"));
    EXPECT_TRUE(f.view.called("SetChromaLabels"));
}

TEST(ConfigCommands, OpenThatFailsKeepsConfigurationAndPathButEmptiesTheSlots) {
    CommandFixture f(en380());
    // The open below fails: its body has only a second line, so reading runs past the end.
    f.p.m.ConfigPath = f.path("good.env");
    f.p.m.Config.SampleTime = 777;
    f.p.m.DisplayMode = ModeLightGraph;
    f.p.m.SlotMeasured[4] = true;
    f.p.m.SlotReflectance[4].fill(42);
    spit(f.path("broken.env"), "MIRA-LX 380-780 Ver 3.21 Environment File\r\n 0 \r\n");
    f.choose(f.path("broken.env"));
    ENVIRON_OPEN_Click(f.p);
    // On failure the path, record and DisplayMode keep the values set before the command.
    EXPECT_EQ(f.p.m.ConfigPath, f.path("good.env"));
    EXPECT_EQ(f.p.m.Config.SampleTime, 777);
    EXPECT_EQ(f.p.m.DisplayMode, 3);
    // The command still re-initialises from the configuration in force.
    EXPECT_FALSE(f.p.m.SlotMeasured[4]);
    EXPECT_EQ(f.p.m.SlotReflectance[4][0], 0);
    // The instrument still gets the sample time in force, 777, once.
    EXPECT_EQ(f.link->sampling, (std::vector<std::pair<int, int>>{{777, 1}}));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the configuration file( 62)\r\r"
                                   "Configuration filename:" + f.path("broken.env") +
                                   "\r\rThe configuration file is set to default");
    // A cancelled dialog ends the command silently.
    f.p.m.SlotMeasured[2] = true;
    // The answer queue is empty now, so the dialog returns a cancel. Nothing may change: no
    // message, no slot reset, no second sampling call.
    ENVIRON_OPEN_Click(f.p);
    EXPECT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.p.m.ConfigPath, f.path("good.env"));
    EXPECT_TRUE(f.p.m.SlotMeasured[2]);
    EXPECT_EQ(f.link->sampling.size(), 1u);
}

TEST(ConfigCommands, OpenComputesTheBoardIndexFromTheFilesBoardData) {
    CommandFixture f(en380());
    // The board index is preset to -3 so the test can tell it was recomputed from the data file
    // named in the configuration.
    f.p.m.BoardIndex.fill(-3);
    f.p.m.SlotMeasured[1] = true;
    auto ls = LinesAsRead(slurp(data("handmade/mira.env")));
    ls[54] = data("datafile_sample.csv").string(); // the film record's board data (kind 4)
    spit(f.path("board.env"), JoinCrLf(ls));
    f.choose(f.path("board.env"));
    ENVIRON_OPEN_Click(f.p);
    ASSERT_EQ(f.p.m.Config.FilmDispersion.Kind, KindBoard);
    EXPECT_FALSE(f.p.m.SlotMeasured[1]);
    EXPECT_EQ(f.p.m.BoardIndex, f.p.m.FilmIndex);
    // Slot 1 of the sample data reads 40 % at 380 nm, so the first index entry is that reflectance
    // converted.
    EXPECT_DOUBLE_EQ(f.p.m.BoardIndex[0], ReflectanceToIndexValue(40.0)); // slot 1 of the data file at 380 nm
    // The board file must load without any message naming it.
    for (const auto& b : f.box.shown) EXPECT_EQ(b.text.find("board"), std::string::npos) << b.text;
}

TEST(ConfigCommands, SaveAsAsksBeforeReplacing) {
    const struct {
        bool exists;
        // -1 means no question is expected, because the target does not exist; otherwise the value
        // is the scripted answer to the replace question.
        int answer; // -1: no question expected
        bool replaced;
    } cases[] = {
        {false, -1, true},
        {true, AnswerOk, true},
        {true, AnswerCancel, false},
        {true, AnswerClosed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        CommandFixture f(ja380());
        f.p.m.ConfigPath = f.path("first.env");
        if (c.exists) spit(f.path("target.env"), "keep me\r\n");
        // The answer is scripted before the command runs, since the question is asked during it.
        if (c.answer >= 0) f.box.answer(c.answer);
        f.choose(f.path("target.env"));
        ENVIRON_NAME_Click(f.p);
        ASSERT_EQ(f.asked.size(), 1u);
        EXPECT_TRUE(f.asked[0].save);
        EXPECT_EQ(f.asked[0].filter, "Enviroment File (*.env)|*.env");
        EXPECT_EQ(f.asked[0].fileName, f.path("first.env"));
        if (c.answer >= 0) {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0], Language::Japanese));
        } else {
            EXPECT_TRUE(f.box.shown.empty());
        }
        if (c.replaced) {
            // A replaced target holds the defaults the fixture started with, so it must match the
            // reference default file.
            EXPECT_EQ(slurp(f.path("target.env")), slurp(data("default-380.env")));
            EXPECT_EQ(f.p.m.ConfigPath, f.path("target.env"));
        } else {
            EXPECT_EQ(slurp(f.path("target.env")), "keep me\r\n");
            EXPECT_EQ(f.p.m.ConfigPath, f.path("first.env"));
        }
    }
}

TEST(ConfigCommands, SaveOverTheCurrentPath) {
    CommandFixture f(en380());
    f.p.m.ConfigPath = f.path("cur.env");
    ENVIRON_SAVE_Click(f.p);
    EXPECT_EQ(slurp(f.path("cur.env")), slurp(data("default-380.env")));
    // With an empty path the save command shows an error and never opens a dialog.
    f.p.m.ConfigPath.clear();
    ENVIRON_SAVE_Click(f.p);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "The filename doesn't defined");
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    EXPECT_TRUE(f.asked.empty());
}

TEST(ConfigCommands, PathsTheStartupFileCannotHoldAreRefusedBeforeAnythingChanges) {
    const struct {
        const Edition* ed;
        const char* name;
        bool save; // save as, else open
        bool refused;
        // Pointer to the text member expected as the reason for the refusal, defaulting to the
        // path-outside-code-page text.
        const char* CommonTexts::*reason = &CommonTexts::pathOutsideCodePage;
    } cases[] = {
        {&en380(), "Ω-films.env", false, true},  {&en380(), "Ω-films.env", true, true},
        {&ja380(), "Müller.env", false, true},   {&ja380(), "Müller.env", true, true},
        {&en380(), "Müller.env", true, false},   {&ja380(), "データ.env", true, false},
        {&ja380(), "ﾃﾞｰﾀ.env", false, false},
        // A line end would split the startup file's line that records the path.
        {&en380(), "a\nb.env", true, true, &CommonTexts::pathControlCharacter},
        {&en380(), "a\nb.env", false, true, &CommonTexts::pathControlCharacter},
        {&ja380(), "設定\r\n.env", true, true, &CommonTexts::pathControlCharacter},
        {&en380(), "tab\there.env", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Visible(c.name) + (c.save ? " save as" : " open") + " in " +
                     (c.ed->japanese() ? "Japanese" : "English"));
        CommandFixture f(*c.ed);
        const std::string chosen = f.path(c.name);
        // The chosen file holds the hand-made configuration, so a refused save as must leave it
        // unwritten and a refused open must not load it.
        spit(chosen, slurp(data("handmade/mira.env")));
        f.p.m.ConfigPath = f.path("current.env");
        f.p.m.SlotMeasured[3] = true;
        const ConfigRecord before = f.p.m.Config;
        f.choose(chosen);
        c.save ? ENVIRON_NAME_Click(f.p) : ENVIRON_OPEN_Click(f.p);
        if (!c.refused) {
            EXPECT_EQ(f.p.m.ConfigPath, chosen);
            // An accepted path must survive a save and a load of the startup file unchanged.
            ASSERT_TRUE(SaveStartupFile(f.p));
            ASSERT_TRUE(LoadStartupFile(f.p));
            EXPECT_EQ(f.p.m.ConfigPath, chosen) << "the startup file holds the path";
            continue;
        }
        EXPECT_EQ(f.p.m.ConfigPath, f.path("current.env"));
        EXPECT_EQ(f.p.m.Config, before);
        EXPECT_TRUE(f.p.m.SlotMeasured[3]);
        // A refused path changes nothing: no path, record or slot change and no sampling call.
        EXPECT_TRUE(f.link->sampling.empty());
        EXPECT_EQ(slurp(chosen), slurp(data("handmade/mira.env")));
        ASSERT_EQ(f.box.shown.size(), 1u);
        const ConfigTexts& t = configTexts(*c.ed);
        ExpectPathRefused(f.box.shown[0], *c.ed, c.save ? t.configSaveError : t.configLoadError, t.configFilename,
                          chosen, c.reason);
    }
}

TEST(ConfigCommands, ShutDownKeepsABareConfigurationNameInAStartFolderTheFileCannotHold) {
    for (const char* folder : {"plain", "Ωmega", "line\nend"}) {
        SCOPED_TRACE(test::Visible(folder));
        CommandFixture f(en380());
        const std::string start = f.path(folder);
        fs::create_directory(start);
        // The program runs in its start folder, where the bare name leads.
        InFolder in(start);
        f.p.m.StartDir = start;
        f.p.m.ConfigPath = "mira.env";
        // Answers the shut-down question; with no file present no replace question follows.
        f.box.answer(AnswerYes);
        ASSERT_TRUE(FormUnload(f.p));
        // A folder the startup file can hold turns the bare name into the full path. A folder with
        // Ω or a line end keeps the bare name, which still leads to the file from the start
        // folder.
        const std::string recorded = std::string(folder) == "plain" ? start + "/mira.env" : "mira.env";
        EXPECT_EQ(f.p.m.ConfigPath, recorded);
        EXPECT_EQ(f.box.shown.size(), 1u) << "no replace question: there was no file";
        EXPECT_TRUE(fs::is_regular_file(start + "/mira.env"));
        ASSERT_TRUE(LoadStartupFile(f.p));
        EXPECT_EQ(f.p.m.ConfigPath, recorded);
    }
}

// ---------------------------------------------------------------------------
// Calibration file

TEST(CalibrationFile, ReadsTheShiftOrFallsBackToFour) {
    const struct {
        const char* contents; // nullptr: no file
        // The success flag LoadCalibrationFile must return.
        bool ok;
        // Shift expected afterwards; every failure sets 4, replacing the 6 preset in each case.
        int shift;
        int err;
    } cases[] = {
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 7 \r\n", true, 7, 0},
        {"anything\r\n 2 \r\n", true, 2, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n", false, 4, ErrInputPastEnd},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\nseven\r\n", false, 4, ErrTypeMismatch},
        // An empty item is no shift 0: every spectrum would be read off by the difference.
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n\r\n 6 \r\n", false, 4, ErrTypeMismatch},
        // Each line holds its one item; the empty items a spreadsheet pads it with are no items.
        {"MIRA-LX 380-780 Ver 3.21 Calibration File,\r\n 6 \r\n", true, 6, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 6 ,, \r\n", true, 6, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 4,5 \r\n", false, 4, ErrTypeMismatch},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File, lab 2\r\n 6 \r\n", false, 4, ErrTypeMismatch},
        // The program's own file holds the shift and nothing after it but
        // blank lines; under another first line the lines after it are not read.
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 6 \r\n 5 \r\n", false, 4, ErrSubscriptRange},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 6 \r\n\r\n , \r\n", true, 6, 0},
        {"anything\r\n 2 \r\n 5 \r\n", true, 2, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 5 \r", true, 5, 0}, // cut between CR and LF
        // Any 16-bit whole number is taken, also one the dialog would refuse.
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n12\r\n", true, 12, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n-3\r\n", true, -3, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 8 \r\n", true, 8, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n-1 \r\n", true, -1, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 32767 \r\n", true, 32767, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n-32768 \r\n", true, -32768, 0},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 99999 \r\n", false, 4, ErrOverflow},
        {"MIRA-LX 380-780 Ver 3.21 Calibration File\r\n-32769 \r\n", false, 4, ErrOverflow},
        {nullptr, false, 4, ErrFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "(none)");
        Fixture f(en380());
        // The 6 preset shows that a failure replaces the shift with 4 rather than keeping the
        // earlier value.
        f.p.m.WavelengthShift = 6;
        if (c.contents) spit(f.path("mira.cal"), c.contents);
        EXPECT_EQ(LoadCalibrationFile(f.p), c.ok);
        EXPECT_EQ(f.p.m.WavelengthShift, c.shift);
        if (c.ok) {
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the wavelength calibration file(" +
                                               NumberText(c.err) + ")\r\rCalibration filename:" + f.path("mira.cal") +
                                               "\r\rThe wavelength calibration is 4 setted");
            // The calibration file's read error uses box type 0, unlike the configuration and
            // startup errors, which use 16.
            EXPECT_EQ(f.box.shown[0].dlgtype, 0);
            EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
        }
    }
    // A new fixture outside the loop, with no mira.cal written, so the load fails as a missing
    // file and shows the Japanese message.
    Fixture f(ja380());
    LoadCalibrationFile(f.p);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙの読み込みでエラーが発生しました。( 53)\r\rｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名:" +
                                       f.path("mira.cal") + "\r\r波長ｷｬﾘﾌﾞﾚｰｼｮﾝ値は  4に設定されました。");
}

// The other model's calibration file holds the other instrument's shift: it
// is not used, the start says so with its path and the shift 4, and the file
// stays as it is.
TEST(CalibrationFile, TheOtherModelsFileIsNotUsed) {
    for (const Edition* ed : kEditions) {
        SCOPED_TRACE(EditionName(*ed));
        // The other edition has the same language and the opposite model, so only the wavelength
        // range in the header differs.
        const Edition& other = editionFor(ed->lang, ed->model440() ? 380 : 440);
        Fixture f(*ed);
        f.p.m.WavelengthShift = 6;
        // The file is written in the other edition's code page, as that edition's program would
        // save it.
        const std::string file = FromUtf8(CalibrationFileText(other, 2), other.codePage);
        spit(f.path("mira.cal"), file);
        // CalibrationFileOfOtherModel tells the other model's file apart before any load. The load
        // then refuses it, sets the shift to 4 and shows a warning of type 48.
        EXPECT_TRUE(CalibrationFileOfOtherModel(f.p));
        EXPECT_FALSE(LoadCalibrationFile(f.p));
        EXPECT_EQ(f.p.m.WavelengthShift, 4);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text,
                  ed->japanese() ? "ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙは波長範囲の異なる機種のものです。\r\rｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名:" +
                                       f.path("mira.cal") + "\r\r波長ｷｬﾘﾌﾞﾚｰｼｮﾝ値は  4に設定されました。"
                                 : "The calibration file belongs to the other wavelength model\r\rCalibration filename:" +
                                       f.path("mira.cal") + "\r\rThe wavelength calibration is 4 setted");
        EXPECT_EQ(f.box.shown[0].dlgtype, 48);
        EXPECT_EQ(f.box.shown[0].title, ed->japanese() ? "MIRA-LX ﾜｰﾆﾝｸﾞ" : "MIRA-LX Warning");
        // The refused file is not rewritten.
        EXPECT_EQ(slurp(f.path("mira.cal")), file);

        // Its own file, and one of neither model, are read.
        for (const std::string& header : {CalibrationHeader(*ed), std::string("MIRA-LX Calibration File")}) {
            spit(f.path("mira.cal"), header + "\r\n 2 \r\n");
            EXPECT_FALSE(CalibrationFileOfOtherModel(f.p));
            EXPECT_TRUE(LoadCalibrationFile(f.p));
            EXPECT_EQ(f.p.m.WavelengthShift, 2);
        }
    }
}
