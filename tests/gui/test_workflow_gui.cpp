// The measurement workflow on the main window: captions, buttons and pointer
// around every exposure, slot options, name boxes and the held-back close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <memory>

#include "display/MainWindow.h"
#include "display/Views.h"
#include "display/Wiring.h"
#include "files/DataFiles.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/Typing.h"

using namespace mira;
using mira::test::FlatSpectrum;
using mira::test::ScriptedExposure;
using mira::test::ScriptedInstrument;
using mira::test::UseScriptedInstrument;
using mira::test::ScriptedMsgBox;
using mira::test::type;

namespace {

// Remembers what the two light buttons read while each box is on screen.
class CaptionWatchingBox : public ScriptedMsgBox {
public:
    // Keeps a reference to the main window, so the window must outlive the box; the fixture
    // declares `w` before `box`, which builds the window first and destroys it last.
    explicit CaptionWatchingBox(MainWindow& w) : w_(w) {}
    // Reads both light-button captions before handing over to the scripted answer, so each entry
    // holds what the buttons showed while that box was up, one entry per box.
    int show(const std::string& text, long dlgtype, const std::string& title) override {
        captions.push_back({w_.Command1->text(), w_.Command2->text()});
        return ScriptedMsgBox::show(text, dlgtype, title);
    }
    std::vector<std::pair<QString, QString>> captions;

private:
    MainWindow& w_;
};

class WorkflowWindow : public ::testing::Test {
protected:
    // Members are built in declaration order, p, then w, then box, which is the order each needs:
    // the window takes the program, and the box takes the window.
    WorkflowWindow() : p(editionFor(Language::English, 380)), w(p), box(w) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.msg.setBackend(&box);
        // `link` points at the instrument that UseScriptedInstrument installs in `p`; every
        // exposure a test expects must be queued on it with `then` before the press.
        link = &UseScriptedInstrument(p);
        // A fixed time, so any time the program reads is the same on every run.
        p.seams.now = [] { return 45000.5; };
        p.m.ReferenceReflectance.fill(50);
        // Only the workflow is wired here; the test that triggers file menu items wires the file
        // menu itself with WireFileMenu.
        WireWorkflow(w);
        // No slot is measured yet, so this leaves every slot option and name box off, as
        // AMeasuredSlotIsSelectedAndItsControlsEnabled checks for slot 3.
        EnableSlotOptions(p);
    }

    // Queues two exposures that are used in order: the flat 100 spectrum goes to the background
    // press and the flat 1100 to the reference press.
    void takeBackgroundAndReference() {
        link->then({0, FlatSpectrum(100), {}, false}).then({0, FlatSpectrum(1100), {}, false});
        w.Command1->click();
        w.Command2->click();
        ASSERT_TRUE(p.m.BackgroundValid && p.m.ReferenceValid);
    }
    // An ASSERT in a helper returns only from the helper; the calling test keeps running and
    // reports the failure.
    void measure(int slot) {
        link->then({0, FlatSpectrum(600), {}, false});
        w.Mes_bt[slot]->click();
        ASSERT_TRUE(p.m.SlotMeasured[slot]);
    }

    // Everything a press must give back, whatever happened during it.
    void expectControlsRestored() {
        // The wait cursor pushed for the exposure must be popped again, leaving no override cursor
        // at all.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w.Command1->isEnabled());
        EXPECT_TRUE(w.Command2->isEnabled());
        for (int n = 1; n <= kSlots; ++n) EXPECT_TRUE(w.Mes_bt[n]->isEnabled()) << n;
        EXPECT_FALSE(ExposureRunning(p));
    }

    // What every exposure shows while it runs.
    std::function<void()> expectBusyControls() {
        // Returned as a function so it can be put in a ScriptedExposure's `during` step, which
        // runs while the link waits; a failed ASSERT there ends only this lambda.
        return [this] {
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            EXPECT_FALSE(w.Command1->isEnabled());
            EXPECT_FALSE(w.Command2->isEnabled());
            for (int n = 1; n <= kSlots; ++n) EXPECT_FALSE(w.Mes_bt[n]->isEnabled()) << n;
        };
    }

    Program p;
    MainWindow w;
    CaptionWatchingBox box;
    ScriptedInstrument* link = nullptr;
};

// Each row gives the light, the exposure result and link fault, the caption during and after, the
// valid flag after, and whether a box warned. For example, background with result 1 warns, and the
// caption falls back to "Background" with the flag off. Reference with result 1 also warns, yet
// keeps its held caption and its flag.
TEST_F(WorkflowWindow, BackgroundAndReferenceCaptionsFollowTheResult) {
    // The caption under a warning is still the held one; it falls back once
    // the operator has read the box.
    const struct {
        bool background;
        int result;
        bool fault;
        const char* captionDuring;
        const char* captionAfter;
        bool flagAfter;
        bool warned;
    } cases[] = {
        {true, 0, false, "*Backgroud*", "*Backgroud*", true, false},
        {true, 1, false, "*Backgroud*", "Background", false, true},
        {true, -15, false, "*Backgroud*", "Background", false, true},
        {true, 0, true, "*Backgroud*", "Background", false, true},
        {false, 0, false, "*Reference*", "*Reference*", true, false},
        {false, 1, false, "*Reference*", "*Reference*", true, true},
        {false, -15, false, "*Reference*", "Reference", false, true},
        {false, 0, true, "*Reference*", "Reference", false, true},
    };
    for (const auto& c : cases) {
        // A row's trace reads, for example, "*Reference* result -15" or "*Backgroud* result 0
        // fault".
        SCOPED_TRACE(std::string(c.captionDuring) + " result " + std::to_string(c.result) + (c.fault ? " fault" : ""));
        QPushButton* button = c.background ? w.Command1 : w.Command2;
        // The fields are the result code, the spectrum, the `during` step and the link-fault flag,
        // in that order.
        ScriptedExposure step{c.result, FlatSpectrum(500), {}, c.fault};
        const auto busy = expectBusyControls();
        // Inside the exposure the controls are busy, the caption is already the held one, and the
        // flag is off before any result is known.
        step.during = [&] {
            busy();
            EXPECT_EQ(button->text(), c.captionDuring);
            EXPECT_FALSE(c.background ? p.m.BackgroundValid : p.m.ReferenceValid);
        };
        link->then(step);
        box.captions.clear();
        button->click();
        // A warning box is the only box expected here, and its one recorded caption pair shows the
        // light's caption while the operator reads it.
        ASSERT_EQ(box.captions.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(c.background ? box.captions[0].first : box.captions[0].second, c.captionDuring);
        }
        EXPECT_EQ(button->text(), c.captionAfter);
        EXPECT_EQ(c.background ? p.m.BackgroundValid : p.m.ReferenceValid, c.flagAfter);
        expectControlsRestored();
    }
}

TEST_F(WorkflowWindow, EveryMeasurePathGivesTheControlsBack) {
    takeBackgroundAndReference();
    const struct {
        const char* name;
        int result;
        bool fault;
    } cases[] = {{"success", 0, false}, {"saturated", 1, false}, {"failure", -3, false}, {"link fault", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each round so slot 4 is never already measured, which would put the re-measure
        // question before the exposure.
        p.m.SlotMeasured[4] = false;
        ScriptedExposure step{c.result, FlatSpectrum(600), expectBusyControls(), c.fault};
        link->then(step);
        w.Mes_bt[4]->click();
        expectControlsRestored();
    }
    // Refused before any exposure, and declined at the question.
    p.m.BackgroundValid = false;
    p.m.SlotMeasured[4] = false;
    w.Mes_bt[4]->click();
    expectControlsRestored();
    // A measured slot asks first; answering Cancel ends the press without an exposure, and the
    // controls must still come back.
    p.m.SlotMeasured[4] = true;
    box.answer(AnswerCancel);
    w.Mes_bt[4]->click();
    expectControlsRestored();
}

// Options and name boxes turn on only for measured slots, and the last measured slot becomes the
// selection that GetOption reports: 6 after measuring 3 and then 6.
TEST_F(WorkflowWindow, AMeasuredSlotIsSelectedAndItsControlsEnabled) {
    takeBackgroundAndReference();
    EXPECT_FALSE(w.Mes_op[3]->isEnabled());
    EXPECT_FALSE(w.SampNo_text[3]->isEnabled());
    measure(3);
    measure(6);
    EXPECT_TRUE(w.Mes_op[3]->isEnabled());
    EXPECT_TRUE(w.SampNo_text[3]->isEnabled());
    EXPECT_FALSE(w.Mes_op[4]->isEnabled());
    EXPECT_TRUE(w.Mes_op[6]->isChecked());
    EXPECT_FALSE(w.Mes_op[3]->isChecked());
    EXPECT_EQ(GetOption(p), 6);
}

// The options act as one group: selecting 8 unchecks 5, and SelectSlot with 0 leaves none checked
// and GetOption at 0.
TEST_F(WorkflowWindow, SlotOptionsSelectExactlyOneSlot) {
    for (int s : {2, 5, 8}) p.m.SlotMeasured[s] = true;
    EnableSlotOptions(p);
    SelectSlot(p, 5);
    EXPECT_EQ(GetOption(p), 5);
    w.Mes_op[8]->click();
    EXPECT_EQ(GetOption(p), 8);
    EXPECT_FALSE(w.Mes_op[5]->isChecked());
    // The same check as a radio button: clicking the checked option does not uncheck it.
    w.Mes_op[8]->click(); // a second click on the selected option keeps it
    EXPECT_TRUE(w.Mes_op[8]->isChecked());
    SelectSlot(p, 0);
    for (int n = 1; n <= kSlots; ++n) EXPECT_FALSE(w.Mes_op[n]->isChecked());
    EXPECT_EQ(GetOption(p), 0);
    // The options show the selection the program holds.
    EXPECT_EQ(p.m.SelectedSlot, 0);
}

// Losing focus copies the box text into SlotInfo, and window activation fills every box back from
// SlotInfo. Slot 1, never named, shows its default "Data 1".
TEST_F(WorkflowWindow, NameBoxesStoreOnFocusLossAndRefillOnActivation) {
    p.m.SlotMeasured[2] = true;
    EnableSlotOptions(p);
    w.SampNo_text[2]->setText("Filter B");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.SampNo_text[2], &out);
    EXPECT_EQ(p.m.SlotInfo[2].TestNo, "Filter B");

    p.m.SlotInfo[9].TestNo = "From file";
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.SampNo_text[9]->text(), "From file");
    EXPECT_EQ(w.SampNo_text[2]->text(), "Filter B");
    EXPECT_EQ(w.SampNo_text[1]->text(), "Data 1");
}

// 40000 characters go past QLineEdit's default maximum length of 32767, so the box must hold text
// the toolkit would cut.
TEST_F(WorkflowWindow, ALongNameFromAFileIsShownWholeAndKeptThroughFocusLossAndSave) {
    // Longer than the box takes by typing, and longer than the toolkit's own box length.
    for (const std::string& name : {std::string("Sample-2024-03-07-A"), std::string(40000, 'L')}) {
        SCOPED_TRACE(name.size());
        QTemporaryDir dir;
        const std::string add = dir.filePath("longAdd.csv").toStdString();
        p.m.SlotMeasured[2] = true;
        EnableSlotOptions(p);
        p.m.SlotInfo[2].TestNo = name;
        ASSERT_TRUE(SaveAddData(p, add));
        // Overwritten with the default name, so only the load can bring the long name back into
        // SlotInfo.
        p.m.SlotInfo[2].TestNo = "Data 2";
        ASSERT_TRUE(LoadAddData(p, add));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        LimitedLineEdit* box = w.SampNo_text[2];
        EXPECT_EQ(box->text().toStdString(), name);

        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(p.m.SlotInfo[2].TestNo, name);
        const std::string again = dir.filePath("againAdd.csv").toStdString();
        ASSERT_TRUE(SaveAddData(p, again));
        // A byte-equal second save shows that focus in and out stored the name whole, with nothing
        // cut.
        EXPECT_EQ(mira::test::slurp(again), mira::test::slurp(add));

        // Typing is limited still: the long name takes nothing more, an emptied box twelve characters.
        box->end(false);
        type(box, "X");
        EXPECT_EQ(box->text().toStdString(), name);
        box->clear();
        // Fourteen letters typed into the empty box, and the limit keeps the first twelve,
        // "ABCDEFGHIJKL".
        type(box, "ABCDEFGHIJKLMN");
        EXPECT_EQ(box->text(), "ABCDEFGHIJKL");
    }
}

TEST_F(WorkflowWindow, DataClearShowsTheClearedSlotsDefaultName) {
    takeBackgroundAndReference();
    for (int s : {1, 3, 5}) measure(s);
    for (int s : {1, 3, 5}) {
        w.SampNo_text[s]->setText(QString("Part %1").arg(s));
        // Called directly, so the names are stored without sending focus events.
        SampNo_text_LostFocus(p, s, w.SampNo_text[s]->text().toStdString());
    }
    SelectSlot(p, 3);
    // Data clear acts on the selected slot 3 only. Its box falls back to "Data 3", its controls go
    // off, and the selection moves to measured slot 1.
    w.Command4->click();
    EXPECT_EQ(w.SampNo_text[3]->text(), "Data 3");
    EXPECT_EQ(w.SampNo_text[1]->text(), "Part 1");
    EXPECT_EQ(p.m.SlotInfo[1].TestNo, "Part 1");
    EXPECT_TRUE(w.Mes_op[1]->isChecked());
    EXPECT_FALSE(w.Mes_op[3]->isEnabled());
    EXPECT_FALSE(w.SampNo_text[3]->isEnabled());
}

TEST_F(WorkflowWindow, DataClearInTheLightGraphHidesTheCursorMarker) {
    // The light text view: the light graph's own redraw shows the marker again.
    p.m.DisplayMode = ModeLightText;
    w.Shape1->show();
    w.Command4->click();
    EXPECT_TRUE(w.Shape1->isHidden());
}

TEST_F(WorkflowWindow, AllClearAsksAndEmptiesTheSlots) {
    takeBackgroundAndReference();
    measure(2);
    box.answer(AnswerOk);
    w.allclear_bt->click();
    EXPECT_FALSE(p.m.SlotMeasured[2]);
    EXPECT_FALSE(w.Mes_op[2]->isEnabled());
    EXPECT_EQ(GetOption(p), 0);
    EXPECT_TRUE(p.m.BackgroundValid && p.m.ReferenceValid);
}

// A controller error of -15 overrides the request: the buttons stay off even when enabling is
// asked, whatever they were before.
TEST_F(WorkflowWindow, MeasureButtonsFollowTheControllerState) {
    const struct {
        int controllerError;
        bool before, enable, after;
    } cases[] = {
        {0, false, true, true},
        {0, true, false, false},
        {-15, false, true, false}, // never re-enabled after a failed controller start
        {-15, true, false, false},
    };
    for (const auto& c : cases) {
        p.m.ControllerError = c.controllerError;
        for (int n = 1; n <= kSlots; ++n) w.Mes_bt[n]->setEnabled(c.before);
        EnableMeasureButtons(p, c.enable);
        for (int n = 1; n <= kSlots; ++n) EXPECT_EQ(w.Mes_bt[n]->isEnabled(), c.after);
    }
}

TEST_F(WorkflowWindow, AFailedControllerKeepsTheLightButtonsOff) {
    // As start-up leaves them; F11 still reaches the press.
    p.m.ControllerError = -15;
    w.Command1->setEnabled(false);
    w.Command2->setEnabled(false);
    EnableMeasureButtons(p, false);
    // Any exposure not queued returns -15. The button is disabled, so the handler is called
    // directly, as a click on a disabled QPushButton does nothing.
    link->fallback.status = -15;
    Command1_Click(p);
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_FALSE(w.Mes_bt[1]->isEnabled());
}

TEST_F(WorkflowWindow, AMeasurePressDuringAnExposureChangesNothing) {
    // A view switch while the link waits enables the Measure buttons again;
    // pressing one then must not start a second exposure.
    takeBackgroundAndReference();
    link->measureCalls.clear();
    // The view switch re-enables Measure in the middle of the exposure. A single entry in
    // measureCalls shows the second press started no exposure, and slot 7 stays unmeasured.
    link->then({0, FlatSpectrum(600), [&] {
                    p.m.DisplayMode = ModeReflText;
                    w.Diverge();
                    ASSERT_TRUE(w.Mes_bt[7]->isEnabled());
                    w.Mes_bt[7]->click();
                    EXPECT_FALSE(p.m.SlotMeasured[7]);
                    EXPECT_EQ(link->measureCalls.size(), 1u);
                },
                false});
    w.Mes_bt[2]->click();
    EXPECT_TRUE(p.m.SlotMeasured[2]);
    EXPECT_FALSE(p.m.SlotMeasured[7]);
    expectControlsRestored();
}

TEST_F(WorkflowWindow, SlotAndSettingsCommandsAreOffDuringAnExposure) {
    WireFileMenu(w);
    int dialogs = 0;
    p.seams.fileDialog = [&](const FileDialogRequest&) {
        ++dialogs;
        return FileDialogResult{};
    };
    // Save as too: it edits the slots' test information first.
    const char* const items[] = {"ENVIRON_OPEN", "ENVIRON_SAVE", "ENVIRON_NAME", "FILE_OPEN", "FILE_NAME"};
    auto expectEnabled = [&](bool on) {
        for (const char* name : items) {
            ASSERT_NE(w.item(name), nullptr) << name;
            EXPECT_EQ(w.item(name)->isEnabled(), on) << name;
        }
        EXPECT_EQ(w.Command4->isEnabled(), on);
        EXPECT_EQ(w.allclear_bt->isEnabled(), on);
    };
    takeBackgroundAndReference();
    measure(1);
    expectEnabled(true);
    link->then({0, FlatSpectrum(600), [&] {
                    expectEnabled(false);
                    for (const char* name : items) w.item(name)->trigger();
                    w.Command4->click();
                    w.allclear_bt->click();
                    EXPECT_EQ(dialogs, 0);
                    EXPECT_TRUE(box.shown.empty());
                    EXPECT_TRUE(p.m.SlotMeasured[1]);
                },
                false});
    // Cleared so the check inside the exposure counts only boxes from this press.
    box.shown.clear();
    w.Mes_bt[2]->click();
    EXPECT_TRUE(p.m.SlotMeasured[2]);
    expectEnabled(true);
    // After the exposure the same item reaches the file dialog once, which shows it was the
    // exposure that held it back.
    w.item("FILE_OPEN")->trigger();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(WorkflowWindow, MeasureButtonsFollowAViewSwitchedDuringMonitor) {
    // Monitor runs in the light views, where Measure is off; leaving them while
    // the link waits must give the buttons back.
    takeBackgroundAndReference();
    // Monitor runs in the light graph view, where Measure starts off; the switch to the
    // reflectance graph during the wait must turn every Measure button back on.
    p.m.DisplayMode = ModeLightGraph;
    w.Diverge();
    ASSERT_FALSE(w.Mes_bt[1]->isEnabled());
    link->then({0, FlatSpectrum(600), [&] {
                    p.m.DisplayMode = ModeReflGraph;
                    w.Diverge();
                },
                false});
    MonitorLight(p);
    for (int n = 1; n <= kSlots; ++n) EXPECT_TRUE(w.Mes_bt[n]->isEnabled()) << n;
    EXPECT_FALSE(ExposureRunning(p));
}

TEST_F(WorkflowWindow, TheWindowClosesOnlyAfterTheExposure) {
    int unloads = 0;
    w.onClose = [&] {
        ++unloads;
        return true;
    };
    w.show();
    // A close during the exposure is held: the window stays visible and onClose is not called yet.
    link->then({0, FlatSpectrum(100), [&] {
                    w.close();
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_EQ(unloads, 0);
                },
                false});
    w.Command1->click();
    EXPECT_TRUE(p.m.BackgroundValid);
    // Once the press has returned, the posted events run the held close, and onClose returning
    // true lets the window go.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WorkflowWindow, ACloseOutsideAnExposureIsNotHeld) {
    int unloads = 0;
    w.onClose = [&] {
        ++unloads;
        // Returning false keeps the window open; a close outside an exposure runs at once and
        // leaves closePending off.
        return false; // the operator cancelled
    };
    w.show();
    w.close();
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(p.workflow.closePending);
}

} // namespace
