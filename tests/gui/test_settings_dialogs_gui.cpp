// The sampling, graph settings and test-information dialogs on the main
// window: their menu commands, what they show, what their OK stores, and the
// test information on its way into the saved files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <functional>
#include <memory>

#include "display/MainWindow.h"
#include "display/Wiring.h"
#include "display/dialogs/AddinpFrm.h"
#include "display/dialogs/DispSet.h"
#include "display/dialogs/SampleSet.h"
#include "display/dialogs/SettingsCommands.h"
#include "files/DataFiles.h"
#include "measure/ColorValues.h"
#include "measure/Slots.h"
#include "textrules/DateForms.h"
#include "textrules/NumberForms.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"
#include "support/display/Typing.h"
#include "support/display/Waiting.h"

using namespace mira;
using namespace mira::test;

namespace {

// A main window with the settings dialogs and the File menu wired, a
// scripted message box and a scripted instrument.
class SettingsWindow {
public:
    // Every window here starts from the model and config defaults, with one reading per average
    // and a controller marked ready. The message backend and the instrument are replaced by
    // scripted ones before the window is built. The two Wire calls connect the menu items that the
    // tests trigger by name.
    explicit SettingsWindow(const Edition& ed = editionFor(Language::English, 380)) : p(ed) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        // The sampling test expects the instrument call (30, 1), and its second number follows
        // this count.
        p.m.Config.AverageCount = 1;
        // With a ready controller, OK turns Command1 and Command2 back on; the failed-send test
        // clears this flag to see them stay off.
        p.m.ControllerReady = true;
        // Every message goes to box, which records it in shown and replies from its queued answers
        // instead of showing a window.
        p.msg.setBackend(&box);
        // Kept so tests can read samplingCalls and set samplingStatus on the instrument the
        // program now uses.
        link = &UseScriptedInstrument(p);
        w = std::make_unique<MainWindow>(p);
        WireFileMenu(*w);
        WireSettingsDialogs(*w);
    }

    // Triggers the menu item and runs `act` on the modal dialog it shows. A
    // dialog left open, also after a failed assertion, is a failure and is
    // closed, so a test never waits on it; a dialog not shown at all fails too.
    template <typename D> void withDialog(const char* item, std::function<void(D&)> act) {
        // Set only inside the callback: if trigger() returns without a modal dialog, the callback
        // never runs and the check after trigger() fails.
        bool shown = false;
        // Installed before trigger(), because the menu command runs its modal dialog from inside
        // trigger() and the callback has to act while that dialog is open.
        WhileModal whileShown([&] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            // ASSERT_NE returns only from this lambda, so with a wrong dialog act is skipped and
            // shown stays false.
            ASSERT_NE(d, nullptr) << "no dialog of the expected kind";
            shown = true;
            act(*d);
        });
        w->item(item)->trigger();
        // The item name is streamed into the failure so it says which command showed nothing.
        EXPECT_TRUE(shown) << item;
    }

    Program p;
    ScriptedMsgBox box;
    // Non-owning; points at the instrument UseScriptedInstrument returned.
    ScriptedInstrument* link = nullptr;
    std::unique_ptr<MainWindow> w;
};

} // namespace

// ---------------------------------------------------------------------------
// Sampling.

TEST(SamplingDialog, ShowsTheTimeChecksItsRangeAndSendsItOnOk) {
    SettingsWindow s;
    // A value inside the 30 to 10000 range, which the dialog shows with a leading space as "
    // 3000".
    s.p.m.Config.SampleTime = 3000;
    // Turned off first, so the checks after OK prove the command turns them back on.
    s.w->EnableLightButtons(false);

    s.withDialog<sampleset>("SAMPLE_SET", [&](sampleset& d) {
        EXPECT_EQ(d.windowTitle(), "Sampling setting");
        EXPECT_EQ(d.Frame1->title(), "Sampling");
        EXPECT_EQ(d.Label2->text(), "Sample time");
        EXPECT_EQ(d.Text2->text(), " 3000");
        // Text1 is filled with " 1" although it, Label1 and UpDown1 are hidden; only the sample
        // time can be edited.
        EXPECT_EQ(d.Text1->text(), " 1");
        EXPECT_FALSE(d.Text1->isVisible());
        EXPECT_FALSE(d.Label1->isVisible());
        EXPECT_FALSE(d.UpDown1->isVisible());
        EXPECT_TRUE(d.Command1->isDefault());

        // Only digits, and six of them.
        d.Text2->clear();
        // Keys go in one at a time. Letters, the minus, points and the space are dropped, and of
        // the digits 4, 5, 0, 0, 1, 2, 3 only the first six fit, giving 450012.
        type(d.Text2, "4a5-0.0 123");
        EXPECT_EQ(d.Text2->text(), "450012");

        // 29 is just under 30, 10001 and 20000 are above 10000, 999999 is the most six digits
        // allow, and the empty text is no number. Each press must raise exactly one message and
        // leave the dialog open.
        for (const char* refused : {"29", "10001", "20000", "999999", ""}) {
            s.box.shown.clear();
            d.Text2->setText(refused);
            d.Command1->click();
            ASSERT_EQ(s.box.shown.size(), 1u) << refused;
            EXPECT_EQ(s.box.shown[0].text, "Please enter sample time between 30 and 10000");
            EXPECT_EQ(s.box.shown[0].title, "MIRA-LX Error");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text2->text(), refused); // the entry stays for a correction
        }
        // No refused press stored the time or reached the instrument.
        EXPECT_EQ(s.p.m.Config.SampleTime, 3000);
        EXPECT_TRUE(s.link->samplingCalls.empty());

        s.box.shown.clear();
        // 30 is the lowest time accepted, and it closes the dialog at once.
        d.Text2->setText("30");
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The list was cleared just before the accepted press, so an empty list means that press
    // raised no message.
    EXPECT_TRUE(s.box.shown.empty());
    EXPECT_EQ(s.p.m.Config.SampleTime, 30);
    EXPECT_EQ(s.p.m.Config.AverageCount, 1);
    ASSERT_EQ(s.link->samplingCalls.size(), 1u);
    // The instrument receives the stored sample time together with the average count.
    EXPECT_EQ(s.link->samplingCalls[0], std::make_pair(30, 1));
    // Background and Reference come back with a ready controller.
    EXPECT_TRUE(s.w->Command1->isEnabled());
    EXPECT_TRUE(s.w->Command2->isEnabled());

    // The same dialog again, refilled; 10000 is the top; Cancel changes nothing.
    s.withDialog<sampleset>("SAMPLE_SET", [&](sampleset& d) {
        EXPECT_EQ(d.Text2->text(), " 30");
        d.Text2->setText("10000");
        // Command2 is Cancel: the 10000 typed here is dropped and the instrument is not called
        // again.
        d.Command2->click();
    });
    EXPECT_EQ(s.p.m.Config.SampleTime, 30);
    EXPECT_EQ(s.link->samplingCalls.size(), 1u);
    s.withDialog<sampleset>("SAMPLE_SET", [&](sampleset& d) {
        EXPECT_EQ(d.Text2->text(), " 30");
        d.Text2->setText("10000");
        // Return presses the default button Command1, so 10000, the top of the range, is accepted.
        press(&d, Qt::Key_Return);
    });
    EXPECT_EQ(s.p.m.Config.SampleTime, 10000);
    // Three openings leave exactly one sampleset under the window, so the command does not add a
    // new one each time.
    EXPECT_EQ(s.w->findChildren<sampleset*>().size(), 1);
}

TEST(SamplingDialog, AFailedSendIsReportedOnceTheDialogHasClosed) {
    SettingsWindow s;
    // A scripted status that makes the sampling send fail.
    s.link->samplingStatus = -3;
    // Without a ready controller the buttons must stay off even after OK.
    s.p.m.ControllerReady = false;
    s.w->EnableLightButtons(false);
    // Whether the dialog was still on screen when the message came.
    struct WatchingBox : ScriptedMsgBox {
        MainWindow* w = nullptr;
        std::vector<bool> dialogShown;
        int show(const std::string& text, long type, const std::string& title) override {
            auto* d = w->findChild<sampleset*>();
            dialogShown.push_back(d && d->isVisible());
            return ScriptedMsgBox::show(text, type, title);
        }
    } box;
    box.w = s.w.get();
    // From here on, messages go to this box; the one SettingsWindow installed records nothing
    // more.
    s.p.msg.setBackend(&box);

    s.withDialog<sampleset>("SAMPLE_SET", [&](sampleset& d) {
        d.Text2->setText("500");
        d.Command1->click();
    });
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "An error occurred while sampling setting");
    EXPECT_EQ(box.shown[0].title, "MIRA-LX Error");
    // One message, and it came only after the dialog had gone.
    EXPECT_EQ(box.dialogShown, std::vector<bool>{false});
    EXPECT_EQ(s.p.m.Config.SampleTime, 500); // kept, sent again at the next start
    EXPECT_FALSE(s.w->Command1->isEnabled()); // no ready controller: the buttons stay off
}

TEST(SamplingDialog, JapaneseCaptionsAndMessage) {
    SettingsWindow s(editionFor(Language::Japanese, 380));
    s.withDialog<sampleset>("SAMPLE_SET", [&](sampleset& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("ｻﾝﾌﾟﾘﾝｸﾞ設定"));
        EXPECT_EQ(d.Label2->text(), QString::fromUtf8("ｻﾝﾌﾟﾘﾝｸﾞ時間"));
        // The Cancel caption stays untranslated in this edition.
        EXPECT_EQ(d.Command2->text(), "Cancel");
        // 0 is below the range, so OK shows the message; Cancel then closes the dialog so
        // withDialog returns.
        d.Text2->setText("0");
        d.Command1->click();
        d.Command2->click();
    });
    ASSERT_EQ(s.box.shown.size(), 1u);
    // The Japanese message states the same 30 to 10000 range.
    EXPECT_EQ(s.box.shown[0].text, "ｻﾝﾌﾟﾘﾝｸﾞ時間が設定範囲を越えています。 (30 ≦ 設定値 ≦ 10000)");
    EXPECT_EQ(s.box.shown[0].title, "MIRA-LX ｴﾗｰ");
}

TEST(SettingsCommands, RefusedWhileAnExposureRuns) {
    SettingsWindow s;
    // Every settings command must refuse to open while this flag is set.
    s.p.workflow.exposureRunning = true;
    const ConfigRecord before = s.p.m.Config;
    for (const char* item : {"SAMPLE_SET", "GRAPH_SET", "ADD_DISP"}) {
        // A zero-time timer runs at the next event-loop turn. If a command did open a modal
        // dialog, that dialog's own loop runs the timer, which records the failure and closes the
        // dialog so the test cannot hang.
        QTimer::singleShot(0, s.w.get(), [item] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                ADD_FAILURE() << item << " opened its dialog during an exposure";
                d->close();
            }
        });
        s.w->item(item)->trigger();
        // When no dialog opened, this runs the pending timer now, so it cannot fire later inside
        // the next command's trigger.
        QApplication::processEvents();
    }
    EXPECT_EQ(s.w->findChild<sampleset*>(), nullptr);
    EXPECT_EQ(s.w->findChild<AddinpFrm*>(), nullptr);
    EXPECT_TRUE(s.link->samplingCalls.empty());
    // The config, compared with ConfigRecord's equality operator, is unchanged.
    EXPECT_EQ(s.p.m.Config, before);
}

// ---------------------------------------------------------------------------
// Graph settings.

TEST(GraphDialog, CaptionsTabsAndFieldsAsTheEditionAndConfigHaveThem) {
    // Each case is one edition, given by its language and starting wavelength, with the expected
    // title, chromaticity tab caption and full-scale caption.
    const struct {
        Language lang;
        int start;
        const char *title, *tab4, *fullScale;
    } cases[] = {
        {Language::English, 380, "Graph setting", "Chromaticity", "Full scale"},
        {Language::Japanese, 380, "ｸﾞﾗﾌ設定", "色度図", "ﾌﾙｽｹｰﾙ"},
        {Language::English, 440, "Graph setting", "Chromaticity", "Full scale"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure as the title followed by the start wavelength.
        SCOPED_TRACE(c.title + std::to_string(c.start));
        Program p(editionFor(c.lang, c.start));
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        // Non-default chromaticity settings, so the end of the loop can show that the dialog's
        // work copy carries them through even where their options stay unselected.
        p.m.Config.Illuminant = IlluminantC;
        p.m.Config.Fov2Degree = false;
        p.m.Config.LabScale = LabScale20;
        p.m.CursorToMinimum = false;
        // Built directly rather than through the menu. It fills its fields from the program at
        // construction and is not shown here, so no modal loop is needed.
        dispset d(p);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(d.SSTab1->count(), 6);
        EXPECT_EQ(d.SSTab1->currentIndex(), 0);
        EXPECT_EQ(d.SSTab1->tabText(4), QString::fromUtf8(c.tab4));
        // The chromaticity tab exists in every edition but is visible only for the 380 start.
        EXPECT_EQ(d.SSTab1->isTabVisible(4), c.start == 380);
        EXPECT_EQ(d.Check3->text(), QString::fromUtf8(c.fullScale));
        EXPECT_EQ(d.Command1->text(), "OK");
        EXPECT_TRUE(d.Command1->isDefault());

        // Defaults: full scale and automatic scaling ticked, their boxes disabled.
        EXPECT_TRUE(d.Check3->isChecked());
        EXPECT_FALSE(d.Text2->isEnabled());
        EXPECT_FALSE(d.Label3->isEnabled());
        EXPECT_TRUE(d.Check4->isChecked());
        EXPECT_FALSE(d.Text5->isEnabled());
        EXPECT_FALSE(d.Label9->isEnabled());
        EXPECT_TRUE(d.Label8->isEnabled());
        EXPECT_TRUE(d.Check5->isChecked());
        EXPECT_FALSE(d.Text7->isEnabled());
        EXPECT_FALSE(d.Check2->isChecked());
        EXPECT_FALSE(d.Check6->isChecked());
        EXPECT_TRUE(d.Check7->isChecked());
        // The range box shows the edition's start wavelength in NumberText's form, for example "
        // 380" for the 380 edition.
        EXPECT_EQ(d.Text2->text(), NumberText(c.start).c_str());
        EXPECT_EQ(d.Text5->text(), " 4.0");
        EXPECT_EQ(d.Text7->text(), " 1.0");
        EXPECT_EQ(d.Text8->text(), " 1");
        EXPECT_TRUE(d.Option[1]->isChecked());
        // The chromaticity options of the 440-840 nm model stay unselected.
        const bool colour = c.start == 380;
        EXPECT_EQ(d.Option[5]->isChecked(), colour);
        EXPECT_EQ(d.Option[8]->isChecked(), colour);
        EXPECT_EQ(d.Option[10]->isChecked(), colour);
        for (int i : {3, 4, 6, 7, 9, 11}) EXPECT_FALSE(d.Option[size_t(i)]->isChecked()) << i;
        // ... and their fields pass through unchanged.
        EXPECT_EQ(d.work.Illuminant, 3);
        EXPECT_FALSE(d.work.Fov2Degree);
        EXPECT_EQ(d.work.LabScale, 1);
    }
}

TEST(GraphDialog, TheIntervalBoxKeepsItsValueAcrossReopening) {
    SettingsWindow s;
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        // Unticking Check4 enables Text5 and unticking Check5 enables Text7; after OK these become
        // ReflAutoScale and ReflAutoInterval false.
        d.Check4->click();
        EXPECT_TRUE(d.Text5->isEnabled());
        d.Check5->click();
        EXPECT_TRUE(d.Text7->isEnabled());
        d.Text5->setText("0.25");
        d.Text6->setText("0");
        d.Text7->setText("0.0025");
        d.Command1->click();
        // OK leaves "OK" in Tag, while Escape leaves "CANCEL".
        EXPECT_EQ(d.Tag, "OK");
    });
    EXPECT_TRUE(s.box.shown.empty());
    EXPECT_FALSE(s.p.m.Config.ReflAutoScale);
    EXPECT_FALSE(s.p.m.Config.ReflAutoInterval);
    // The stored interval is exactly the 0.0025 typed.
    EXPECT_EQ(s.p.m.Config.ReflInterval, 0.0025);

    // Shown again as it was stored. The box holds one character more than
    // may be typed: nothing more goes in, but it may shrink.
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        EXPECT_EQ(d.Text7->text(), " 0.0025");
        EXPECT_EQ(d.Text5->text(), " 0.25");
        // end(false) puts the cursor after the text without selecting it, so the next key is added
        // rather than replacing a selection.
        d.Text7->end(false);
        type(d.Text7, "1");
        // " 0.0025" has seven characters and typing stops at six, so the 1 is refused and the
        // longer stored text is left alone.
        EXPECT_EQ(d.Text7->text(), " 0.0025");
        press(d.Text7, Qt::Key_Backspace);
        // Now six characters remain; typing the 5 would make seven, so it is refused again.
        EXPECT_EQ(d.Text7->text(), " 0.002");
        type(d.Text7, "5");
        EXPECT_EQ(d.Text7->text(), " 0.002");
        d.Command2->click();
    });
    // And OK without a change keeps it.
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        EXPECT_EQ(d.Text7->text(), " 0.0025");
        d.Command1->click();
    });
    // The seven-character text is taken back unchanged, although nobody could have typed it.
    EXPECT_EQ(s.p.m.Config.ReflInterval, 0.0025);
    EXPECT_TRUE(s.box.shown.empty());
}

namespace {
// Config apart from the axis that automatic scaling recomputes at every redraw.
ConfigRecord withoutAxis(ConfigRecord k) {
    // Zeroing the three axis fields lets two configs be compared without the values automatic
    // scaling rewrote in between.
    k.ReflMax = k.ReflMin = k.ReflInterval = 0;
    return k;
}
} // namespace

TEST(GraphDialog, ARefusedOkKeepsTheEntriesAndTheCommandStillRedraws) {
    SettingsWindow s;
    // With ShowCursor off, the dialog opens with Check7 unticked, and closing it must disable the
    // cursor buttons.
    s.p.m.ShowCursor = false;
    // All five start enabled, so finding them disabled at the end proves the command changed them.
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(s.w->SSCommand[size_t(i)]->isEnabled());
    const ConfigRecord before = withoutAxis(s.p.m.Config);

    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        EXPECT_FALSE(d.Check7->isChecked());
        // Two bad entries: Text4 at 2 breaks the 5 to 1000 pitch rule and Text8 at 0 breaks the 1
        // to 100 step rule. The first press reports only the pitch, so that rule is checked first;
        // once Text4 is corrected, the second press reports the step.
        d.Text8->setText("0");
        d.Text4->setText("2");
        d.Command1->click();
        ASSERT_EQ(s.box.shown.size(), 1u); // one message per press: the first rule that fails
        EXPECT_EQ(s.box.shown[0].text, "Please enter scale pitch between 5 and 1000");
        EXPECT_EQ(s.box.shown[0].title, "Setting");
        EXPECT_EQ(s.box.shown[0].dlgtype, 16);
        EXPECT_TRUE(d.isVisible());
        // The refused entry stays in place for correction.
        EXPECT_EQ(d.Text8->text(), "0");
        d.Text4->setText("20");
        d.Command1->click();
        ASSERT_EQ(s.box.shown.size(), 2u);
        EXPECT_EQ(s.box.shown[1].text, "Please enter step size between 1 and 100");
        EXPECT_TRUE(d.isVisible());
        // A refused OK writes nothing to the config.
        EXPECT_EQ(withoutAxis(s.p.m.Config), before);
        // Escape cancels this dialog and leaves "CANCEL" in Tag.
        press(&d, Qt::Key_Escape);
        EXPECT_EQ(d.Tag, "CANCEL");
    });
    EXPECT_EQ(withoutAxis(s.p.m.Config), before);
    EXPECT_FALSE(s.p.m.ShowCursor);
    // Cancelled or not, the cursor buttons now follow ShowCursor.
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(s.w->SSCommand[size_t(i)]->isEnabled());
}

TEST(GraphDialog, ArrowsAndKeyFilters) {
    SettingsWindow s;
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        d.Text8->setText("150");
        // 150 is beyond the step's top of 100. The up arrow brings it back to 100, the work copy
        // follows, and the down arrow then gives 99.
        d.UpDown1->up->click();
        EXPECT_EQ(d.Text8->text(), " 100");
        EXPECT_EQ(d.work.TextStep, 100);
        d.UpDown1->down->click();
        EXPECT_EQ(d.Text8->text(), " 99");
        d.Text8->setText("1");
        // 1 is the lowest step, and the down arrow leaves it there.
        d.UpDown1->down->click();
        EXPECT_EQ(d.Text8->text(), " 1");

        d.Check3->click(); // full scale off: the range may be typed, its text selected to be replaced
        EXPECT_TRUE(d.Text2->isEnabled());
        EXPECT_EQ(d.Text2->selectedText(), " 380");
        d.Text2->clear();
        // Of 4x.5-00 only the digits 4, 5, 0, 0 are taken, and four is the most the box holds.
        type(d.Text2, "4x.5-00");
        EXPECT_EQ(d.Text2->text(), "4500"); // digits only, at most four
        d.Text4->clear();
        type(d.Text4, "1.5");
        // Text4 takes digits only, so the point in 1.5 is dropped.
        EXPECT_EQ(d.Text4->text(), "15");
        // Automatic scaling is turned off, so Text5 is enabled for typing.
        d.Check4->click();
        d.Text5->clear();
        type(d.Text5, "1.5e");
        // Text5 lets a point through but not the e.
        EXPECT_EQ(d.Text5->text(), "1.5"); // digits and the point
        d.txtMinAve->clear();
        type(d.txtMinAve, "-1e3x");
        EXPECT_EQ(d.txtMinAve->text(), "-1e3x"); // no filter, five characters
        d.Command2->click();
    });
}

TEST(GraphDialog, OkStoresTheUsersRangeAndTheStockQuestion) {
    SettingsWindow s;
    // With five stock entries, OK asks a question before storing anything.
    s.p.m.StockCount = 5;
    s.p.m.StockFormat = {-1, IlluminantA, -1};
    // Answers are taken in order: No for the first OK, Yes for the second.
    s.box.answer(AnswerNo);
    s.box.answer(AnswerYes);
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        d.Check3->click();
        d.Text2->setText("400");
        d.Text3->setText("700");
        d.Option[2]->click(); // the a*b* plane
        d.Command1->click();
        ASSERT_EQ(s.box.shown.size(), 1u);
        EXPECT_TRUE(d.isVisible()); // No: nothing stored, still open
        // Option[2] is ticked, but the No left DiagramXY at its stored true, so nothing was
        // applied.
        EXPECT_TRUE(s.p.m.Config.DiagramXY);
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(s.box.shown.size(), 2u);
    // Yes stores the settings and empties the stock, and the window's stockct label shows the new
    // count.
    EXPECT_EQ(s.p.m.StockCount, 0);
    EXPECT_EQ(s.w->label("stockct")->text(), " 0");
    EXPECT_FALSE(s.p.m.Config.DiagramXY);
    EXPECT_FALSE(s.p.m.Config.WaveFullScale);
    EXPECT_EQ(s.p.m.Config.WaveMin, 400);
    EXPECT_EQ(s.p.m.Config.WaveMax, 700);

    // Full scale again: the display shows the whole range, the user's is remembered.
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        // Reopened, the dialog shows what the last OK stored: the a*b* option and a range starting
        // at 400.
        EXPECT_TRUE(d.Option[2]->isChecked());
        EXPECT_EQ(d.Text2->text(), " 400");
        d.Check3->click();
        d.Command1->click();
    });
    EXPECT_EQ(s.p.m.Config.WaveMin, 380);
    EXPECT_EQ(s.p.m.Config.WaveMax, 780);
    EXPECT_EQ(s.p.m.SMinWave, 400);
    EXPECT_EQ(s.p.m.SMaxWave, 700);
}

TEST(GraphSettingsCommand, ANewAveragingBandIsAppliedToEveryMeasuredSlot) {
    SettingsWindow s;
    for (int slot : {2, 7}) {
        // Two measured slots whose reflectance rises from the slot number by half a point per
        // sample, with their band averages computed for the current band.
        for (int i = 0; i < kReflPoints; ++i) s.p.m.SlotReflectance[slot][i] = slot + i * 0.5;
        s.p.m.SlotMeasured[slot] = true;
        CalcBandAverage(s.p, slot);
    }
    // Only slot 2 is selected, yet slot 7 must be recomputed too.
    SelectSlot(s.p, 2);
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) {
        d.txtMinAve->setText("500");
        d.txtMaxAve->setText("510");
        d.Command1->click();
    });
    for (int slot : {2, 7}) {
        // Each average must equal BandAverage over the new 500 to 510 band, with 380 as the data's
        // first wavelength.
        EXPECT_DOUBLE_EQ(s.p.m.SlotColor[slot].AverageRefl, BandAverage(s.p.m.SlotReflectance[slot], 380, 500, 510))
            << slot;
    }
    // Slot 3 was never measured and keeps its zero average.
    EXPECT_EQ(s.p.m.SlotColor[3].AverageRefl, 0);
}

TEST(GraphSettingsCommand, The440ModelShowsTheSelectedSlotsAverage) {
    SettingsWindow s(editionFor(Language::English, 440));
    s.p.m.SlotMeasured[1] = s.p.m.SlotMeasured[3] = true;
    // Two measured slots with different averages, of which slot 1 is selected.
    s.p.m.SlotColor[1].AverageRefl = 12.34567;
    s.p.m.SlotColor[3].AverageRefl = 5;
    SelectSlot(s.p, 1);
    // Even a cancelled dialog refreshes the panel.
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) { d.Command2->click(); });
    // 12.34567 is shown rounded to three decimals as 12.346, and slot 3's 5 is not shown.
    EXPECT_EQ(s.w->label("Rm_lab")->text(), "12.346");
}

TEST(GraphSettingsCommand, ThePanelStillShowsTheSelectedSlot) {
    SettingsWindow s;
    for (int slot : {2, 7}) {
        // Slot 2 rises from 10 and slot 7 falls from 50, so their colour values differ and showing
        // the wrong slot would change the labels.
        for (int i = 0; i < kReflPoints; ++i) s.p.m.SlotReflectance[slot][i] = slot == 2 ? 10 + i * 0.1 : 50 - i * 0.1;
        s.p.m.SlotMeasured[slot] = true;
        CalcColorValues(s.p, slot);
    }
    SelectSlot(s.p, 2);
    const QString x = s.w->label("Label18")->text(), y = s.w->label("Label20")->text();
    // An empty label would make the equality checks below pass trivially.
    ASSERT_FALSE(x.isEmpty());
    s.withDialog<dispset>("GRAPH_SET", [&](dispset& d) { d.Command2->click(); });
    EXPECT_EQ(s.w->label("Label18")->text(), x);
    EXPECT_EQ(s.w->label("Label20")->text(), y);
}

// ---------------------------------------------------------------------------
// Test information.

namespace {
// Slot 1 measured and selected; Save as writes into a scratch folder.
class TestInfoWindow : public SettingsWindow {
public:
    // Each Save as answers the file dialog with film.csv in a fresh scratch folder and counts the
    // requests, so tests can tell whether and when the file dialog appeared.
    explicit TestInfoWindow(const Edition& ed = editionFor(Language::English, 380)) : SettingsWindow(ed) {
        // Slot 1 is measured at 40 at every point and selected, so Save as has data to write.
        for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[1][i] = 40;
        p.m.SlotMeasured[1] = true;
        SelectSlot(p, 1);
        p.seams.fileDialog = [this](const FileDialogRequest&) {
            ++fileDialogs;
            return FileDialogResult{false, dir / "film.csv", FilterCsv};
        };
    }
    TempDir dir;
    // Stays 0 while the test-information dialog is still open.
    int fileDialogs = 0;
};
} // namespace

TEST(TestInfoDialog, SaveAsShowsItFirstAndTheValuesReachTheSavedFiles) {
    TestInfoWindow s;
    s.withDialog<AddinpFrm>("FILE_NAME", [&](AddinpFrm& d) {
        // Save as shows the test-information dialog before asking for a file name.
        EXPECT_EQ(s.fileDialogs, 0);
        EXPECT_EQ(d.windowTitle(), "Test info");
        EXPECT_EQ(d.Label11->text(), "Test No.");
        EXPECT_EQ(d.Label15->text(), "Date");
        EXPECT_EQ(d.SampNo_txt[1]->text(), "Data 1");
        // A zero date is shown as 0:00:00, and unnamed slots show Data followed by their number.
        EXPECT_EQ(d.MesDate_txt[1]->text(), "0:00:00");
        d.SampNo_txt[1]->setText("Film X");
        d.MesPoint_txt[1]->setText("spot, left");
        d.DevNo_txt[2]->setText("dev 7");
        d.MesDate_txt[1]->setText("2024/03/07 14:05:09");
        // The boxes map to rows: SampNo_txt to TestNo, MesPoint_txt to Notes1, DevNo_txt to Notes2
        // and MesDate_txt to Date.
        d.OK_b->click();
        EXPECT_EQ(d.Tag, "OK");
    });
    EXPECT_TRUE(s.box.shown.empty());
    EXPECT_EQ(s.fileDialogs, 1);
    // The test information goes to a second file, named from the chosen one with Add after the
    // stem: film.csv gives filmAdd.csv.
    const std::vector<std::string> add = LinesAsRead(slurp(s.dir.path / "filmAdd.csv"));
    // Fifteen lines, the last four holding one row per field with a column for each of the ten
    // slots.
    ASSERT_EQ(add.size(), 15u);
    EXPECT_EQ(add[11], "TestNo,Film X,Data 2,Data 3,Data 4,Data 5,Data 6,Data 7,Data 8,Data 9,Data 10");
    // A value holding a comma is quoted, so the row keeps its column count.
    EXPECT_EQ(add[12], "Notes1,\"spot, left\",,,,,,,,,");
    EXPECT_EQ(add[13], "Notes2,,dev 7,,,,,,,,");
    EXPECT_EQ(add[14], "Date,2024/03/07 14:05:09,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00");
    // The main file's second line names the slots, with the new test number first.
    EXPECT_EQ(LinesAsRead(slurp(s.dir.path / "film.csv"))[1].rfind("wave,Film X,Data 2,", 0), 0u);
    // The name box on the main window follows the stored test number.
    EXPECT_EQ(s.w->SampNo_text[1]->text(), "Film X");
}

TEST(TestInfoDialog, CancelStopsTheSaveAndTheCloseBoxDoesNot) {
    TestInfoWindow s;
    const SlotArray<SlotInfoRecord> before = s.p.m.SlotInfo;
    s.withDialog<AddinpFrm>("FILE_NAME", [&](AddinpFrm& d) {
        d.SampNo_txt[1]->setText("changed");
        // Cancel ends Save as before any file dialog and drops the edits.
        d.Cansel_b->click();
    });
    EXPECT_EQ(s.fileDialogs, 0);
    EXPECT_FALSE(fs::exists(s.dir.path / "film.csv"));
    EXPECT_EQ(s.p.m.SlotInfo, before);
    // The dialog object remains a child of the window after closing, with "CANCEL" in Tag.
    EXPECT_EQ(s.w->findChild<AddinpFrm*>()->Tag, "CANCEL");

    s.withDialog<AddinpFrm>("FILE_NAME", [&](AddinpFrm& d) {
        EXPECT_EQ(d.SampNo_txt[1]->text(), "Data 1"); // the cancelled edit is gone
        d.SampNo_txt[1]->setText("changed");
        // The close box leaves Tag empty. Save as still goes on to the file dialog and writes the
        // files, but the edit is not stored.
        d.close();
        EXPECT_EQ(d.Tag, "");
    });
    EXPECT_EQ(s.fileDialogs, 1);
    EXPECT_TRUE(fs::exists(s.dir.path / "filmAdd.csv"));
    EXPECT_EQ(s.p.m.SlotInfo, before);
}

TEST(TestInfoDialog, AdditionalDataEditsKeepsAndRefusesAsTheOperatorExpects) {
    TestInfoWindow s;
    // Slot 2 gets a name longer than twelve characters, plus two notes.
    s.p.m.SlotInfo[2] = {"A rather long name", "n1", "n2", 45358.5869};
    const SlotArray<SlotInfoRecord> before = s.p.m.SlotInfo;

    s.withDialog<AddinpFrm>("ADD_DISP", [&](AddinpFrm& d) {
        // A name longer than the box takes is shown whole and kept.
        EXPECT_EQ(d.SampNo_txt[2]->text(), "A rather long name");
        // A box taking the focus has its whole text selected, so typing replaces it.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        // A focus-in event sent directly must select the box's whole text.
        QApplication::sendEvent(d.MesPoint_txt[2], &focus);
        EXPECT_EQ(d.MesPoint_txt[2]->selectedText(), "n1");
        d.SampNo_txt[3]->clear();
        type(d.SampNo_txt[3], "ABCDEFGHIJKLMN");
        // Typing stops at twelve characters, so of fourteen letters the last two, M and N, are
        // refused; the longer stored name above was still shown whole.
        EXPECT_EQ(d.SampNo_txt[3]->text(), "ABCDEFGHIJKL");
        // Enter and Esc press neither button.
        press(d.SampNo_txt[3], Qt::Key_Return);
        press(&d, Qt::Key_Escape);
        // Neither Return in a box nor Escape on the dialog closed it.
        EXPECT_TRUE(d.isVisible());

        d.MesDate_txt[5]->setText("someday");
        d.OK_b->click();
        ASSERT_EQ(s.box.shown.size(), 1u);
        // A bad date is refused with one message naming the slot as Data5 and the text entered;
        // the dialog stays open and nothing is stored.
        EXPECT_EQ(s.box.shown[0].text,
                  "Please enter the date as 2024/03/07 14:05:09 or leave it empty\r\rData5:someday");
        EXPECT_EQ(s.box.shown[0].title, "MIRA-LX Error");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(s.p.m.SlotInfo, before);
        // An empty date is allowed and stored as 0.
        d.MesDate_txt[5]->setText("");
        d.OK_b->click();
    });
    EXPECT_EQ(s.p.m.SlotInfo[3].TestNo, "ABCDEFGHIJKL");
    // Slot 2's long name passes through OK unchanged.
    EXPECT_EQ(s.p.m.SlotInfo[2], before[2]);
    EXPECT_EQ(s.p.m.SlotInfo[5].Date, 0);
    EXPECT_EQ(s.w->SampNo_text[3]->text(), "ABCDEFGHIJKL");
    // Only one AddinpFrm exists under the window.
    EXPECT_EQ(s.w->findChildren<AddinpFrm*>().size(), 1);
}

// Copying a spreadsheet cell brings a line end with it. Pasted into a name
// box or a test-information box it stays out of the text, so Save as and Open
// give back every value and every name.
TEST(TestInfoDialog, APastedLineEndNeverReachesTheSavedFiles) {
    using test::bringIn;
    using test::Way;
    for (const QString& eol : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        // CR LF is two characters and LF is one.
        SCOPED_TRACE(eol.size() == 2 ? "CR LF" : "LF");
        TestInfoWindow s;
        WireWorkflow(*s.w);
        for (int slot = 1; slot <= 3; ++slot) {
            // Slots 1 to 3 are measured at 10, 20 and 30 at every point, so the reopened files can
            // be checked slot by slot.
            s.p.m.SlotReflectance[slot].fill(10.0 * slot);
            s.p.m.SlotMeasured[slot] = true;
        }
        EnableSlotOptions(s.p);
        int beeps = 0;
        LimitedLineEdit* name = s.w->SampNo_text[1];
        // Each beep from this box is counted, and none may come: the line end must be dropped
        // without a refusal.
        name->beep = [&beeps] { ++beeps; };
        name->selectAll();
        // Pasted over the selection with a line end after it, only S-01 stays.
        bringIn(name, "S-01" + eol, Way::KeyboardPaste);
        EXPECT_EQ(name->text(), "S-01");
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // Leaving the box stores its text as slot 1's test number.
        QApplication::sendEvent(name, &out);
        EXPECT_EQ(s.p.m.SlotInfo[1].TestNo, "S-01");

        s.withDialog<AddinpFrm>("FILE_NAME", [&](AddinpFrm& d) {
            // A different way of bringing text in is tried on each box: menu paste, drop, input
            // method and keyboard paste.
            for (LimitedLineEdit* b : {d.SampNo_txt[3], d.MesPoint_txt[2], d.DevNo_txt[1], d.MesDate_txt[2]})
                b->beep = [&beeps] { ++beeps; };
            d.SampNo_txt[3]->selectAll();
            // Text after the line end is dropped too, so T-3 stays and T-4 does not.
            bringIn(d.SampNo_txt[3], "T-3" + eol + "T-4", Way::MenuPaste);
            bringIn(d.MesPoint_txt[2], "spot" + eol, Way::Drop);
            bringIn(d.DevNo_txt[1], "dev 7" + eol, Way::InputMethod);
            d.MesDate_txt[2]->selectAll();
            bringIn(d.MesDate_txt[2], "2024/03/07 14:05:09" + eol, Way::KeyboardPaste);
            d.OK_b->click();
        });
        EXPECT_EQ(beeps, 0);
        EXPECT_TRUE(s.box.shown.empty());
        // A line end left in any value would add lines to either file; 403 and 15 are the counts
        // without one.
        EXPECT_EQ(LinesAsRead(slurp(s.dir.path / "film.csv")).size(), 403u);
        EXPECT_EQ(LinesAsRead(slurp(s.dir.path / "filmAdd.csv")).size(), 15u);

        // Opened again over emptied slots.
        ClearAllSlots(s.p);
        // FILE_OPEN gets the same file dialog answer, film.csv.
        s.w->item("FILE_OPEN")->trigger();
        EXPECT_TRUE(s.box.shown.empty()) << s.box.shown.front().text;
        for (int slot = 1; slot <= kSlots; ++slot) {
            SCOPED_TRACE(slot);
            // Only slots 1 to 3 come back measured, with their first and last points at ten times
            // the slot number; the others stay at 0.
            EXPECT_EQ(s.p.m.SlotMeasured[slot], slot <= 3);
            EXPECT_EQ(s.p.m.SlotReflectance[slot][0], slot <= 3 ? 10.0 * slot : 0);
            EXPECT_EQ(s.p.m.SlotReflectance[slot][kReflPoints - 1], slot <= 3 ? 10.0 * slot : 0);
        }
        const SlotArray<SlotInfoRecord>& info = s.p.m.SlotInfo;
        EXPECT_EQ(info[1].TestNo, "S-01");
        EXPECT_EQ(info[2].TestNo, "Data 2");
        // Slot 3 comes back as T-3, and untouched slots keep their Data names.
        EXPECT_EQ(info[3].TestNo, "T-3");
        EXPECT_EQ(info[10].TestNo, "Data 10");
        EXPECT_EQ(info[2].Notes1, "spot");
        EXPECT_EQ(info[1].Notes2, "dev 7");
        EXPECT_EQ(DateText(info[2].Date), "2024/03/07 14:05:09");
        EXPECT_EQ(s.w->SampNo_text[1]->text(), "S-01");
        EXPECT_EQ(s.w->SampNo_text[3]->text(), "T-3");
    }
}

// The toolkit's own box length (32767) cuts nothing the program put in.
TEST(TestInfoDialog, AVeryLongNoteSurvivesOk) {
    TestInfoWindow s;
    // 40000 characters is more than the toolkit's default box length of 32767.
    const std::string note(40000, 'n');
    s.p.m.SlotInfo[4] = {std::string(40000, 'T'), note, note + "2", 0};
    const SlotArray<SlotInfoRecord> before = s.p.m.SlotInfo;
    s.withDialog<AddinpFrm>("ADD_DISP", [&](AddinpFrm& d) {
        // The box shows all 40000 characters.
        EXPECT_EQ(d.MesPoint_txt[4]->text().size(), 40000);
        d.OK_b->click();
    });
    EXPECT_TRUE(s.box.shown.empty());
    EXPECT_TRUE(s.p.m.SlotInfo == before) << "nothing cut";
}

TEST(TestInfoDialog, JapaneseCaptionsAndNoneIn440Model) {
    // The Japanese 380 edition has its own captions for the dialog and its labels, while OK keeps
    // its Latin caption.
    TestInfoWindow ja(editionFor(Language::Japanese, 380));
    ja.withDialog<AddinpFrm>("ADD_DISP", [&](AddinpFrm& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("試料情報"));
        EXPECT_EQ(d.Label11->text(), QString::fromUtf8("試料No"));
        EXPECT_EQ(d.Label12->text(), QString::fromUtf8("備考１"));
        EXPECT_EQ(d.Label14->text(), QString::fromUtf8("備考２"));
        EXPECT_EQ(d.Label15->text(), QString::fromUtf8("測定日"));
        EXPECT_EQ(d.OK_b->text(), "OK");
        d.Cansel_b->click();
    });

    TestInfoWindow m440(editionFor(Language::English, 440));
    // The same guard as for a running exposure: any dialog the two commands open is reported and
    // closed.
    QTimer::singleShot(0, m440.w.get(), [] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog was shown";
            d->close();
        }
    });
    // In the 440 model ADD_DISP opens nothing.
    m440.w->item("ADD_DISP")->trigger();
    m440.w->item("FILE_NAME")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(m440.w->findChild<AddinpFrm*>(), nullptr);
    // FILE_NAME skips the test-information dialog and asks for the file name at once.
    EXPECT_EQ(m440.fileDialogs, 1);
}
