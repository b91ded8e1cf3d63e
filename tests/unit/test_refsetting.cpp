/*
 * Checks the reference and film dispersion settings end to end: the text of dispersion files and
 * how they read back, the dialog form filled from and stored into the configuration, and the curve
 * built from a form. It also covers how each failure of that build maps to a message, what happens
 * once the dialog closes, and paths that are refused. Within the tests the data moves from a
 * RefSetForm through BuildRefSetCurve into a curve. AfterReferenceSetting and
 * AfterThicknessSetting then copy that curve into the model. Each test builds its own Program and
 * temporary folder, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editions/RefSetDlgTexts.h"
#include "files/DispersionCurves.h"
#include "measure/Bunsan.h"
#include "settings/RefSetting.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "support/CodePagePaths.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

const Edition& en380() { return editionFor(Language::English, 380); }

// Splits on CR LF only, so a lone LF stays inside a line. A trailing CR LF adds no empty last line
// because the loop ends when `at` reaches the size: "a\r\nb" gives {"a", "b"} and "a\r\n" gives
// {"a"}.
std::vector<std::string> splitCrlf(const std::string& s) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < s.size()) {
        const size_t e = s.find("\r\n", at);
        if (e == std::string::npos) {
            lines.push_back(s.substr(at)); // a line without its CR LF
            break;
        }
        lines.push_back(s.substr(at, e - at));
        at = e + 2;
    }
    return lines;
}

// A spectrum holding one value everywhere. The tests use values such as -1, 7 or 99 to show that a
// failed call left its output untouched.
ReflSpectrum filled(double v) {
    ReflSpectrum c;
    c.fill(v);
    return c;
}

// A form in the given mode that asks for a fixed value.
RefSetForm fixedForm(bool isRef, const std::string& value) {
    // Starts from the default configuration's form, so every field other than the kind and the
    // fixed box keeps its default.
    RefSetForm f = RefSetFormFromConfig(DefaultConfig(en380()), isRef);
    f.kind = KindFixed;
    f.fixedText = value;
    return f;
}

} // namespace

TEST(ExponentForm, PatternOfTheDispersionFiles) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {4.437099328, "4.43709933E+00"},  {-1.2566486e-6, "-1.25664860E-06"}, {0.0, "0.00000000E+00"},
        {-0.0, "0.00000000E+00"},         {1.2, "1.20000000E+00"},            {0.5, "5.00000000E-01"},
        {9.999999999, "1.00000000E+01"},  {123456789.5, "1.23456790E+08"},    {-123456789.5, "-1.23456790E+08"},
        {1.5e100, "1.50000000E+100"},     {1e-300, "1.00000000E-300"},        {0.0123, "1.23000000E-02"},
        // Rounded from the 15-digit value, not from the binary one below it.
        {1.000000005, "1.00000001E+00"},
    };
    // The mantissa has 8 decimals and the exponent is signed with at least two digits. Rounding
    // can carry into the exponent (9.999999999 gives 1.00000000E+01), and -0.0 prints without a
    // minus sign.
    for (const Case& c : cases) EXPECT_EQ(ExponentForm(c.v, 8), c.text) << c.v;
    // With no decimals there is no decimal point, and 2.5 is shown as 3.
    EXPECT_EQ(ExponentForm(2.5, 0), "3E+00");
}

TEST(DispersionFile, HeaderAndOneValuePerLineInEachModeAndModel) {
    struct Case {
        Language lang;
        int start;
        bool isRef;
        const char* header;
    };
    const Case cases[] = {
        {Language::English, 380, true, "MIRA-LX 380-780 Ver 3.21 Reference File"},
        {Language::English, 380, false, "MIRA-LX 380-780 Ver 3.21 Index File"},
        {Language::Japanese, 440, true, "MIRA-LX 440-840 Ver 3.21 Reference File"},
        {Language::Japanese, 440, false, "MIRA-LX 440-840 Ver 3.21 Index File"},
    };
    ReflSpectrum curve{};
    // The entry at index i is 4 + i / 100, so the second value line reads 4.01. The first and last
    // entries are then replaced to check a leading value and a small negative exponent.
    for (int i = 0; i < kReflPoints; ++i) curve[size_t(i)] = 4 + i / 100.0;
    curve[0] = 4.437099328;
    curve[400] = -1.2566486e-6;
    for (const Case& c : cases) {
        const std::string text = DispersionFileText(editionFor(c.lang, c.start), c.isRef, curve);
        // The header, 401 values and nothing else; every line ends with CR LF.
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
        const std::vector<std::string> lines = splitCrlf(text);
        // 402 lines: the header plus one value for each of the 401 points.
        ASSERT_EQ(lines.size(), 402u) << c.header;
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1], "4.43709933E+00");
        EXPECT_EQ(lines[2], "4.01000000E+00");
        EXPECT_EQ(lines[401], "-1.25664860E-06");
        // The first LF comes right after the first CR, so no bare LF comes before the first line
        // end.
        EXPECT_EQ(text.find('\n', 0), text.find("\r\n") + 1);
    }
}

TEST(DispersionFile, SavedCurveReadsBackInEitherMode) {
    TempDir dir;
    Program p(en380());
    ReflSpectrum curve{};
    SellmeierIndex(380, {1.03961212, 0.231792344, 1.01046945}, {0.00600069867, 0.0200179144, 103.560653}, curve);
    curve[7] = -3.25e-7;
    curve[8] = 0;
    for (bool isRef : {true, false}) {
        const std::string path = dir / (isRef ? "a.ref" : "a.ind");
        ASSERT_EQ(SaveDispersionFile(p, path, isRef, curve), FileOk);
        // The reader takes either file for either use.
        ReflSpectrum back = filled(99);
        ASSERT_TRUE(LoadDispersionFile(p, path, back));
        for (int i = 0; i < kReflPoints; ++i)
            EXPECT_NEAR(back[size_t(i)], curve[size_t(i)], std::abs(curve[size_t(i)]) * 5e-9) << i;
        EXPECT_EQ(back[8], 0.0);
        // What GetBunsanArray makes of it as a file setting.
        DispersionRecord r = DefaultDispersion(1.2);
        r.Kind = KindFile;
        r.DispersionPath = path;
        ReflSpectrum viaSetting{};
        // The mode passed is the opposite of the one saved, and the result must still equal the
        // direct load.
        EXPECT_EQ(GetBunsanArray(p, !isRef, r, viaSetting), DispersionOk);
        EXPECT_EQ(viaSetting, back);
    }
}

TEST(DispersionFile, FailedSaveReportsItsErrorAndCreatesNothing) {
    TempDir dir;
    Program p(en380());
    const std::string path = dir / "missing/a.ref";
    // The parent folder does not exist, so the save fails and no file appears.
    EXPECT_NE(SaveDispersionFile(p, path, true, filled(4)), FileOk);
    EXPECT_FALSE(fs::exists(path));
    // A folder in the way is not replaced.
    fs::create_directory(dir / "b.ref");
    EXPECT_NE(SaveDispersionFile(p, dir / "b.ref", true, filled(4)), FileOk);
    EXPECT_TRUE(fs::is_directory(dir / "b.ref"));
}

TEST(RefSetForm, FilledFromTheModesRecordInTheBoxesPatterns) {
    ConfigRecord c = DefaultConfig(en380());
    c.RefDispersion.Kind = KindFile;
    c.RefDispersion.DispersionPath = "r.ref";
    c.RefDispersion.BoardDataPath = "ref-board.csv";
    c.FilmDispersion.Kind = KindBoard;
    c.FilmDispersion.FixedValue = 1.2;
    c.FilmDispersion.Schott[0] = 2.2702566;
    c.FilmDispersion.BoardDataPath = "board.csv";
    c.ThickEnabled = true;
    c.ThickType = ThickTypeB;
    c.ThickUnit = ThickUnitOptical;

    const RefSetForm ref = RefSetFormFromConfig(c, true);
    EXPECT_TRUE(ref.isRef);
    EXPECT_EQ(ref.kind, KindFile);
    // The fixed box always shows the value with six decimals, even when the kind is File.
    EXPECT_EQ(ref.fixedText, "4.000000");
    EXPECT_EQ(ref.dispersionPath, "r.ref");
    // The configuration holds a reference board path, but the form leaves the box empty.
    EXPECT_EQ(ref.boardPath, ""); // the reference shows no board

    const RefSetForm film = RefSetFormFromConfig(c, false);
    EXPECT_EQ(film.kind, KindBoard);
    EXPECT_EQ(film.fixedText, "1.200000");
    // Schott coefficients are shown in the 8-decimal exponent form that ExponentForm produces.
    EXPECT_EQ(film.schottText[0], "2.27025660E+00");
    EXPECT_EQ(film.boardPath, "board.csv");
    EXPECT_TRUE(film.thickEnabled);
    // The type and the unit are stored as plain integers: type B is 1 and the optical unit is 1.
    EXPECT_EQ(film.thickType, 1);
    EXPECT_EQ(film.thickUnit, 1);

    // Stored back unchanged, both modes.
    ConfigRecord again = c;
    StoreRefSetForm(ref, again);
    StoreRefSetForm(film, again);
    // Storing both forms gives back the same configuration. In particular, the reference's empty
    // board box does not wipe its stored path.
    EXPECT_EQ(again, c);
}

TEST(RefSetForm, StoredWithThePlainConversionAndTheReferencesBoardPathKept) {
    ConfigRecord c = DefaultConfig(en380());
    c.RefDispersion.BoardDataPath = "kept.csv";
    RefSetForm f = RefSetFormFromConfig(c, true);
    f.kind = KindSellmeier;
    // The plain conversion reads a leading number and ignores the rest: "12.5abc" gives 12.5,
    // "xyz" gives 0, " 0.25 " gives 0.25 and "1E2" gives 100.
    f.fixedText = "12.5abc";
    f.sellmeierBText = {"xyz", " 0.25 ", "1E2"};
    f.boardPath = "other.csv";
    StoreRefSetForm(f, c);
    EXPECT_EQ(c.RefDispersion.Kind, KindSellmeier);
    EXPECT_EQ(c.RefDispersion.FixedValue, 12.5);
    EXPECT_EQ(c.RefDispersion.SellmeierB, (std::array<double, 3>{0, 0.25, 100}));
    // The reference form's board path is ignored, so the configured one stays.
    EXPECT_EQ(c.RefDispersion.BoardDataPath, "kept.csv");

    // Film mode: the unit is optical unless the physical option is chosen.
    RefSetForm g = RefSetFormFromConfig(c, false);
    // 7 is neither unit option, so it is stored as the optical unit (1). Type C is stored as 2.
    g.thickUnit = ThickUnitValue(7);
    g.thickType = ThickTypeC;
    g.boardPath = "b.csv";
    StoreRefSetForm(g, c);
    EXPECT_EQ(c.ThickUnit, 1);
    EXPECT_EQ(c.ThickType, 2);
    EXPECT_EQ(c.FilmDispersion.BoardDataPath, "b.csv");
}

TEST(RefSetForm, BoxesReformattedOnlyWhenTheyHoldANumber) {
    EXPECT_EQ(ReformatFixedText("200"), "200.000000");
    // The value is rounded to six decimals: 1.2345675 gives 1.234568. An exponent form such as
    // "1e-2" is accepted as input.
    EXPECT_EQ(ReformatFixedText(" 1.2345675 "), "1.234568");
    EXPECT_EQ(ReformatFixedText("1e-2"), "0.010000");
    EXPECT_EQ(ReformatCoefficientText("-4.5e-3"), "-4.50000000E-03");
    EXPECT_EQ(ReformatCoefficientText("0"), "0.00000000E+00");
    // Partial numbers such as "1e" or "-" count as not a number, and the text comes back
    // unchanged.
    for (const char* notNumber : {"", "abc", "1..2", "E", "1e", "-"}) {
        EXPECT_EQ(ReformatFixedText(notNumber), notNumber);
        EXPECT_EQ(ReformatCoefficientText(notNumber), notNumber);
    }
}

TEST(RefSetForm, KeyFilterTakesTheCharactersOfANumber) {
    for (char32_t c : std::u32string(U"0123456789.Ee+-\b")) EXPECT_TRUE(DispersionKeyAllowed(c)) << int(c);
    // Letters other than E and e, the space, the comma, control characters other than backspace,
    // the ideographic space and a full-width digit are all refused.
    for (char32_t c : std::u32string(U"aZ ,/dD\x16\x7f" U"\u3000１")) EXPECT_FALSE(DispersionKeyAllowed(c)) << int(c);
}

TEST(BuildRefSetCurve, FixedValueRangeByMode) {
    Program p(en380());
    struct Case {
        bool isRef;
        const char* value;
        bool accepted;
    };
    // The reference accepts 0.1 to 110 inclusive. The film index accepts up to 10, so 10.5 is
    // refused. 0 is refused in both modes, which matches the 0.1 lower bound in the messages.
    const Case cases[] = {
        {true, "0.1", true},    {true, "110", true},  {true, "110.0001", false}, {true, "0.09", false},
        {true, "500", false},   {true, "abc", false}, {false, "10", true},       {false, "10.5", false},
        {false, "1.2", true},   {false, "0", false},
    };
    for (const Case& c : cases) {
        ReflSpectrum curve = filled(-1);
        const RefSetFault fault = BuildRefSetCurve(p, fixedForm(c.isRef, c.value), curve);
        EXPECT_EQ(fault == RefSetFault::None, c.accepted) << c.isRef << " " << c.value;
        // An accepted value fills every point with that value. A refused one leaves the sentinel
        // -1 in place.
        EXPECT_EQ(curve, c.accepted ? filled(PlainNumber(c.value)) : filled(-1)) << c.value;
        if (!c.accepted) {
            EXPECT_EQ(fault, RefSetFault::FixedOutOfRange);
        }
    }
    // The range belongs to the fixed value only: another kind ignores the box.
    RefSetForm f = fixedForm(true, "500");
    f.kind = KindSellmeier;
    ReflSpectrum curve{};
    EXPECT_EQ(BuildRefSetCurve(p, f, curve), RefSetFault::None);
    // In reference mode the glass index comes back as a reflectance of about 4.4.
    EXPECT_NEAR(curve[0], 4.4, 0.2); // the default glass as a reflectance
}

TEST(BuildRefSetCurve, TypeCWithTheBoardIndexIsRefused) {
    TempDir dir;
    Program p(en380());
    RefSetForm f = RefSetFormFromConfig(DefaultConfig(en380()), false);
    f.kind = KindBoard;
    f.boardPath = dir / "none.csv";
    ReflSpectrum curve = filled(-1);
    f.thickType = ThickTypeC;
    // The board file does not exist, but the Type C check is made first, so the result is
    // TypeCWithBoard and not BoardNotLoaded.
    EXPECT_EQ(BuildRefSetCurve(p, f, curve), RefSetFault::TypeCWithBoard);
    // Type B goes on to read the board data, which is missing here.
    f.thickType = ThickTypeB;
    EXPECT_EQ(BuildRefSetCurve(p, f, curve), RefSetFault::BoardNotLoaded);
    // Type C with a formula is fine.
    f.thickType = ThickTypeC;
    f.kind = KindSellmeier;
    EXPECT_EQ(BuildRefSetCurve(p, f, curve), RefSetFault::None);
    // In film mode the curve holds an index, about 1.53, not a reflectance.
    EXPECT_NEAR(curve[0], 1.53, 0.01);
}

TEST(BuildRefSetCurve, DispersionFailuresAndTheirMessages) {
    TempDir dir;
    Program p(en380());
    RefSetForm formula = RefSetFormFromConfig(DefaultConfig(en380()), true);
    formula.kind = KindSellmeier;
    formula.sellmeierBText[0] = "0.25"; // a pole at 500 nm
    RefSetForm file = formula;
    file.kind = KindFile;
    file.dispersionPath = dir / "none.ref";
    ReflSpectrum curve = filled(-1);
    EXPECT_EQ(BuildRefSetCurve(p, formula, curve), RefSetFault::FormulaFailed);
    EXPECT_EQ(BuildRefSetCurve(p, file, curve), RefSetFault::FileNotLoaded);
    // Neither failure wrote to the curve.
    EXPECT_EQ(curve, filled(-1));

    struct Case {
        RefSetFault fault;
        bool isRef;
        const char* text;
        long style;
        const char* title;
    };
    const Case cases[] = {
        {RefSetFault::FixedOutOfRange, true, "Please enter fixed reflection rate between 0.1 and 110", 0, "Enter setting"},
        {RefSetFault::FixedOutOfRange, false, "Please enter fixed refraction index between 0.1 and 10", 0, "Enter setting"},
        {RefSetFault::TypeCWithBoard, false,
         "The combination of 'Type C' and 'Calculation using board refraction index' is not allowed", 48, "MIRA-LX"},
        {RefSetFault::FormulaFailed, true, "An error occurred. The changes don't apply", 48, "MIRA-LX"},
        {RefSetFault::FileNotLoaded, false, "The Refractive index file did not load", 48, "MIRA-LX"},
        {RefSetFault::BoardNotLoaded, false, "The board refraction index data did not load", 48, "MIRA-LX"},
        {RefSetFault::Silent, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        const SettingMessage m = RefSetFaultMessage(en380(), c.fault, c.isRef);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.style, c.style) << c.text;
        EXPECT_EQ(m.title, c.title) << c.text;
    }
    const Edition& ja = editionFor(Language::Japanese, 380);
    // The Japanese edition has its own title and wording for the same faults.
    EXPECT_EQ(RefSetFaultMessage(ja, RefSetFault::FixedOutOfRange, true).title, "設定入力");
    EXPECT_EQ(RefSetFaultMessage(ja, RefSetFault::TypeCWithBoard, false).text,
              "’タイプＣ’と’基板屈折率を使用し計算’の組み合わせはできません。");
}

TEST(AfterRefSetDialog, ReferenceTakesTheCurveOnOkAndRedrawsEitherWay) {
    Program p(en380());
    RecordingView view(p);
    p.m.ReferenceReflectance = filled(4);
    p.m.RefSetCurve = filled(7);
    // Without OK the reference keeps its old curve, but the view is still redrawn, hence the two
    // "Diverge" calls.
    AfterReferenceSetting(p, false);
    EXPECT_EQ(p.m.ReferenceReflectance, filled(4));
    AfterReferenceSetting(p, true);
    EXPECT_EQ(p.m.ReferenceReflectance, filled(7));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Diverge", "Diverge"}));
}

TEST(AfterRefSetDialog, FilmSettingTakesTheCurveAndShowsTheThicknessControls) {
    struct Case {
        int kind;
        bool thickEnabled;
        bool toBoard;
    };
    for (const Case& c : {Case{KindSellmeier, true, false}, Case{KindBoard, true, true}, Case{KindFixed, false, false}}) {
        Program p(en380());
        RecordingView view(p);
        p.m.FilmIndex = filled(1.5);
        p.m.BoardIndex = filled(1.6);
        p.m.RefSetCurve = filled(2.0);
        p.m.ThicknessData = 123;
        p.m.Config.FilmDispersion.Kind = c.kind;
        p.m.Config.ThickEnabled = c.thickEnabled;

        AfterThicknessSetting(p, false); // Cancel changes nothing
        EXPECT_TRUE(view.calls.empty());
        EXPECT_EQ(p.m.ThicknessData, 123);

        // On OK the curve goes to BoardIndex when the film kind is Board and to FilmIndex
        // otherwise. The thickness data is also reset to 0.
        AfterThicknessSetting(p, true);
        EXPECT_EQ(p.m.FilmIndex, c.toBoard ? filled(1.5) : filled(2.0));
        EXPECT_EQ(p.m.BoardIndex, c.toBoard ? filled(2.0) : filled(1.6));
        EXPECT_EQ(p.m.ThicknessData, 0);
        // The thickness controls and their panel appear only when thickness is enabled, and the
        // panel then shows 0.0.
        EXPECT_EQ(view.thicknessControlsVisible, c.thickEnabled);
        EXPECT_EQ(view.called("ShowThicknessPanel"), c.thickEnabled);
        if (c.thickEnabled) {
            EXPECT_EQ(view.thicknessPanel.Thickness, "0.0");
        }
        EXPECT_FALSE(view.called("Diverge")); // no redraw follows
    }
}

// The dialog's Load, board Load and Save of a chosen path.
TEST(RefSetDialogFiles, PathsTheConfigurationCannotRecordAreRefusedBeforeAnyFileIsTouched) {
    const struct {
        const char* what;
        bool isRef, saving, board;
        // A member pointer that picks each command's failure text. Loading board data reports the
        // same error as loading an index.
        const char* RefSetDlgTexts::*failed;
    } commands[] = {
        {"load reference", true, false, false, &RefSetDlgTexts::loadRefError},
        {"load index", false, false, false, &RefSetDlgTexts::loadIndexError},
        {"load board data", false, false, true, &RefSetDlgTexts::loadIndexError},
        {"save reference", true, true, false, &RefSetDlgTexts::createRefError},
        {"save index", false, true, false, &RefSetDlgTexts::createIndexError},
    };
    // Each path case gives an edition, a file stem, whether the path is refused and the reason
    // that is expected to be shown.
    for (const CodePagePathCase& c : kCodePagePathCases) {
        for (const auto& cmd : commands) {
            SCOPED_TRACE(CaseName(c) + ", " + cmd.what);
            Program p(*c.ed);
            ScriptedMsgBox box;
            p.msg.setBackend(&box);
            TempDir dir;
            const std::string path = dir / (std::string(c.stem) + (cmd.board ? ".csv" : ".ref"));
            // A file that would read well: 2.5 throughout (a board of reflectance 4 %, index 1.5).
            if (cmd.board) {
                // A board file with column D1 at 4 and the rest at 0, one row for each wavelength
                // from startWave to endWave. A reflectance of 4 % matches index 1.5, because ((1.5
                // - 1) / (1.5 + 1))² = 0.04.
                std::string csv = "MIRA-LX " + c.ed->rangeText +
                                  " Ver 3.21 Data File\r\nwave,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10\r\n";
                for (int w = c.ed->startWave; w <= c.ed->endWave(); ++w)
                    csv += NumberText(w) + ",4.000000000000000,0,0,0,0,0,0,0,0,0\r\n";
                spit(path, csv);
            } else if (!cmd.saving) {
                ASSERT_EQ(SaveDispersionFile(p, path, cmd.isRef, filled(2.5)), FileOk);
            }
            // The curve is prefilled with 7. A save then writes 7s, and a refused load must leave
            // them.
            ReflSpectrum curve = filled(7);
            const bool done = cmd.board    ? LoadBoardDataFileAt(p, path, curve)
                              : cmd.saving ? SaveDispersionFileAt(p, cmd.isRef, path, curve)
                                           : LoadDispersionFileAt(p, cmd.isRef, path, curve);
            EXPECT_EQ(done, !c.refused);
            if (!c.refused) {
                EXPECT_TRUE(box.shown.empty());
                if (cmd.saving) {
                    EXPECT_EQ(slurp(path), DispersionFileText(*c.ed, cmd.isRef, filled(7)));
                } else {
                    EXPECT_NEAR(curve[0], cmd.board ? 1.5 : 2.5, 1e-12);
                }
                // An accepted path has been fully checked, so the checks for refusal are skipped.
                continue;
            }
            EXPECT_EQ(curve, filled(7)) << "nothing read";
            // A refused load leaves its prepared file in place, and a refused save creates
            // nothing.
            EXPECT_EQ(fs::exists(path), !cmd.saving) << "nothing written";
            ASSERT_EQ(box.shown.size(), 1u);
            const RefSetDlgTexts& t = refSetDlgTexts(*c.ed);
            // Exactly one message, carrying the command's failure text, the file label, the path
            // and the case's reason.
            ExpectPathRefused(box.shown[0], *c.ed, t.*cmd.failed, t.fileLabel, path, c.reason);
        }
    }
}
