// The main window's keyboard shortcuts, the cursor buttons' auto-repeat, the
// Quit command and the commands that are not offered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <memory>
#include <set>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/OriginalMsgFrm.h"
#include "editions/MainWindowTexts.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempSession.h"
#include "support/display/HeldRepeat.h"
#include "support/display/Mouse.h"
#include "support/display/Waiting.h"

using namespace mira;
using mira::test::FlatSpectrum;
using mira::test::ScriptedInstrument;
using mira::test::UseScriptedInstrument;
using mira::test::ScriptedMsgBox;
using mira::test::mouseDownOn;
using mira::test::mouseUpOn;

namespace {

class CursorWindow : public ::testing::Test {
protected:
    CursorWindow() : p(editionFor(Language::English, 380)), w(p) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.StartDir = dir.path().toStdString();
        p.msg.setBackend(&box);
        link = &UseScriptedInstrument(p);
        p.m.ReferenceReflectance.fill(50);
        WireMainWindow(w);
        EnableMeasureButtons(p, true);
    }

    // A key pressed and released while `focus` has the focus (the window
    // sees it first).
    void key(QWidget* focus, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(focus, &up);
    }

    QTemporaryDir dir;
    Program p;
    MainWindow w;
    ScriptedMsgBox box;
    ScriptedInstrument* link = nullptr;
};

} // namespace

TEST_F(CursorWindow, FunctionKeysPressTheMeasurementButtons) {
    link->then({0, FlatSpectrum(100), {}, false})
        .then({0, FlatSpectrum(1100), {}, false})
        .then({0, FlatSpectrum(600), {}, false});
    // Whatever has the focus, and whatever modifiers are held.
    key(w.SampNo_text[4], Qt::Key_F11);
    key(w.Command4, Qt::Key_F12, Qt::ShiftModifier);
    key(w.Command4, Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(link->measureCalls, (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(p.m.BackgroundValid);
    EXPECT_TRUE(p.m.ReferenceValid);
    EXPECT_TRUE(p.m.SlotMeasured[1]);
    EXPECT_EQ(GetOption(p), 1);
    EXPECT_TRUE(box.shown.empty());

    // F1 again asks before it measures the slot anew, as the button does.
    box.answer(AnswerCancel);
    key(w.Command4, Qt::Key_F1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The point was already measured. Do you want to measure again?");
    EXPECT_EQ(link->measureCalls.size(), 3u);
}

TEST_F(CursorWindow, AShortcutActsOnceWhileOtherKeysComeDuringItsExposure) {
    link->then({0, FlatSpectrum(100), [&] {
                    // The operator lets go of F11 and types while the link waits.
                    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
                    QApplication::sendEvent(w.Command4, &up);
                    key(w.Command4, Qt::Key_A);
                },
                false});
    // Data Clear does not take F11: the key goes on to the button's parents.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(w.Command4, &down);
    EXPECT_EQ(link->measureCalls, (std::vector<int>{0}));
    EXPECT_TRUE(p.m.BackgroundValid);
}

TEST_F(CursorWindow, AKeyForADisabledButtonOrAFailedControllerDoesNothing) {
    // In the light views the Measure buttons are off: F5 measures nothing.
    p.m.DisplayMode = ModeLightGraph;
    w.Diverge();
    ASSERT_FALSE(w.Mes_bt[5]->isEnabled());
    key(w.Command4, Qt::Key_F5);
    EXPECT_TRUE(link->measureCalls.empty());

    p.m.DisplayMode = ModeReflGraph;
    w.Diverge();
    w.SSCommand[3]->setEnabled(false); // the cursor turned off by the graph settings
    const int before = p.m.CursorWave;
    key(w.Command4, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(p.m.CursorWave, before);

    w.SSCommand[3]->setEnabled(true);
    p.m.ControllerError = -1;
    key(w.Command4, Qt::Key_F11);
    key(w.Command4, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(link->measureCalls.empty());
    EXPECT_EQ(p.m.CursorWave, before);
}

TEST_F(CursorWindow, ShiftAndCtrlArrowsStepTheCursorAndTakeTheFocus) {
    p.m.CursorWave = 500;
    key(w.Command4, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(p.m.CursorWave, 501);
    key(w.Command4, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(p.m.CursorWave, 491);
    key(w.Command4, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    key(w.Command4, Qt::Key_Left);
    EXPECT_EQ(p.m.CursorWave, 491);
    // Keys never start the repeat, and a key going up stops it.
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(p.m.CursorStep, 0);
}

TEST_F(CursorWindow, HoldingAStepButtonRepeatsOnItsSchedule) {
    w.show();
    p.m.CursorWave = 500;
    QElapsedTimer clock;
    clock.start();
    // Any mouse button holds it.
    mouseDownOn(w.SSCommand[3], Qt::RightButton);
    EXPECT_EQ(p.m.CursorWave, 501); // the first step at once
    auto waitFor = [&](int wave) {
        while (p.m.CursorWave < wave && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return clock.elapsed();
    };
    // No tick comes early: 502..505 at 200, 400, 600, 800 ms, then every 70 ms.
    EXPECT_GE(waitFor(502), 200);
    EXPECT_GE(waitFor(505), 800);
    EXPECT_GE(waitFor(507), 940);
    EXPECT_EQ(w.Timer1->interval(), 70);
    mouseUpOn(w.SSCommand[3], Qt::RightButton);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(p.m.CursorStep, 0);
    const int stopped = p.m.CursorWave;
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 250) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_EQ(p.m.CursorWave, stopped);
}

// A step button repeats only while it is held. Where its release cannot
// reach it the repeat ends all the same, at the moment the button is let go:
// a reading taken at the cursor afterwards is where the operator left it.
TEST_F(CursorWindow, AStepButtonStopsRepeatingOnceItIsNoLongerHeld) {
    p.m.SlotMeasured[1] = true; // F1 asks before it measures the slot again
    test::HeldButton r;
    r.window = &w;
    r.button = w.SSCommand[3];
    r.timer = w.Timer1;
    r.start = [&] { p.m.CursorWave = 500; };
    r.position = [&] { return p.m.CursorWave; };
    r.ask = [&] {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(w.SSCommand[3], &f1);
    };
    r.answer = MsgButton::No;
    r.expectStopped = [&] { EXPECT_EQ(p.m.CursorStep, 0); };
    test::ExpectTheRepeatEndsWhereTheButtonIsLetGo(r, p.msg, box);
    EXPECT_TRUE(link->measureCalls.empty());
}

TEST_F(CursorWindow, QuitAsksTheShutDownQuestionAndCancelKeepsRunning) {
    w.show();
    box.answer(AnswerCancel);
    w.item("FILE_END")->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text.substr(0, 39), "Save changes to the configuration file?");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath("mira.int")));

    box.answer(AnswerNo);
    w.item("FILE_END")->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFile::exists(dir.filePath("mira.int")));
}

TEST_F(CursorWindow, EveryBuiltCommandIsOfferedAndOnlyThose) {
    // The windows these open are not built yet (none left).
    const std::set<std::string> notBuilt = {};
    for (const MenuEntry& e : mainMenuEntries()) {
        QAction* a = w.item(e.name);
        if (e.topLevel || a->isSeparator()) continue;
        EXPECT_EQ(a->isEnabled(), !notBuilt.count(e.name)) << e.name;
    }
    // The jump button has its window: it is offered from the start.
    EXPECT_TRUE(w.SSCommand[5]->isEnabled());
}

TEST_F(CursorWindow, WhatAnExposureReadsCannotBeChangedWhileItRuns) {
    const char* sensitive[] = {"FILE_OPEN", "FILE_NAME", "ENVIRON_OPEN", "ENVIRON_SAVE", "ENVIRON_NAME", "GRAPH_SET",
                               "ADD_DISP", "STD_SET", "THICK_SET", "REF_DISP", "SAMPLE_SET", "CAL_SET"};
    bool checked = false;
    link->then({0, FlatSpectrum(100), [&] {
                    for (const char* name : sensitive) EXPECT_FALSE(w.item(name)->isEnabled()) << name;
                    // Reached another way, a command does nothing but beep.
                    const double shift = p.m.WavelengthShift;
                    w.item("CAL_SET")->trigger();
                    EXPECT_EQ(p.m.WavelengthShift, shift);
                    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                    checked = true;
                },
                false});
    w.Command1->click();
    EXPECT_TRUE(checked);
    for (const char* name : sensitive) EXPECT_TRUE(w.item(name)->isEnabled()) << name;

    // After a failed controller start the sampling set-up stays off.
    p.m.ControllerError = -1;
    w.EnableExposureSensitiveCommands(false);
    w.EnableExposureSensitiveCommands(true);
    EXPECT_FALSE(w.item("SAMPLE_SET")->isEnabled());
    EXPECT_TRUE(w.item("GRAPH_SET")->isEnabled());
}

// The window may go at any moment, a step button held or a modal box open
// over it: at the end of the program it is destroyed while it may still be
// the active window, and its destruction deactivates it. Nothing that acts
// for it from outside (the key preview on the whole application, the
// repeat's watch on the window) may touch it then; in the sanitized build
// such a touch fails the test. No step follows, the step is ended.
TEST(CursorWindowGoes, WhileAStepButtonIsHeldOrAModalBoxIsOpen) {
    QWindow elsewhere; // a window that holds none of the program's widgets
    elsewhere.resize(200, 100);
    elsewhere.show();
    QtMsgBoxBackend realBox;

    struct Parts : test::TempSession {
        Parts() : TempSession(editionFor(Language::English, 380)) {}
        std::unique_ptr<MainWindow> w;
    };
    const struct {
        const char* how;
        std::function<void(Parts&)> thenClose;
    } ways[] = {
        {"taken down at once, still the active window", [](Parts&) {}},
        {"Quit asks the shut-down question while the button is held; answered No",
         [&](Parts& s) {
             s.p.msg.setBackend(&realBox);
             test::WhileModal whileAsked([&] {
                 EXPECT_FALSE(s.w->Timer1->isActive()) << "the question ends the repeat";
                 auto* question = qobject_cast<OriginalMsgDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(question, nullptr);
                 question->button(MsgButton::No)->click();
             });
             s.w->item("FILE_END")->trigger();
             EXPECT_TRUE(whileAsked.checked());
             EXPECT_FALSE(s.w->isVisible());
             s.p.msg.setBackend(&s.box);
         }},
        {"taken down while a modal box of its own is open over it",
         [](Parts& s) {
             QDialog box; // not the window's: it outlives the window
             box.setWindowModality(Qt::ApplicationModal);
             box.show();
             EXPECT_TRUE(test::waitUntil([&] { return !s.w->Timer1->isActive(); }, 5000))
                 << "the box ends the repeat";
             s.w.reset();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        Parts s;
        UseScriptedInstrument(s.p);
        s.w = std::make_unique<MainWindow>(s.p);
        WireMainWindow(*s.w);
        s.w->show();
        s.w->activateWindow();
        ASSERT_TRUE(test::waitUntil([&] { return s.w->isActiveWindow(); }, 5000));
        s.p.m.CursorWave = 500;
        mouseDownOn(s.w->SSCommand[3], Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return s.p.m.CursorWave >= 503; }, 5000)) << "it repeats while held";
        way.thenClose(s);
        s.w.reset();
        const int wave = s.p.m.CursorWave;
        test::pauseFor(450);
        EXPECT_EQ(s.p.m.CursorWave, wave);
        EXPECT_EQ(s.p.m.CursorStep, 0);
        EXPECT_EQ(s.p.window, nullptr);
        mouseUpOn(&elsewhere, Qt::LeftButton);
    }
}
