// The wavelength-shift calibration dialog, offscreen: captions, the shift
// shown at each showing, the up-down buttons, the key filter, and OK, Cancel
// and Esc while it runs modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "display/dialogs/WaveCalDisp.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/Typing.h"
#include "support/display/Waiting.h"

using namespace mira;
using namespace mira::test;

namespace {

void clear(WaveCalDisp& d) {
    d.Text1->setFocus();
    d.Text1->end(false);
    while (!d.Text1->text().isEmpty()) press(d.Text1, Qt::Key_Backspace);
}

// A program in a temporary start folder, a parent window, and the dialog run
// modally with `act` while it is shown; true when it was shown.
struct Calibrating {
    TempDir dir;
    Program p{editionFor(Language::English, 380)};
    ScriptedMsgBox box;
    QWidget parent;
    Calibrating() {
        p.msg.setBackend(&box);
        p.m.StartDir = dir.path.string();
        p.m.WavelengthShift = 4;
    }
    // Runs `act` inside the modal dialog; `closeAfter` cancels it when `act`
    // leaves it open, otherwise a dialog left open is a failure and is closed.
    bool run(const std::function<void(WaveCalDisp&)>& act, bool closeAfter = true) {
        bool shown = false;
        WhileModal whileShown([&] {
            auto* d = qobject_cast<WaveCalDisp*>(QApplication::activeModalWidget());
            if (!d) return;
            shown = true;
            act(*d);
            if (closeAfter && d->isVisible()) d->Command2->click();
        });
        ShowWaveCalDisp(p, &parent);
        return shown;
    }
    std::string cal() const { return dir / "mira.cal"; }
};

} // namespace

TEST(WaveCalDispWindow, CaptionsAndControlsFollowTheEdition) {
    struct Case {
        Language lang;
        const char* title;
        const char* label;
    };
    for (const Case& c : {Case{Language::English, "Calibration", "Shift value"},
                          Case{Language::Japanese, "ｷｬﾘﾌﾞﾚｰｼｮﾝ", "ｼﾌﾄ値"}}) {
        Program p(editionFor(c.lang, 380));
        WaveCalDisp d(p);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(d.Label1->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(d.Command1->text(), "OK");
        EXPECT_EQ(d.Command2->text(), "Cancel");
        EXPECT_TRUE(d.Command1->isDefault());
        EXPECT_EQ(d.Text1->limit(), 2);
        EXPECT_EQ(d.Frame1->title(), "");
        EXPECT_EQ(d.Text1->parent(), d.Frame1);
        EXPECT_EQ(d.UpDown1->parent(), d.Frame1);
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
    }
}

TEST(WaveCalDispWindow, ShowsTheCurrentShiftAndTheButtonsStartFromIt) {
    Calibrating c;
    ASSERT_TRUE(c.run([](WaveCalDisp& d) {
        EXPECT_EQ(d.Text1->text(), " 4");
        // Typing changes only the text: the buttons start from the shift shown last.
        clear(d);
        type(d.Text1, "2");
        EXPECT_EQ(d.Text1->text(), "2");
        d.UpDown1->up->click();
        EXPECT_EQ(d.Text1->text(), " 5");
        d.UpDown1->up->click();
        d.UpDown1->up->click();
        d.UpDown1->up->click();
        EXPECT_EQ(d.Text1->text(), " 7");
        for (int i = 0; i < 9; ++i) d.UpDown1->down->click();
        EXPECT_EQ(d.Text1->text(), " 0");
        EXPECT_EQ(d.ShiftValue, 0);
    }));
    // Cancel changed nothing; the next showing starts again from the shift in effect.
    EXPECT_EQ(c.p.m.WavelengthShift, 4);
    EXPECT_FALSE(std::filesystem::exists(c.cal()));
    c.p.m.WavelengthShift = 6;
    ASSERT_TRUE(c.run([](WaveCalDisp& d) { EXPECT_EQ(d.Text1->text(), " 6"); }));
    EXPECT_TRUE(c.box.shown.empty());
}

// A shift outside 0..7 from an edited calibration file is shown whole; the
// buttons start from it and stop at 7 going up and at 0 going down, and OK
// refuses it like a typed one.
TEST(WaveCalDispWindow, AShiftFromAnEditedFileIsShownWhole) {
    const struct {
        int shift;
        const char* shown;
        const char* afterUp;
        const char* afterDown;
    } cases[] = {
        {12, " 12", " 7", " 11"},
        {-3, "-3", "-2", " 0"},
        {-32768, "-32768", "-32767", " 0"},
        {32767, " 32767", " 7", " 32766"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shift);
        Calibrating c;
        c.p.m.WavelengthShift = k.shift;
        ASSERT_TRUE(c.run([&](WaveCalDisp& d) {
            EXPECT_EQ(d.Text1->text(), k.shown);
            // Typing is still held to two characters: nothing is added to the longer text.
            d.Text1->setFocus();
            d.Text1->end(false);
            type(d.Text1, "5");
            EXPECT_EQ(d.Text1->text(), k.shown);
            c.box.answer(AnswerOk);
            d.Command1->click();
            ASSERT_EQ(c.box.shown.size(), 1u);
            EXPECT_EQ(c.box.shown[0].text, "Please enter shift value between 0 and 7");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text1->text(), k.shown);
            d.UpDown1->up->click();
            EXPECT_EQ(d.Text1->text(), k.afterUp);
        }));
        EXPECT_EQ(c.p.m.WavelengthShift, k.shift);
        ASSERT_TRUE(c.run([&](WaveCalDisp& d) {
            EXPECT_EQ(d.Text1->text(), k.shown);
            d.UpDown1->down->click();
            EXPECT_EQ(d.Text1->text(), k.afterDown);
        }));
        EXPECT_EQ(c.p.m.WavelengthShift, k.shift);
        EXPECT_FALSE(std::filesystem::exists(c.cal()));
    }
}

TEST(WaveCalDispWindow, OnlyDigitsAndBackspaceReachTheTextBox) {
    Calibrating c;
    ASSERT_TRUE(c.run([](WaveCalDisp& d) {
        int beeps = 0;
        d.Text1->beep = [&beeps] { ++beeps; };
        clear(d);
        type(d.Text1, "a-.");
        type(d.Text1, " ");
        EXPECT_EQ(d.Text1->text(), "");
        type(d.Text1, "x3y");
        EXPECT_EQ(d.Text1->text(), "3");
        type(d.Text1, "1");
        EXPECT_EQ(d.Text1->text(), "31");
        type(d.Text1, "5"); // two characters at most
        EXPECT_EQ(d.Text1->text(), "31");
        press(d.Text1, Qt::Key_Backspace);
        EXPECT_EQ(d.Text1->text(), "3");
        EXPECT_EQ(beeps, 7) << "every dropped key is heard";
        // What comes in otherwise than by a key (a paste, a drop: an insert at
        // the caret) is judged by the same digits.
        d.Text1->insert(QStringLiteral("a"));
        EXPECT_EQ(d.Text1->text(), "3");
        EXPECT_EQ(beeps, 8);
        d.Text1->insert(QStringLiteral("7"));
        EXPECT_EQ(d.Text1->text(), "37");
    }));
}

TEST(WaveCalDispWindow, OkWithAnInvalidEntryStaysOpenWithIt) {
    Calibrating c;
    ASSERT_TRUE(c.run([&c](WaveCalDisp& d) {
        clear(d);
        c.box.answer(AnswerCancel); // the message comes again
        c.box.answer(AnswerOk);
        d.Command1->click();
        EXPECT_EQ(c.box.shown.size(), 2u);
        EXPECT_TRUE(d.isVisible());
        type(d.Text1, "9");
        d.Command1->click();
        EXPECT_EQ(c.box.shown.size(), 3u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text1->text(), "9");
    }));
    for (const ShownBox& b : c.box.shown) EXPECT_EQ(b.text, "Please enter shift value between 0 and 7");
    EXPECT_EQ(c.p.m.WavelengthShift, 4);
    EXPECT_FALSE(std::filesystem::exists(c.cal()));
}

TEST(WaveCalDispWindow, EnterConfirmsAndStoresEscCancels) {
    Calibrating c;
    bool hiddenByOk = false;
    ASSERT_TRUE(c.run(
        [&](WaveCalDisp& d) {
            clear(d);
            type(d.Text1, "07");
            press(d.Text1, Qt::Key_Return); // the default button
            hiddenByOk = !d.isVisible();
        },
        false));
    EXPECT_TRUE(hiddenByOk);
    ASSERT_EQ(c.box.shown.size(), 1u);
    EXPECT_EQ(c.box.shown[0].text, "This changes aplly next measurement :and restart PC\r\rCalibration filename:" + c.cal());
    EXPECT_EQ(c.p.m.WavelengthShift, 7);
    EXPECT_EQ(slurp(c.cal()), "MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 7 \r\n");

    bool hiddenByEsc = false;
    ASSERT_TRUE(c.run(
        [&](WaveCalDisp& d) {
            EXPECT_EQ(d.Text1->text(), " 7");
            d.UpDown1->down->click();
            press(d.Text1, Qt::Key_Escape);
            hiddenByEsc = !d.isVisible();
        },
        false));
    EXPECT_TRUE(hiddenByEsc);
    EXPECT_EQ(c.p.m.WavelengthShift, 7);
    EXPECT_EQ(c.box.shown.size(), 1u);
    // One dialog for the whole run, kept by its parent.
    EXPECT_EQ(c.parent.findChildren<WaveCalDisp*>().size(), 1);
}
