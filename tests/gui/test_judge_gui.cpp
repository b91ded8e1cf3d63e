// The standard on the main window: read at start-up and by the open
// configuration command, the judgement status bar after a measurement, the
// limit lines on the graph, and the stock counter with its "Addition" box.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "measure/Judge.h"
#include "startup/Startup.h"
#include "measure/Workflow.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"
#include "support/display/Pixels.h"

using namespace mira;
using namespace mira::test;
namespace fs = std::filesystem;

namespace {

// A start folder with the calibration file, a startup file and a default
// configuration that names `standardPath`.
struct StartFolder {
    // Temporary folder the start-up files are written into; the configurations and standards the
    // tests make later go here as well.
    TempDir dir;
    InFolder in{dir.path}; // after dir: the old folder is current again before this one goes
    // Writes mira.env naming the standard, then a startup file whose StartDir is this folder and
    // whose port is 1; a Started built afterwards is expected to read the standard through this
    // mira.env, as the first test checks.
    explicit StartFolder(const std::string& standardPath) {
        fs::copy_file(data("handmade/mira.cal"), dir.path / "mira.cal");
        writeConfig("mira.env", standardPath);
        Program p(editionFor(Language::English, 380));
        InitDefaultsModel(p.m);
        p.m.StartDir = dir.path.string();
        p.m.ComPort = 1;
        SaveStartupFile(p);
    }
    // Saves a default configuration that differs only in StandardPath; the function returns void
    // because gtest's ASSERT_TRUE returns from the enclosing function on failure and is allowed
    // only in void functions.
    void writeConfig(const std::string& name, const std::string& standardPath) const {
        Program p(editionFor(Language::English, 380));
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.Config.StandardPath = standardPath;
        ASSERT_TRUE(SaveConfigFile(p, dir / name));
    }
    // Full path of a file in the folder, as a string for comparing with message texts and file
    // contents.
    std::string file(const std::string& name) const { return dir / name; }
};

// A started program: the window is built on p, so p has to stay declared before win; the
// constructor swaps in the scripted message box, the scripted instrument, a fixed clock and a
// stubbed file dialog, then wires the window and runs FormLoad.
struct Started {
    Program p{editionFor(Language::English, 380)};
    ScriptedMsgBox box;
    MainWindow win{p};
    // Set from UseScriptedInstrument in the constructor; measureFlat scripts the readings through
    // it with then().
    ScriptedInstrument* link;
    // File the stubbed file dialog hands back; while it is empty the dialog reports a cancel.
    std::string chosen;
    Started() {
        p.msg.setBackend(&box);
        link = &UseScriptedInstrument(p);
        // A fixed clock, so any time the program reads is the same on every run.
        p.seams.now = [] { return 45000.5; };
        // The first field of the result is the cancel flag, true exactly when chosen is empty.
        p.seams.fileDialog = [this](const FileDialogRequest&) { return FileDialogResult{chosen.empty(), chosen, 1}; };
        WireMainWindow(win);
        FormLoad(p);
    }
    // Text of panel i of StatusBar2; panels are counted from 1.
    QString panel(int i) const { return win.StatusBar2->panelText(i); }
    std::vector<QString> panels() const {
        std::vector<QString> v;
        // Panels 1 to 7 in order, the same shape as kLensHeadings.
        for (int i = 1; i <= 7; ++i) v.push_back(panel(i));
        return v;
    }
    // Background, reference, then slot n at a flat reflectance r (%).
    void measureFlat(int n, double r) {
        // The counts are picked so that (sample − 100) / (1100 − 100) × 50 = r with the 50 %
        // reference: for r = 8 the sample reads 100 + 160 = 260, and (260 − 100) / 1000 × 50 = 8.
        p.m.ReferenceReflectance.fill(50);
        // Two readings queued, then taken by the Background and Reference buttons in that order.
        link->then({0, FlatSpectrum(100), {}, false}).then({0, FlatSpectrum(1100), {}, false});
        win.Command1->click();
        win.Command2->click();
        link->then({0, FlatSpectrum(100 + 1000 * r / 50), {}, false});
        win.Mes_bt[n]->click();
        // The slot must be marked measured before any panel is read.
        ASSERT_TRUE(p.m.SlotMeasured[n]);
    }
};

std::string lensPath() { return data("handmade/lens.std").string(); }

// Panel headings 1 to 7 with no verdict yet; with this standard the fourth panel stays blank.
const std::vector<QString> kLensHeadings = {"Judgement:", "Reflectance:", "Average:", "",
                                            "Wavelength:", "ChromaC*:", "Hueh[deg]:"};

} // namespace

TEST(JudgeWindow, StartUpReadsTheStandardAndShowsItsHeadings) {
    StartFolder folder(lensPath());
    Started s;
    // The configuration keeps the path exactly as it was given.
    EXPECT_EQ(s.p.m.Config.StandardPath, lensPath());
    EXPECT_TRUE(s.p.m.Standard.RefUse);
    EXPECT_EQ(s.p.m.Standard.Wave[3], 650);
    EXPECT_EQ(s.p.m.ChromaStandard, (StandardLine{true, 8}));
    EXPECT_EQ(s.panels(), kLensHeadings);
    // No box shown during start-up mentions the standard, so it loaded without an error.
    for (const ShownBox& b : s.box.shown) EXPECT_EQ(b.text.find("standard"), std::string::npos) << b.text;

    // Shut-down keeps the path in the configuration and asks nothing about the standard.
    s.box.shown.clear();
    // Yes answers the one box shut-down shows.
    s.box.answer(AnswerYes);
    ASSERT_TRUE(FormUnload(s.p));
    EXPECT_EQ(s.box.shown.size(), 1u);
    // The path sits on a line of its own in mira.env, between CR LF pairs.
    EXPECT_NE(slurp(folder.file("mira.env")).find("\r\n" + lensPath() + "\r\n"), std::string::npos);
}

TEST(JudgeWindow, AStandardThatFailsAtStartUpIsReportedAndCleared) {
    StartFolder folder("");
    // mira.env is rewritten to name cut.std, which then gets only the first 200 bytes of the lens
    // standard.
    folder.writeConfig("mira.env", folder.file("cut.std"));
    spit(folder.file("cut.std"), slurp(data("handmade/lens.std")).substr(0, 200));
    Started s;
    ASSERT_FALSE(s.box.shown.empty());
    // The message joins its three parts with double carriage returns and names the file that
    // failed.
    EXPECT_EQ(s.box.shown.back().text, "An error occurred while loading the standard file( 62)\r\rStandard filename:" +
                                           folder.file("cut.std") + "\r\rThe standard file isn't set");
    // A failed load leaves nothing behind: a default record, an empty path and blank panels.
    EXPECT_EQ(s.p.m.Standard, StandardRecord{});
    EXPECT_EQ(s.p.m.Config.StandardPath, "");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.panel(i), "");
}

TEST(JudgeWindow, OpeningAConfigurationReadsItsStandard) {
    StartFolder folder("");
    Started s;
    EXPECT_EQ(s.panel(1), "");
    // Three configurations: one with the lens standard, one naming a file that does not exist, and
    // one with no standard.
    folder.writeConfig("lens.env", lensPath());
    folder.writeConfig("bad.env", folder.file("missing.std"));
    folder.writeConfig("none.env", "");

    s.chosen = folder.file("lens.env");
    s.win.item("ENVIRON_OPEN")->trigger();
    EXPECT_EQ(s.p.m.Config.StandardPath, lensPath());
    EXPECT_EQ(s.panels(), kLensHeadings);

    s.box.shown.clear();
    s.chosen = folder.file("bad.env");
    s.win.item("ENVIRON_OPEN")->trigger();
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].text, "An error occurred while loading the standard file( 53)\r\rStandard filename:" +
                                       folder.file("missing.std") + "\r\rThe standard file isn't set");
    EXPECT_EQ(s.p.m.Standard, StandardRecord{});
    EXPECT_EQ(s.panel(1), "");

    // The lens standard is loaded first, so the next step shows that a configuration without a
    // standard clears it rather than keeping the old one.
    s.chosen = folder.file("lens.env");
    s.win.item("ENVIRON_OPEN")->trigger();
    s.chosen = folder.file("none.env");
    s.win.item("ENVIRON_OPEN")->trigger();
    EXPECT_EQ(s.p.m.Standard, StandardRecord{});
    EXPECT_EQ(s.panel(1), "");
}

TEST(JudgeWindow, AMeasuredSlotOutsideTheStandardShowsNgAndTheLimitLines) {
    StartFolder folder(lensPath());
    Started s;
    s.measureFlat(1, 8);
    // 8 % everywhere: above every band, average 8 above 3.2, the peak of a
    // flat curve at 380 nm outside 480..600; a grey sample is within chroma 0..12.5.
    EXPECT_EQ(s.panel(1), "Judgement:");
    EXPECT_EQ(s.panel(2), "Reflectance:NG");
    EXPECT_EQ(s.panel(3), "Average:NG");
    EXPECT_EQ(s.panel(4), "");
    EXPECT_EQ(s.panel(5), "Wavelength:NG");
    EXPECT_EQ(s.panel(6), "ChromaC*:OK");
    // Only the heading is pinned; the hue value follows it.
    EXPECT_TRUE(s.panel(7).startsWith("Hueh[deg]:"));
    // The model holds the same verdict the panel shows.
    EXPECT_EQ(s.p.m.JudgePanels[PanelReflectance].Verdict, JudgeVerdict::Ng);

    // The graph shows the band limits and the two wavelength limits in grey.
    const QImage img = s.win.Picture1->image();
    // toPixel maps graph coordinates (nm, %) to pixels of the picture's image.
    ScaledCanvas* pic = s.win.Picture1;
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_TRUE(anyPixel(img, pic->toPixel(500, 3.75), 1, grey)); // upper limit between 450 and 550 nm
    EXPECT_TRUE(anyPixel(img, pic->toPixel(600, 0.875), 1, grey)); // lower limit between 550 and 650 nm
    // The wavelength limits are vertical lines, probed half-way up the reflectance range; 700 nm
    // has none.
    const double mid = (s.p.m.Config.ReflMin + s.p.m.Config.ReflMax) / 2;
    EXPECT_TRUE(anyPixel(img, pic->toPixel(480, mid), 1, grey));
    EXPECT_TRUE(anyPixel(img, pic->toPixel(600, mid), 1, grey));
    EXPECT_FALSE(anyPixel(img, pic->toPixel(700, mid), 1, grey));

    // Selecting a slot inside judges it again.
    s.measureFlat(2, 2);
    // At 2 % the average is under 3.2, so the panel turns OK.
    EXPECT_EQ(s.panel(3), "Average:OK");
}

TEST(JudgeWindow, AdditionBoxFeedsTheStockAndItsCounter) {
    StartFolder folder("");
    Started s;
    // The counter label shows the count with a leading space.
    QLabel* counter = s.win.label("stockct");
    s.measureFlat(1, 8);
    // Addition is off at first, so a measurement adds nothing to the stock.
    EXPECT_EQ(s.p.m.StockCount, 0);
    EXPECT_EQ(counter->text(), " 0");

    s.win.stock_ck->click();
    EXPECT_TRUE(s.p.m.StockAddition);
    s.measureFlat(2, 8);
    EXPECT_EQ(s.p.m.StockCount, 1);
    EXPECT_EQ(counter->text(), " 1");
    // The stocked point at [1][1] equals slot 2's colour x.
    EXPECT_EQ(s.p.m.StockPoints[1][1], s.p.m.SlotColor[2].x);

    s.win.stock_ck->click();
    EXPECT_FALSE(s.p.m.StockAddition);
    // With Addition off again, slot 3 leaves the count at 1.
    s.measureFlat(3, 8);
    EXPECT_EQ(s.p.m.StockCount, 1);
}
