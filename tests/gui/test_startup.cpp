#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/dialogs/WaveCalDisp.h"
#include "instrument/Calibration.h"
#include "startup/Startup.h"
#include "editions/ConfigTexts.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardSetting.h"
#include "textrules/CodePage.h"
#include "textrules/NumberForms.h"
#include "support/CodePagePaths.h"
#include "support/Editions.h"
#include "support/RecordingLink.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"
#include "support/display/Waiting.h"

using namespace mira;
namespace fs = std::filesystem;
using namespace mira::test;

namespace {

// Runs one test in a fresh, empty start folder.
struct StartFolder {
    TempDir dir;
    InFolder in{dir.path}; // after dir: the old folder is current again before this one goes
    const fs::path& path = dir.path;
    std::string file(const std::string& name) const { return dir / name; }
};

// A program with its main window, a scripted message box and a recording link.
struct Started {
    Program p;
    test::ScriptedMsgBox box;
    MainWindow win;
    test::RecordingLink* link;
    std::vector<FileDialogRequest> dialogs;
    Started(const Edition& ed, int initStatus) : p(ed), win(p) {
        p.msg.setBackend(&box);
        auto l = std::make_unique<test::RecordingLink>(initStatus);
        link = l.get();
        p.instrument = std::move(l);
        p.seams.fileDialog = [this](const FileDialogRequest& r) {
            dialogs.push_back(r);
            return FileDialogResult{};
        };
    }
    QString status() const { return win.StatusBar1->panelText(3); }
};

// The answer as its button says it, for the traces.
const char* AnswerName(int answer) {
    switch (answer) {
    case AnswerOk: return "OK";
    case AnswerCancel: return "Cancel";
    case AnswerYes: return "Yes";
    case AnswerNo: return "No";
    default: return "closed";
    }
}

// Runs `body(ed, answer, dir)` for every edition and each of `answers`, each
// time in a fresh start folder; a failure names the edition and the answer.
template <class Body>
void ForEachEditionAndAnswer(std::initializer_list<int> answers, const Body& body) {
    for (const Edition* ed : kEditions) {
        for (int answer : answers) {
            SCOPED_TRACE(EditionName(*ed) + ", " + AnswerName(answer));
            StartFolder dir;
            body(*ed, answer, dir);
        }
    }
}

} // namespace

TEST(Startup, ColdStartInAnEmptyFolderThenYesWritesTheDefaultFiles) {
    for (const Edition* ed : kEditions) {
        SCOPED_TRACE(ed->rangeText + (ed->japanese() ? " ja" : " en"));
        StartFolder dir;
        Started s(*ed, -1);
        FormLoad(s.p);
        const std::string sd = dir.path.string();
        EXPECT_EQ(s.p.m.StartDir, sd);

        // The default curves compute: the reference as a reflectance, the coating as an index.
        const std::vector<test::ShownBox>& shown = s.box.shown;
        ASSERT_EQ(shown.size(), 3u);
        for (int i : {0, 200, 400}) {
            EXPECT_GT(s.p.m.ReferenceReflectance[i], 3.9);
            EXPECT_LT(s.p.m.ReferenceReflectance[i], 4.9);
            EXPECT_GT(s.p.m.FilmIndex[i], 1.5);
            EXPECT_LT(s.p.m.FilmIndex[i], 1.56);
        }
        if (ed->japanese()) {
            EXPECT_EQ(shown[0].text, "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙの読み込みでエラーが発生しました。( 53)\r\rｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名:" + sd +
                                         "/mira.cal\r\r波長ｷｬﾘﾌﾞﾚｰｼｮﾝ値は  4に設定されました。");
            EXPECT_EQ(shown[1].text, "起動ﾌｧｲﾙの読み込みでエラーが発生しました。( 53)\r\r起動ﾌｧｲﾙ名:" + sd +
                                         "/mira.int\r\r環境ﾊﾟﾗﾒｰﾀｰはﾃﾞﾌｫﾙﾄ値に設定されます。");
            EXPECT_EQ(shown[2].text, "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。");
            EXPECT_EQ(shown[2].title, "ｺﾝﾄﾛｰﾗｴﾗｰ");
            EXPECT_EQ(s.status(), QString::fromUtf8("環境ﾌｧｲﾙ名:mira.env"));
        } else {
            EXPECT_EQ(shown[0].text, "An error occurred while loading the wavelength calibration file( 53)\r\r"
                                     "Calibration filename:" + sd + "/mira.cal\r\rThe wavelength calibration is 4 setted");
            EXPECT_EQ(shown[1].text, "An error occurred while loading the startup file( 53)\r\rStartup filename:" + sd +
                                         "/mira.int\r\rThe configuration file is set to default");
            EXPECT_EQ(shown[2].text, "Communication device error");
            EXPECT_EQ(shown[2].title, "Controller error");
            EXPECT_EQ(s.status(), "Configuration filename:mira.env");
        }
        EXPECT_EQ(shown[1].dlgtype, 16);
        EXPECT_EQ(shown[2].dlgtype, 16);

        // The controller failed: nothing can be measured, but the sampling set-up was still sent.
        EXPECT_FALSE(s.p.m.ControllerReady);
        EXPECT_TRUE(s.p.m.UseSerial);
        EXPECT_FALSE(s.win.Command1->isEnabled());
        EXPECT_FALSE(s.win.Command2->isEnabled());
        EXPECT_FALSE(s.win.item("SAMPLE_SET")->isEnabled());
        EXPECT_EQ(s.link->sampling, (std::vector<std::pair<int, int>>{{3000, 1}}));
        EXPECT_FALSE(s.win.ThickPanel->isVisibleTo(&s.win));
        EXPECT_EQ(s.win.windowTitle(), "KESTREL MIRA-LX");
        EXPECT_EQ(s.p.m.WavelengthShift, 4);
        EXPECT_EQ(s.win.label("lblN1")->text(), "");

        s.box.shown.clear();
        ASSERT_TRUE(FormUnload(s.p));
        ASSERT_GE(s.box.shown.size(), 1u);
        EXPECT_EQ(s.box.shown[0].text, std::string(ed->japanese() ? "現在の環境をｾｰﾌﾞしますか。"
                                                                  : "Save changes to the configuration file?") +
                                           "\r\r" + sd + "/mira.env");
        EXPECT_EQ(s.box.shown[0].dlgtype, 35);
        EXPECT_EQ(s.box.shown[0].title, ed->japanese() ? "MIRA-LX ﾒｯｾｰｼﾞ" : "MIRA-LX Message");
        EXPECT_EQ(s.box.shown.size(), 1u);

        const bool m440 = ed->startWave == 440;
        // Lines 9, 10 and 12 keep the axis the reflectance graph computed last.
        std::string env = slurp(data(m440 ? "default-440.env" : "default-380.env"));
        std::vector<std::string> ls;
        for (size_t a = 0, b; (b = env.find("\r\n", a)) != std::string::npos; a = b + 2) ls.push_back(env.substr(a, b - a));
        ASSERT_EQ(ls.size(), 57u);
        ls[8] = PrintForm(s.p.m.Config.ReflMax);
        ls[9] = PrintForm(s.p.m.Config.ReflMin);
        ls[11] = PrintForm(s.p.m.Config.ReflInterval);
        env.clear();
        for (const auto& l : ls) env += l + "\r\n";
        EXPECT_EQ(slurp(dir.file("mira.env")), env);
        std::string ini = slurp(data(m440 ? "default-440.int" : "default-380.int"));
        ini.replace(ini.find("\r\nmira.env\r\n"), 12, "\r\n" + sd + "/mira.env\r\n");
        EXPECT_EQ(slurp(dir.file("mira.int")), ini);
        EXPECT_EQ(s.link->closes, 1);
    }
}

TEST(Startup, FolderWithHandWrittenFilesShowsTheirSettings) {
    StartFolder dir;
    fs::copy_file(data("handmade/mira.int"), dir.file("mira.int"));
    fs::copy_file(data("handmade/mira.env"), dir.file("mira.env"));
    fs::copy_file(data("handmade/mira.cal"), dir.file("mira.cal"));
    Started s(editionFor(Language::English, 380), 0);
    s.p.m.FilmIndex.fill(7); // what the coating curve held before
    FormLoad(s.p);
    // The board data the coating names is not there: its message, and the
    // coating curve keeps what it held, copied to the board curve.
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].text, "The board refraction index data did not load");
    EXPECT_EQ(s.box.shown[0].dlgtype, 16);
    EXPECT_EQ(s.box.shown[0].title, "MIRA-LX Error");
    for (double v : s.p.m.FilmIndex) ASSERT_EQ(v, 7);
    EXPECT_EQ(s.p.m.BoardIndex, s.p.m.FilmIndex);
    EXPECT_EQ(s.p.m.WavelengthShift, 6);
    EXPECT_EQ(s.p.m.ComPort, 0);
    EXPECT_FALSE(s.p.m.UseSerial);
    EXPECT_TRUE(s.p.m.ControllerReady);
    EXPECT_EQ(s.p.m.LineCalibration, (std::array<int, 6>{40, 79, 216, 403, 456, 487}));
    EXPECT_EQ(s.p.m.SettleTime, 500);
    EXPECT_EQ(s.p.m.DisplayMode, 1);
    EXPECT_EQ(s.p.m.Config.Illuminant, 4);
    EXPECT_EQ(s.p.m.Config.AverageMax, 650);
    EXPECT_EQ(s.p.m.Config.FilmDispersion.Kind, KindBoard);
    EXPECT_EQ(s.p.m.Config.AverageCount, 1);
    EXPECT_EQ(s.p.m.SMinWave, 400);
    EXPECT_TRUE(s.win.ThickPanel->isVisibleTo(&s.win));
    EXPECT_TRUE(s.win.ThickBn->isVisibleTo(&s.win));
    EXPECT_TRUE(s.win.Command1->isEnabled());
    EXPECT_EQ(s.status(), "Configuration filename:mira.env");
    EXPECT_EQ(s.link->sampling, (std::vector<std::pair<int, int>>{{1500, 1}}));
    // The board kind shows the two index labels of the thickness panel.
    EXPECT_EQ(s.win.label("lblN1")->text(), "n1:");
    EXPECT_EQ(s.win.label("lblN2data")->text(), "0");
    EXPECT_EQ(s.win.label("stockct")->text(), " 0");
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(s.win.Shape7[n]->isVisibleTo(&s.win));

    // No at shut-down writes the startup file only, now with the full path.
    s.box.shown.clear();
    s.box.answer(AnswerNo);
    ASSERT_TRUE(FormUnload(s.p));
    EXPECT_EQ(slurp(dir.file("mira.env")), slurp(data("handmade/mira.env")));
    const std::string ini = slurp(dir.file("mira.int"));
    EXPECT_NE(ini.find("\r\n" + dir.file("mira.env") + "\r\n 0 \r\n 40 \r\n"), std::string::npos) << ini;
}

// The hand-written configuration with some of its lines replaced (1-based line numbers).
std::string editedHandmadeEnv(const std::vector<std::pair<int, std::string>>& edits) {
    const std::string env = slurp(data("handmade/mira.env"));
    std::vector<std::string> ls;
    for (size_t a = 0, b; (b = env.find("\r\n", a)) != std::string::npos; a = b + 2) ls.push_back(env.substr(a, b - a));
    for (const auto& [line, text] : edits) ls.at(line - 1) = text;
    std::string out;
    for (const auto& l : ls) out += l + "\r\n";
    return out;
}

TEST(Startup, CurvesThatCannotBeComputedAreReportedAndKept) {
    // Lines 21 and 35 hold the reference's kind and index file, 40, 54 and 55
    // the coating's kind, index file and board data file.
    const std::string sellmeierFails = " 2 ";   // with A1 = -5 below: n squared turns negative
    const struct {
        const char* name;
        Language lang;
        std::vector<std::pair<int, std::string>> edits;
        std::vector<std::string> texts; // reference first, then coating
        bool refKept, filmKept;
    } cases[] = {
        {"reference file missing", Language::English, {{21, " 3 "}, {35, "/nowhere/ref.ref"}, {40, " 2 "}},
         {"The Refractive index file did not load"}, true, false},
        {"reference formula fails", Language::English, {{21, sellmeierFails}, {29, "-5 "}, {40, " 2 "}},
         {"An error occurred. The changes don't apply"}, true, false},
        {"coating file missing", Language::English, {{40, " 3 "}, {54, "/nowhere/film.ind"}},
         {"The Refractive index file did not load"}, false, true},
        {"both fail", Language::English, {{21, " 3 "}, {40, " 4 "}},
         {"The Refractive index file did not load", "The board refraction index data did not load"}, true, true},
        {"Japanese", Language::Japanese, {{21, " 3 "}, {40, " 4 "}},
         {"分散データが読み込まれていません。", "基板屈折率データが読み込まれていません。"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFolder dir;
        fs::copy_file(data("handmade/mira.int"), dir.file("mira.int"));
        fs::copy_file(data("handmade/mira.cal"), dir.file("mira.cal"));
        std::ofstream(dir.file("mira.env"), std::ios::binary) << editedHandmadeEnv(c.edits);
        Started s(editionFor(c.lang, 380), 0);
        s.p.m.ReferenceReflectance.fill(7);
        s.p.m.FilmIndex.fill(7);
        FormLoad(s.p);
        ASSERT_EQ(s.p.m.Config.StandardPath, ""); // the configuration itself was read
        ASSERT_EQ(s.box.shown.size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(s.box.shown[i].text, c.texts[i]);
            EXPECT_EQ(s.box.shown[i].dlgtype, 16);
            EXPECT_EQ(s.box.shown[i].title, c.lang == Language::Japanese ? "MIRA-LX ｴﾗｰ" : "MIRA-LX Error");
        }
        EXPECT_EQ(s.p.m.ReferenceReflectance[100] == 7, c.refKept);
        EXPECT_EQ(s.p.m.FilmIndex[100] == 7, c.filmKept);
        EXPECT_TRUE(s.status().endsWith(":mira.env")); // start-up went on to the end
    }
}

TEST(Startup, AStandardThatCannotBeReadLeavesNoJudgement) {
    StartFolder dir;
    fs::copy_file(data("handmade/mira.int"), dir.file("mira.int"));
    std::ofstream(dir.file("mira.env"), std::ios::binary) << editedHandmadeEnv({{20, "/nowhere/lens.std"}});
    Started s(editionFor(Language::English, 380), 0);
    s.p.m.Standard.RefUse = true;
    s.p.m.Standard.Wave[1] = 550;
    FormLoad(s.p);
    EXPECT_EQ(s.p.m.Config.StandardPath, "");
    EXPECT_EQ(s.p.m.Standard, StandardRecord{});
    EXPECT_EQ(s.p.m.Config.AverageMax, 650); // the configuration itself stays
}

TEST(Startup, UnreadableConfigurationFallsBackToMiraEnv) {
    StartFolder dir;
    std::ofstream(dir.file("mira.int"), std::ios::binary)
        << "MIRA-LX 380-780 Ver 3.21 Environment File\r\n" + dir.file("other.env") +
               "\r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 380 \r\n";
    std::ofstream(dir.file("other.env"), std::ios::binary) << "MIRA-LX 380-780 Ver 3.21 Environment File\r\n 9 \r\n";
    Started s(editionFor(Language::English, 380), 0);
    s.p.m.Config.SampleTime = 55; // overwritten by the defaults
    FormLoad(s.p);
    EXPECT_EQ(s.p.m.ConfigPath, "mira.env");
    ConfigRecord expected = DefaultConfig(editionFor(Language::English, 380));
    expected.AverageCount = 1;
    // The automatic axis of the first redraw may have moved these.
    expected.ReflMax = s.p.m.Config.ReflMax;
    expected.ReflMin = s.p.m.Config.ReflMin;
    expected.ReflInterval = s.p.m.Config.ReflInterval;
    EXPECT_EQ(s.p.m.Config, expected);
    EXPECT_EQ(s.p.m.ComPort, 0); // the startup file itself was read
    EXPECT_EQ(s.status(), "Configuration filename:mira.env");
    std::vector<std::string> texts;
    for (const auto& b : s.box.shown) texts.push_back(b.text);
    ASSERT_EQ(texts.size(), 2u); // calibration, then the configuration file
    EXPECT_EQ(texts[1].rfind("An error occurred while loading the configuration file( 62)\r\rConfiguration filename:" +
                                 dir.file("other.env"),
                             0),
              0u);
}

// The configuration the startup file names cannot be read (on a drive not
// mounted yet): the start runs on the defaults under "mira.env". At close an
// existing "mira.env", which this session never read, is replaced only after
// the replace question (Cancel: the save dialog), and unless the session read
// or saved a configuration the startup file keeps naming the one it named.
TEST(Startup, AConfigurationThatCouldNotBeReadIsNeitherReplacedUnaskedNorForgotten) {
    const struct {
        const char* what;
        bool labThere;     // the named configuration can be read after all
        bool miraEnvThere; // the start folder holds a "mira.env"
        std::vector<int> answers; // the save question, then the replace question
        const char* savedAs;      // the save dialog's name; nullptr cancels it
        bool asked;               // the replace question came
        const char* written;      // the configuration written: "lab", "mira.env", "new.env", or "" none
        const char* named;        // what the startup file names then, as written
    } cases[] = {
        {"No", false, true, {AnswerNo}, nullptr, false, "", "lab"},
        {"Yes, Cancel, dialog cancelled", false, true, {AnswerYes, AnswerCancel}, nullptr, true, "", "lab"},
        {"Yes, box closed, saved as", false, true, {AnswerYes, AnswerClosed}, "new.env", true, "new.env", "new.env"},
        {"Yes, OK", false, true, {AnswerYes, AnswerOk}, nullptr, true, "mira.env", "mira.env"},
        {"Yes, no mira.env there", false, false, {AnswerYes}, nullptr, false, "mira.env", "mira.env"},
        {"read at start, Yes", true, true, {AnswerYes}, nullptr, false, "lab", "lab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartFolder dir;
        const std::string lab = dir.file(c.labThere ? "lab.env" : "net/lab.env");
        const std::string handmade = slurp(data("handmade/mira.env"));
        std::vector<std::string> ini = LinesAsRead(slurp(data("handmade/mira.int")));
        ini[1] = lab;
        spit(dir.file("mira.int"), JoinCrLf(ini));
        if (c.labThere) spit(lab, handmade);
        if (c.miraEnvThere) spit(dir.file("mira.env"), handmade);
        Started s(editionFor(Language::English, 380), 0);
        s.p.seams.fileDialog = [&](const FileDialogRequest& r) {
            s.dialogs.push_back(r);
            return c.savedAs ? FileDialogResult{false, dir.file(c.savedAs), 1} : FileDialogResult{};
        };
        FormLoad(s.p);
        EXPECT_EQ(s.p.m.ConfigPath, c.labThere ? lab : "mira.env");
        s.p.m.Config.SampleTime = 1234; // the session's settings
        s.box.shown.clear();
        for (int a : c.answers) s.box.answer(a);
        ASSERT_TRUE(FormUnload(s.p));

        ASSERT_EQ(s.box.shown.size(), c.asked ? 2u : 1u);
        if (c.asked) {
            EXPECT_TRUE(IsReplaceQuestion(s.box.shown[1]));
        }
        const std::string written = c.written;
        EXPECT_EQ(s.dialogs.size(), c.asked && written != "mira.env" ? 1u : 0u) << "Cancel brings the save dialog";
        Started next(editionFor(Language::English, 380), 0);
        next.p.m.StartDir = dir.path.string();
        const struct {
            std::string name, path;
            bool there;
        } files[] = {{"lab", lab, c.labThere}, {"mira.env", dir.file("mira.env"), c.miraEnvThere},
                     {"new.env", dir.file("new.env"), false}};
        for (const auto& f : files) {
            if (f.name == written) {
                ASSERT_TRUE(LoadConfigFile(next.p, f.path)) << f.name;
                EXPECT_EQ(next.p.m.Config.SampleTime, 1234) << "the session's configuration in " << f.name;
            } else if (f.there) {
                EXPECT_EQ(slurp(f.path), handmade) << f.name;
            } else {
                EXPECT_FALSE(fs::exists(f.path)) << f.name;
            }
        }
        ASSERT_TRUE(LoadStartupFile(next.p));
        EXPECT_EQ(next.p.m.ConfigPath, std::string(c.named) == "lab" ? lab : dir.file(c.named));
        EXPECT_EQ(next.p.m.ComPort, 0) << "the rest of the startup file as before";
    }
}

// The same start, then File ▸ Replace config file: as at close, the existing
// "mira.env", which this session neither read nor wrote, is replaced only
// after the replace question; Cancel or a closed box goes to the save-as
// dialog. Once the session wrote a configuration, it saves without asking.
TEST(Startup, ReplaceConfigFileAsksBeforeWritingOverAConfigurationTheSessionDidNotRead) {
    const struct {
        const char* what;
        int answer;          // to the replace question
        const char* savedAs; // the save dialog's name; nullptr cancels it
        const char* written; // the configuration written: "mira.env", "new.env", or "" none
    } cases[] = {
        {"OK", AnswerOk, nullptr, "mira.env"},
        {"Cancel, dialog cancelled", AnswerCancel, nullptr, ""},
        {"Cancel, saved as", AnswerCancel, "new.env", "new.env"},
        {"box closed, dialog cancelled", AnswerClosed, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartFolder dir;
        const std::string handmade = slurp(data("handmade/mira.env"));
        std::vector<std::string> ini = LinesAsRead(slurp(data("handmade/mira.int")));
        ini[1] = dir.file("net/lab.env");
        spit(dir.file("mira.int"), JoinCrLf(ini));
        spit(dir.file("mira.env"), handmade);
        Started s(editionFor(Language::English, 380), 0);
        s.p.seams.fileDialog = [&](const FileDialogRequest& r) {
            s.dialogs.push_back(r);
            return c.savedAs ? FileDialogResult{false, dir.file(c.savedAs), 1} : FileDialogResult{};
        };
        FormLoad(s.p);
        ASSERT_EQ(s.p.m.ConfigPath, "mira.env");
        s.p.m.Config.SampleTime = 1234; // the session's settings
        s.box.shown.clear();
        s.box.answer(c.answer);
        ENVIRON_SAVE_Click(s.p);

        ASSERT_EQ(s.box.shown.size(), 1u);
        EXPECT_TRUE(IsReplaceQuestion(s.box.shown[0]));
        const std::string written = c.written;
        EXPECT_EQ(s.dialogs.size(), written == "mira.env" ? 0u : 1u) << "Cancel brings the save dialog";
        if (written == "mira.env") {
            EXPECT_NE(slurp(dir.file("mira.env")), handmade);
        } else {
            EXPECT_EQ(slurp(dir.file("mira.env")), handmade);
        }
        EXPECT_EQ(fs::exists(dir.file("new.env")), written == "new.env");
        EXPECT_EQ(s.p.m.ConfigPath, written == "new.env" ? dir.file("new.env") : "mira.env");

        // Written in this session: the next replace asks nothing.
        if (!written.empty()) {
            s.box.shown.clear();
            ENVIRON_SAVE_Click(s.p);
            EXPECT_TRUE(s.box.shown.empty());
            Started next(editionFor(Language::English, 380), 0);
            ASSERT_TRUE(LoadConfigFile(next.p, dir.file(written)));
            EXPECT_EQ(next.p.m.Config.SampleTime, 1234);
        }
    }
}

// A standard file the configuration names could not be read at start-up
// (missing for now, or damaged): no judgement runs, and a configuration
// saved keeps naming it until the operator loads, saves or clears a standard.
TEST(Startup, AStandardThatCouldNotBeReadStaysNamedUntilTheOperatorChangesIt) {
    const struct {
        const char* what;
        void (*act)(Started&, const StartFolder&);
        int closeAnswer;
        const char* savedConfig; // the configuration file written, in the start folder
        const char* named;       // the standard it names: "later" the unread one, else a file of the start folder
    } cases[] = {
        {"nothing done, Yes at close", [](Started&, const StartFolder&) {}, AnswerYes, "mira.env", "later"},
        {"the configuration replaced in the session", [](Started& s, const StartFolder&) { ENVIRON_SAVE_Click(s.p); },
         AnswerNo, "mira.env", "later"},
        {"a standard loaded",
         [](Started& s, const StartFolder& dir) { LoadStandardFrom(s.p, StandardFiles(), dir.file("lens.std")); },
         AnswerYes, "mira.env", "lens.std"},
        {"a standard saved",
         [](Started& s, const StartFolder& dir) {
             const StandardForm f = StandardFormFromRecords(s.p.ed, {}, {}, {});
             SaveStandardAs(s.p, StandardFiles(), f, dir.file("mine.std"));
         },
         AnswerYes, "mira.env", "mine.std"},
        {"a configuration without a standard opened",
         [](Started& s, const StartFolder& dir) {
             s.p.seams.fileDialog = [&dir](const FileDialogRequest&) {
                 return FileDialogResult{false, dir.file("plain.env"), 1};
             };
             ENVIRON_OPEN_Click(s.p);
         },
         AnswerYes, "plain.env", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartFolder dir;
        const std::string later = dir.file("later/lens.std");
        fs::copy_file(data("handmade/mira.int"), dir.file("mira.int"));
        spit(dir.file("mira.env"), editedHandmadeEnv({{20, later}}));
        spit(dir.file("plain.env"), editedHandmadeEnv({{20, ""}}));
        fs::copy_file(data("handmade/lens.std"), dir.file("lens.std"));
        Started s(editionFor(Language::English, 380), 0);
        FormLoad(s.p);
        EXPECT_EQ(s.p.m.Config.StandardPath, "");
        EXPECT_EQ(s.p.m.Standard, StandardRecord{});
        c.act(s, dir);
        s.box.answer(c.closeAnswer);
        ASSERT_TRUE(FormUnload(s.p));
        const std::vector<std::string> env = LinesAsRead(slurp(dir.file(c.savedConfig)));
        ASSERT_EQ(env.size(), 57u);
        EXPECT_EQ(env[19], std::string(c.named) == "later" ? later : *c.named ? dir.file(c.named) : "");
    }
}

// Both models started in one folder: this edition does not read the other
// model's startup file, says so, runs on its defaults, and leaves the file as
// it is at close, whatever the answer.
TEST(Startup, TheOtherModelsStartupFileIsLeftAsItIs) {
    ForEachEditionAndAnswer({AnswerNo, AnswerYes}, [](const Edition& ed, int answer, StartFolder& dir) {
        const Edition& other = editionFor(ed.lang, ed.model440() ? 380 : 440);
        WriteStartFiles(other, 3);
        const std::string ini = slurp(dir.file("mira.int")), env = slurp(dir.file("mira.env"));
        Started s(ed, 0);
        FormLoad(s.p);
        const ConfigTexts& t = configTexts(ed);
        const std::string text = std::string(t.otherModelStartup) + "\r\r" + t.startupFilename + ":" +
                                 dir.file("mira.int") + "\r\r" + t.otherModelDefaults;
        const auto said = std::find_if(s.box.shown.begin(), s.box.shown.end(),
                                       [&](const test::ShownBox& b) { return b.text == text; });
        ASSERT_NE(said, s.box.shown.end());
        EXPECT_EQ(said->dlgtype, 48);
        EXPECT_EQ(said->title, ed.japanese() ? "MIRA-LX ﾜｰﾆﾝｸﾞ" : "MIRA-LX Warning");
        EXPECT_EQ(s.p.m.ComPort, 5) << "the defaults, not the other instrument's port";
        EXPECT_EQ(s.p.m.ConfigPath, "mira.env");

        s.box.shown.clear();
        s.box.answer(answer);
        s.box.answer(AnswerCancel); // the other model's "mira.env" is kept
        ASSERT_TRUE(FormUnload(s.p));
        EXPECT_EQ(slurp(dir.file("mira.int")), ini);
        EXPECT_EQ(slurp(dir.file("mira.env")), env);
        EXPECT_EQ(s.box.shown.size(), answer == AnswerYes ? 2u : 1u);
    });
}

// A startup file cut after its fourth line (header, configuration path, COM
// port 0 for GPIB, first lamp pixel): the start runs on the default
// configuration but on what the file held, and the close writes that back,
// so that the next start still talks GPIB with this instrument's pixel. No
// keeps the configuration the file named; Yes saves the session's
// configuration, which the file then names.
TEST(Startup, ACutStartupFileKeepsWhatItHeldThroughAClose) {
    ForEachEditionAndAnswer({AnswerNo, AnswerYes}, [](const Edition& ed, int answer, StartFolder& dir) {
        WriteStartFiles(ed, 0);
        fs::remove(dir.file("mira.env"));
        const std::string lab = dir.file("lab.env");
        const std::vector<std::string> cut = {EnvironmentHeader(ed), lab, " 0 ", " 40 "};
        spit(dir.file("mira.int"), JoinCrLf(cut));
        Started s(ed, 0);
        FormLoad(s.p);
        EXPECT_FALSE(s.p.m.UseSerial) << "the GPIB link the file names";
        EXPECT_EQ(s.p.m.LineCalibration[0], 40);
        EXPECT_EQ(s.p.m.ConfigPath, "mira.env") << "the session runs on the default configuration";
        const std::string message = std::string(configTexts(ed).startupLoadError) + "( 62)";
        EXPECT_TRUE(std::any_of(s.box.shown.begin(), s.box.shown.end(),
                                [&](const test::ShownBox& b) { return b.text.rfind(message, 0) == 0; }));

        s.box.shown.clear();
        s.box.answer(answer);
        ASSERT_TRUE(FormUnload(s.p));
        std::vector<std::string> expected = cut;
        expected[1] = answer == AnswerYes ? dir.file("mira.env") : lab;
        for (int i = 1; i < ed.calibLineCount; ++i) expected.push_back(PrintForm(ed.defaultLineCalibration[i]));
        expected.push_back(" 380 ");
        EXPECT_EQ(slurp(dir.file("mira.int")), JoinCrLf(expected));
        EXPECT_EQ(fs::exists(dir.file("mira.env")), answer == AnswerYes);
    });
}

// Both models started in one folder: the calibration file there is the other
// model's. The start says so, with its path, and runs on the shift 4; the
// calibration dialog's OK replaces the file only after the replace question,
// and Cancel there keeps the file and the shift.
TEST(Startup, TheOtherModelsCalibrationFileIsNeitherUsedNorReplacedUnasked) {
    ForEachEditionAndAnswer({AnswerCancel, AnswerOk}, [](const Edition& ed, int answer, StartFolder& dir) {
        WriteStartFiles(ed, 0);
        const Edition& other = editionFor(ed.lang, ed.model440() ? 380 : 440);
        ASSERT_EQ(SaveCalibrationFile(dir.file("mira.cal"), other, 6), FileOk);
        const std::string otherFile = slurp(dir.file("mira.cal"));
        Started s(ed, 0);
        FormLoad(s.p);
        const ConfigTexts& t = configTexts(ed);
        const std::string text = std::string(t.otherModelCalibration) + "\r\r" + t.calFilename + ":" +
                                 dir.file("mira.cal") + "\r\r" + t.calIs + " 4" + t.calSetted;
        ASSERT_EQ(s.box.shown.size(), 1u) << "the one message of the start";
        EXPECT_EQ(s.box.shown[0].text, text);
        EXPECT_EQ(s.box.shown[0].dlgtype, 48);
        EXPECT_EQ(s.box.shown[0].title, ed.japanese() ? "MIRA-LX ﾜｰﾆﾝｸﾞ" : "MIRA-LX Warning");
        EXPECT_EQ(s.p.m.WavelengthShift, 4);

        s.box.shown.clear();
        s.box.answer(AnswerOk); // the apply question
        s.box.answer(answer);   // the replace question
        bool hidden = false;
        {
            test::WhileModal whileShown([&] {
                auto* d = qobject_cast<WaveCalDisp*>(QApplication::activeModalWidget());
                if (!d) return;
                d->Text1->setText(QStringLiteral("5"));
                d->Command1->click();
                hidden = !d->isVisible();
                if (!hidden) d->Command2->click();
            });
            ShowWaveCalDisp(s.p, &s.win);
        }
        EXPECT_TRUE(hidden);
        ASSERT_EQ(s.box.shown.size(), 2u);
        EXPECT_TRUE(IsReplaceQuestion(s.box.shown[1], ed.lang));
        if (answer == AnswerCancel) {
            EXPECT_EQ(s.p.m.WavelengthShift, 4);
            EXPECT_EQ(slurp(dir.file("mira.cal")), otherFile);
            return;
        }
        EXPECT_EQ(s.p.m.WavelengthShift, 5);
        EXPECT_EQ(slurp(dir.file("mira.cal")), FromUtf8(CalibrationFileText(ed, 5), ed.codePage));
        // Now the edition's own file: replaced after the apply question alone.
        s.box.shown.clear();
        s.box.answer(AnswerOk);
        int shift = 5;
        EXPECT_EQ(WaveCalOk(s.p, "3", shift), WaveCalAfterOk::Hide);
        EXPECT_EQ(s.box.shown.size(), 1u);
        EXPECT_EQ(slurp(dir.file("mira.cal")), FromUtf8(CalibrationFileText(ed, 3), ed.codePage));
    });
}

// Once started, a write past the file-size limit (a printout to a PDF file,
// as well as a save) fails with its error instead of ending the program.
TEST(Startup, AWritePastTheFileSizeLimitDoesNotEndTheSession) {
    StartFolder dir;
    int result = -1;
    ASSERT_TRUE(RunUnderFileSizeLimit(
        300,
        [&] {
            Program p(editionFor(Language::English, 380));
            test::ScriptedMsgBox box;
            p.msg.setBackend(&box);
            p.instrument = std::make_unique<test::RecordingLink>(0);
            FormLoad(p);
            std::ofstream out(dir.file("print.pdf"), std::ios::binary);
            out << std::string(1000, 'x') << std::flush;
            return out.good() ? 1 : 0;
        },
        result))
        << "the write ended the program";
    EXPECT_EQ(result, 0) << "the write failed";
}

TEST(Startup, ShutDownAnswers) {
    const struct {
        int answer;
        bool ends;
        bool configWritten;
        bool startupWritten;
    } cases[] = {
        {AnswerCancel, false, false, false},
        {AnswerNo, true, false, true},
        {AnswerClosed, true, false, true},
        {AnswerYes, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        StartFolder dir;
        Started s(editionFor(Language::English, 380), 0);
        FormLoad(s.p);
        s.box.shown.clear();
        s.box.answer(c.answer);
        EXPECT_EQ(FormUnload(s.p), c.ends);
        // The start folder is put in front of a bare name, even when the operator cancels.
        EXPECT_EQ(s.p.m.ConfigPath, dir.file("mira.env"));
        EXPECT_EQ(fs::exists(dir.file("mira.env")), c.configWritten);
        EXPECT_EQ(fs::exists(dir.file("mira.int")), c.startupWritten);
        EXPECT_EQ(s.link->closes, c.ends ? 1 : 0);
        EXPECT_EQ(s.box.shown.size(), 1u);
    }
}

TEST(Startup, FailedConfigurationSaveOffersSaveAs) {
    StartFolder dir;
    Started s(editionFor(Language::English, 380), 0);
    FormLoad(s.p);
    s.p.m.ConfigPath = dir.file("gone/mira.env");
    s.box.shown.clear();
    ASSERT_TRUE(FormUnload(s.p));
    ASSERT_EQ(s.box.shown.size(), 2u);
    EXPECT_EQ(s.box.shown[1].text, "An error occurred while creating the configuration file( 76)\r\r"
                                   "Configuration filename:" + dir.file("gone/mira.env"));
    ASSERT_EQ(s.dialogs.size(), 1u); // the save-as dialog, cancelled here
    EXPECT_TRUE(s.dialogs[0].save);
    EXPECT_TRUE(fs::exists(dir.file("mira.int")));
}

// A name the shut-down's save as does not save under (refused, a file kept,
// a failed write) brings the dialog back on that name, until the
// configuration is saved or the operator cancels: the session's settings are
// not lost after "choose another name".
TEST(Startup, ShutDownSaveAsComesBackUntilTheConfigurationIsSaved) {
    const Edition& en = editionFor(Language::English, 380);
    const Edition& ja = editionFor(Language::Japanese, 380);
    const struct {
        const char* what;
        const Edition* ed;
        std::vector<std::string> names; // chosen in turn, in the start folder; "" cancels
        const char* CommonTexts::*reason; // of the first name's refusal; nullptr: not refused
        int savedAt;                      // index of the name saved under; -1: none
    } cases[] = {
        {"outside the code page", &en, {"規格.env", "good.env"}, &CommonTexts::pathOutsideCodePage, 1},
        {"outside the code page, then cancelled", &en, {"規格.env", ""}, &CommonTexts::pathOutsideCodePage, -1},
        {"a line end", &en, {"a\nb.env", "good.env"}, &CommonTexts::pathControlCharacter, 1},
        {"CR LF, Japanese", &ja, {"設定\r\n.env", "設定.env"}, &CommonTexts::pathControlCharacter, 1},
        {"two refusals", &en, {"規格.env", "x\ry.env", "good.env"}, &CommonTexts::pathOutsideCodePage, 2},
        {"a file kept", &en, {"kept.env", "good.env"}, nullptr, 1},
        {"a failed write", &en, {"gone/x.env", "good.env"}, nullptr, 1},
        {"a good name at once", &en, {"good.env"}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartFolder dir;
        Started s(*c.ed, 0);
        FormLoad(s.p);
        s.p.m.Config.SampleTime = 1234; // the session's settings
        s.p.m.ConfigPath = dir.file("gone/mira.env");
        test::spit(dir.file("kept.env"), "keep me\r\n");
        size_t next = 0;
        s.p.seams.fileDialog = [&](const FileDialogRequest& r) {
            s.dialogs.push_back(r);
            const std::string name = next < c.names.size() ? c.names[next++] : "";
            return name.empty() ? FileDialogResult{} : FileDialogResult{false, dir.file(name), 1};
        };
        s.box.shown.clear();
        s.box.answer(AnswerYes);    // to the save question
        s.box.answer(AnswerOk);     // to the failed save over ConfigPath
        s.box.answer(AnswerCancel); // to the replace question, where there is one
        ASSERT_TRUE(FormUnload(s.p));

        ASSERT_EQ(s.dialogs.size(), c.names.size());
        EXPECT_EQ(s.dialogs[0].fileName, dir.file("gone/mira.env"));
        for (size_t i = 1; i < c.names.size(); ++i) {
            EXPECT_TRUE(s.dialogs[i].save);
            EXPECT_EQ(s.dialogs[i].fileName, dir.file(c.names[i - 1])) << "again on the name before";
        }
        if (c.reason) {
            const ConfigTexts& t = configTexts(*c.ed);
            ASSERT_GE(s.box.shown.size(), 3u);
            ExpectPathRefused(s.box.shown[2], *c.ed, t.configSaveError, t.configFilename, dir.file(c.names[0]),
                              c.reason);
        }
        EXPECT_EQ(slurp(dir.file("kept.env")), "keep me\r\n");
        for (size_t i = 0; i < c.names.size(); ++i) {
            if (int(i) != c.savedAt && !c.names[i].empty() && c.names[i] != "kept.env") {
                EXPECT_FALSE(fs::exists(dir.file(c.names[i]))) << c.names[i];
            }
        }
        // The startup file names the configuration saved, which holds the session's settings.
        Started nextStart(*c.ed, 0);
        nextStart.p.m.StartDir = dir.path.string();
        ASSERT_TRUE(LoadStartupFile(nextStart.p));
        if (c.savedAt < 0) {
            EXPECT_EQ(nextStart.p.m.ConfigPath, dir.file("gone/mira.env"));
            continue;
        }
        const std::string saved = dir.file(c.names[size_t(c.savedAt)]);
        EXPECT_EQ(nextStart.p.m.ConfigPath, saved);
        ASSERT_TRUE(LoadConfigFile(nextStart.p, saved));
        EXPECT_EQ(nextStart.p.m.Config.SampleTime, 1234);
    }
}

TEST(Startup, ClosingTheMainWindowAsksFirst) {
    StartFolder dir;
    Started s(editionFor(Language::English, 380), 0);
    WireMainWindow(s.win);
    FormLoad(s.p);
    s.win.show();
    s.box.answer(AnswerCancel);
    EXPECT_FALSE(s.win.close());
    EXPECT_TRUE(s.win.isVisible());
    EXPECT_FALSE(fs::exists(dir.file("mira.int")));
    s.box.answer(AnswerNo);
    EXPECT_TRUE(s.win.close());
    EXPECT_FALSE(s.win.isVisible());
    EXPECT_TRUE(fs::exists(dir.file("mira.int")));
}

TEST(Startup, CommaLocaleChangesNoByte) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    {
        StartFolder dir;
        for (const char* f : {"mira.int", "mira.env", "mira.cal"})
            fs::copy_file(data(std::string("handmade/") + f), dir.file(f));
        Started s(editionFor(Language::English, 380), 0);
        FormLoad(s.p);
        EXPECT_EQ(s.p.m.Config.ReflMin, 10.5);
        s.box.answer(AnswerYes);
        ASSERT_TRUE(FormUnload(s.p));
        EXPECT_EQ(slurp(dir.file("mira.env")), slurp(data("handmade/mira.env")));
    }
    std::setlocale(LC_ALL, old.c_str());
}

TEST(ConfigMenu, FileMenuItemsRunTheConfigurationCommands) {
    const struct {
        const Edition* ed;
        const char* statusLabel;
    } cases[] = {
        {&editionFor(Language::English, 380), "Configuration filename:"},
        {&editionFor(Language::Japanese, 440), "環境ﾌｧｲﾙ名:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusLabel);
        StartFolder dir;
        Started s(*c.ed, 0);
        WireMainWindow(s.win);
        FormLoad(s.p);
        s.box.shown.clear();
        std::string chosen;
        s.p.seams.fileDialog = [&](const FileDialogRequest& r) {
            s.dialogs.push_back(r);
            return FileDialogResult{false, chosen, 1};
        };

        s.p.m.ConfigPath = dir.file("a.env");
        s.win.item("ENVIRON_SAVE")->trigger();
        EXPECT_TRUE(fs::exists(dir.file("a.env")));

        chosen = dir.file("b.env");
        s.p.m.Config.SampleTime = 1234;
        s.win.item("ENVIRON_NAME")->trigger();
        EXPECT_EQ(s.p.m.ConfigPath, dir.file("b.env"));
        EXPECT_EQ(s.status().toStdString(), c.statusLabel + dir.file("b.env"));

        chosen = dir.file("a.env");
        s.win.item("ENVIRON_OPEN")->trigger();
        EXPECT_EQ(s.p.m.ConfigPath, dir.file("a.env"));
        EXPECT_EQ(s.p.m.Config.SampleTime, 3000);
        EXPECT_EQ(s.status().toStdString(), c.statusLabel + dir.file("a.env"));
        ASSERT_EQ(s.dialogs.size(), 2u);
        EXPECT_TRUE(s.dialogs[0].save);
        EXPECT_FALSE(s.dialogs[1].save);
        EXPECT_TRUE(s.box.shown.empty());
    }
}
