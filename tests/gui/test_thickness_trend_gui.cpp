// The film-thickness trend window and its scale dialog, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/ThickGraph.h"
#include "display/dialogs/ThickGSetDlg.h"
#include "display/print/ProgramPrinter.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"
#include "support/display/HeldRepeat.h"
#include "support/display/Mouse.h"
#include "support/display/PdfFiles.h"
#include "support/display/Waiting.h"

using namespace mira;
using namespace mira::test;

namespace {

// Builds a program for the given edition, sends message boxes to the scripted `box`, sets defaults
// with thickness enabled and replaces the file dialog before WireMainWindow. Members are built in
// declaration order, so `p` exists before `w` takes it.
struct TrendFixture {
    Program p;
    ScriptedMsgBox box;
    MainWindow w{p};
    TempDir dir;
    std::string chosen;
    explicit TrendFixture(Language lang = Language::English) : p(editionFor(lang, 380)) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.Config.ThickEnabled = true;
        // Every file dialog returns `chosen`, and its first field is true while `chosen` is empty.
        p.seams.fileDialog = [this](const FileDialogRequest&) { return FileDialogResult{chosen.empty(), chosen, 1}; };
        WireMainWindow(w);
    }
    // Triggers the menu item and finds the window by object name; a later call finds the same
    // window again, as the first test checks.
    ThickGraph& open() {
        w.item("THICK_GRAPH")->trigger();
        auto* g = w.findChild<ThickGraph*>("ThickGraph");
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // Command1 adds the current ThicknessData to the trend, so the value must be set first.
    void add(ThickGraph& g, double v) {
        p.m.ThicknessData = v;
        g.Command1->click();
    }
};

std::string text(const QLabel* l) { return l->text().toStdString(); }

// Presses or releases at the widget's centre, delivered synchronously; a release reports that no
// button is still held.
void mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent e(type, at, target->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

TEST(TrendWindow, OpensModelessWithItsDefaults) {
    TrendFixture f;
    EXPECT_TRUE(f.w.item("THICK_GRAPH")->isEnabled());
    ThickGraph& g = f.open();
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(g.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(g.windowTitle(), "Film thickness graph");
    EXPECT_EQ(g.FileMnu->title(), "File");
    EXPECT_EQ(g.DATA_CLS_MNU->text(), "Clear all");
    EXPECT_EQ(g.GraphMnu->text(), "Graph setting");
    EXPECT_EQ(g.Frame2->title(), "Data information");
    // Before any point the y axis runs from 0 to 1000, and the counts show a leading blank.
    EXPECT_EQ(text(g.MaxYLab), "1000");
    EXPECT_EQ(text(g.MinYlab), "0");
    EXPECT_EQ(text(g.AllNumLab), " 0");
    EXPECT_EQ(text(g.ThicknessLab), "-");
    EXPECT_EQ(text(g.SellNumLab), "-");
    EXPECT_EQ(text(g.NmLab), "[nm]");
    // The x-axis labels read 1, 11, 21, 31, 41 and 51.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.Label3[size_t(i)]->text().toInt(), 1 + 10 * i);
    EXPECT_FALSE(g.CursorShape->isVisible());

    // Closing only hides it; the history is there at the next showing.
    f.add(g, 42);
    g.OkBn->click();
    EXPECT_FALSE(g.isVisible());
    // The unit is changed while the window is hidden, and the label shows [nd] at the next
    // showing, so the unit is read when the window opens.
    f.p.m.Config.ThickUnit = ThickUnitOptical;
    ThickGraph& again = f.open();
    EXPECT_EQ(&again, &g);
    EXPECT_EQ(text(g.AllNumLab), " 1");
    EXPECT_EQ(text(g.NmLab), "[nd]");

    // Shut-down closes the other windows.
    f.w.CloseOtherWindows();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(f.p.m.ThicknessTrend.History.Count, 1);

    TrendFixture j(Language::Japanese);
    EXPECT_EQ(j.open().windowTitle(), "膜厚ｸﾞﾗﾌ");
}

TEST(TrendWindow, AddPlotsRescalesAndDeletes) {
    TrendFixture f;
    ThickGraph& g = f.open();
    // With 3, 12 and 9.5 the automatic axis tops out at 20, and the cursor sits on point 1, whose
    // value is 3.0.
    for (double v : {3.0, 12.0, 9.5}) f.add(g, v);
    EXPECT_EQ(text(g.MaxYLab), "20");
    EXPECT_EQ(text(g.MinYlab), "0");
    EXPECT_EQ(text(g.AllNumLab), " 3");
    EXPECT_EQ(text(g.ThicknessLab), "3.0");
    EXPECT_EQ(text(g.SellNumLab), " 1");
    ASSERT_TRUE(g.CursorShape->isVisible());
    const QPointF c = QRectF(g.CursorShape->geometry()).center();
    const QPointF at = g.ThickPic->toPixel(1, 3);
    EXPECT_LE(std::abs(c.x() - at.x()), 1);
    EXPECT_LE(std::abs(c.y() - at.y()), 1);
    // The black segment from point 1 to point 2 passes through its middle.
    const QPointF mid = g.ThickPic->toPixel(1.5, 7.5);
    bool black = false;
    // Checking five pixels up and down absorbs the rounding of the line's position.
    for (int dy = -2; dy <= 2; ++dy)
        black = black || g.ThickPic->image().pixel(int(mid.x()), int(mid.y()) + dy) == qRgb(0, 0, 0);
    EXPECT_TRUE(black);

    f.add(g, 150000); // above the table: the axis still covers it
    EXPECT_EQ(text(g.MaxYLab), "200000");

    // The right cursor button steps to point 2 (12), and Delete removes it. The 150000 point
    // stays, so the count drops from 4 to 3, the axis keeps 200000, and the cursor's point 2 now
    // holds 9.5.
    mouse(g.CursorBn[1], QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(g.CursorBn[1], QEvent::MouseButtonRelease, Qt::LeftButton);
    g.DelBn->click();
    EXPECT_EQ(text(g.AllNumLab), " 3");
    EXPECT_EQ(text(g.SellNumLab), " 2");
    EXPECT_EQ(text(g.ThicknessLab), "9.5");
    EXPECT_EQ(text(g.MaxYLab), "200000");

    // With thickness disabled, adding is refused with one message and the count stays at 3.
    f.p.m.Config.ThickEnabled = false;
    f.add(g, 1);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "The film thickness isn't set");
    EXPECT_EQ(text(g.AllNumLab), " 3");

    // Clear all asks first; the scripted OK lets it empty the trend and return the axis to 0–1000.
    f.box.answer(AnswerOk);
    g.DATA_CLS_MNU->trigger();
    EXPECT_EQ(text(g.AllNumLab), " 0");
    EXPECT_EQ(text(g.MaxYLab), "1000");
    EXPECT_FALSE(g.CursorShape->isVisible());

    // The file dialog seam returns this path, so Save as writes there without a dialog. An empty
    // trend writes only the header, count and unit lines, each ending in CR LF.
    f.chosen = f.dir / "trend.thk";
    g.SAVE_AS_BN->trigger();
    EXPECT_EQ(slurp(f.chosen), "MIRA-LX 380-780 Ver 3.21 Thickness File\r\n 0 \r\n[nm]\r\n");
}

TEST(TrendWindow, AHeldCursorButtonRepeatsEvery200Milliseconds) {
    TrendFixture f;
    ThickGraph& g = f.open();
    for (int i = 1; i <= 5; ++i) f.add(g, 10 * i);
    QPushButton* right = g.CursorBn[1];
    // Pressed at once: the window becomes the active one while the button is
    // held, which must not end the repeat.

    QElapsedTimer held;
    held.start();
    mouseDownOn(right, Qt::LeftButton);
    EXPECT_EQ(text(g.SellNumLab), " 2") << "one step at once";
    EXPECT_TRUE(g.Timer1->isActive());
    EXPECT_EQ(g.Timer1->interval(), 200);
    EXPECT_EQ(g.Timer1->timerType(), Qt::PreciseTimer);
    ASSERT_TRUE(waitUntil([&] { return text(g.SellNumLab) == " 3"; }, 5000));
    EXPECT_GE(held.elapsed(), 200) << "no repeat comes early";
    // Held on, the cursor runs to the last point and stays there.
    ASSERT_TRUE(waitUntil([&] { return text(g.SellNumLab) == " 5"; }, 5000));
    // 450 ms is more than two 200 ms intervals, so at least two more ticks ran while the cursor
    // was at the last point.
    pauseFor(450);
    EXPECT_EQ(text(g.SellNumLab), " 5");
    EXPECT_EQ(text(g.ThicknessLab), "50.0");
    mouseUpOn(right, Qt::LeftButton);
    EXPECT_FALSE(g.Timer1->isActive());

    // The left button moves back; the right mouse button holds nothing.
    mouseDownOn(g.CursorBn[0], Qt::LeftButton);
    mouseUpOn(g.CursorBn[0], Qt::LeftButton);
    EXPECT_EQ(text(g.SellNumLab), " 4");
    mouseDownOn(g.CursorBn[0], Qt::RightButton);
    EXPECT_EQ(text(g.SellNumLab), " 4");
    EXPECT_FALSE(g.Timer1->isActive());
    mouseUpOn(g.CursorBn[0], Qt::RightButton);
}

// As in the main window: the repeat ends where the button was let go, also
// when its release cannot reach it.
TEST(TrendWindow, ACursorButtonStopsRepeatingOnceItIsNoLongerHeld) {
    TrendFixture f;
    ThickGraph& g = f.open();
    for (int i = 1; i <= kMaxTrendPoints; ++i) f.add(g, i);
    // Describes this window's button, timer and cursor to the shared check. `ask` opens Clear
    // all's confirmation while the button is held and answers Cancel, so the history stays full,
    // as the last line checks.
    HeldButton r;
    r.window = &g;
    r.button = g.CursorBn[1];
    r.timer = g.Timer1;
    // Moves back by the full history length, putting the cursor toward the front so the repeat has
    // points to run over.
    r.start = [&] { g.MoveCursor(-kMaxTrendPoints); };
    r.position = [&] { return f.p.m.ThicknessTrend.Cursor; };
    r.ask = [&] { g.DATA_CLS_MNU->trigger(); };
    r.answer = MsgButton::Cancel;
    // Both held flags must be false once the repeat has stopped.
    r.expectStopped = [&] { EXPECT_EQ(g.held, (std::array<bool, 2>{false, false})); };
    ExpectTheRepeatEndsWhereTheButtonIsLetGo(r, f.p.msg, f.box);
    EXPECT_EQ(f.p.m.ThicknessTrend.History.Count, kMaxTrendPoints);
}

TEST(TrendWindow, ScaleDialogRefusesThenSetsAFixedAxis) {
    TrendFixture f;
    ThickGraph& g = f.open();
    for (double v : {3.0, 12.0}) f.add(g, v);
    int shown = 0;
    {
        // WhileModal runs the lambda once the dialog is up, while GraphMnu's trigger waits for the
        // dialog to close; `shown` proves it ran exactly once. The enclosing block ends this
        // watcher before the second one starts.
        WhileModal whileShown([&] {
            auto* d = qobject_cast<ThickGSetDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ++shown;
            EXPECT_EQ(d->windowTitle(), "Graph setting");
            EXPECT_EQ(d->Frame1->title(), "Film thickness graph scale");
            EXPECT_TRUE(d->AutoMaxChk->isChecked());
            EXPECT_EQ(d->MaxTxt->text(), "1000");
            EXPECT_EQ(d->MinTxt->text(), "0");
            // Letters are not taken; the number characters are.
            d->MaxTxt->selectAll();
            for (QChar ch : QStringLiteral("x1E3")) {
                // Key code 0 with only text, so the box judges the character by itself: x is
                // refused, while 1, E and 3 are kept.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(d->MaxTxt, &press);
            }
            EXPECT_EQ(d->MaxTxt->text(), "1E3");
            d->AutoMaxChk->click();
            d->MinTxt->setText("950");
            // With a maximum of 1E3 = 1000 and a minimum of 950, OK is refused with one message
            // and the dialog stays open; a minimum of 200 is accepted.
            d->OkBn->click();
            EXPECT_TRUE(d->isVisible()) << "a refused OK keeps the dialog open";
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "Please ente rscale setting between 0 and 20000");
            d->MinTxt->setText("200");
            d->OkBn->click();
            EXPECT_FALSE(d->isVisible());
        });
        g.GraphMnu->trigger();
    }
    EXPECT_EQ(shown, 1);
    // The fixed axis now runs from 200 to 1000, and automatic scaling is off.
    EXPECT_EQ(text(g.MaxYLab), "1000");
    EXPECT_EQ(text(g.MinYlab), "200");
    EXPECT_FALSE(f.p.m.ThicknessTrend.IsAutoYScale);

    // Cancel changes nothing.
    WhileModal whileShownAgain([&] {
        auto* d = qobject_cast<ThickGSetDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->AutoMaxChk->isChecked());
        EXPECT_EQ(d->MinTxt->text(), "200");
        d->MaxTxt->setText("5000");
        d->CancelBn->click();
    });
    g.GraphMnu->trigger();
    // Cancel left the stored maximum at 1000 although 5000 had been typed.
    EXPECT_EQ(f.p.m.ThicknessTrend.MaxYScale, 1000);
    EXPECT_EQ(text(g.MaxYLab), "1000");
}

TEST(TrendWindow, PrintsItsImage) {
    TrendFixture f;
    ThickGraph& g = f.open();
    for (double v : {100.0, 140.0, 120.0}) f.add(g, v);
    QTemporaryDir pdfDir;
    // PDFs go into the temporary folder, so the printed job can be counted and inspected.
    PrintPdfsInto(*f.w.Printer, pdfDir.path());
    g.PrintMnu->trigger();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].title, "Print");
    EXPECT_EQ(f.box.shown[0].dlgtype, 64) << f.box.shown[0].text;
    const QStringList pdfs = QDir(pdfDir.path()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    // One image, on page 1.
    EXPECT_EQ(pdfImagePages(pdfDir.filePath(pdfs.first())), std::vector<int>{1});

    // A printer that cannot begin its job.
    f.box.shown.clear();
    // A folder that does not exist stops the job from beginning, which brings up the printer error
    // message.
    f.w.Printer->pdfFolder = (std::filesystem::path(pdfDir.path().toStdString()) / "missing").string();
    g.PrintMnu->trigger();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "Printer error occurred. Check the printer");
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    EXPECT_EQ(f.box.shown[0].title, "Print");
}

// The trend window goes with the main window, also while one of its cursor
// buttons is held and it is the active window: its repeat lets go of it
// before it is taken apart (in the sanitized build any later touch fails the
// test), and no step follows.
TEST(TrendWindowGoes, WithTheMainWindowWhileACursorButtonIsHeld) {
    // The final release is sent here, after the trend window is gone, so it never targets a
    // destroyed button.
    QWindow elsewhere; // a window that holds none of the program's widgets
    elsewhere.resize(200, 100);
    elsewhere.show();
    // The Program lives in the session, not in the window, so its model can still be read after
    // the window is destroyed.
    TempSession s(editionFor(Language::English, 380));
    Program& p = s.p;
    p.m.Config.ThickEnabled = true;
    auto w = std::make_unique<MainWindow>(p);
    WireMainWindow(*w);
    w->show();
    ThickGraph* g = ShowThickGraph(*w);
    for (int i = 1; i <= kMaxTrendPoints; ++i) {
        p.m.ThicknessData = i;
        g->Command1->click();
    }
    g->MoveCursor(-kMaxTrendPoints);
    // The hold must begin while the trend window is the active one, which is the case this test
    // covers.
    ASSERT_TRUE(waitUntil([&] { return g->isActiveWindow(); }, 5000));
    mouseDownOn(g->CursorBn[1], Qt::LeftButton);
    // Reaching point 3 needs a step beyond the one the press makes, which shows the timer is
    // repeating.
    ASSERT_TRUE(waitUntil([&] { return p.m.ThicknessTrend.Cursor >= 3; }, 5000)) << "it repeats while held";
    // Destroying the main window takes the trend window and its timer with it while the button is
    // still down.
    w.reset();
    const int at = p.m.ThicknessTrend.Cursor;
    // 450 ms covers more than two 200 ms intervals, so an unchanged cursor means no step came
    // afterwards.
    pauseFor(450);
    EXPECT_EQ(p.m.ThicknessTrend.Cursor, at);
    // Releases the mouse so that no press stays held for the tests that follow.
    mouseUpOn(&elsewhere, Qt::LeftButton);
}
