/*
 * Checks the colour difference window: its captions in each edition, which data slots it offers,
 * the deltaE it computes between a standard and a sample slot, and the single warning it shows
 * when a choice is missing or a chosen slot is no longer measured. Tests fill the model directly
 * with `measure` rather than measuring. The last tests open the window from the main window's
 * E_CAL item, which shows it modally, hides it on Close and shows the same object again with its
 * choice and result kept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "display/ECalFrm.h"
#include "display/MainWindow.h"
#include "measure/ColorValues.h"
#include "support/ScriptedMsgBox.h"
#include "support/display/Waiting.h"

using namespace mira;
using mira::test::ScriptedMsgBox;

namespace {

// Marks a slot as measured with the given L*, a* and b*, which is all these tests put into the
// model for a slot.
void measure(Program& p, int slot, double L, double a, double b) {
    p.m.SlotMeasured[slot] = true;
    p.m.SlotColor[slot].LStar = L;
    p.m.SlotColor[slot].AStar = a;
    p.m.SlotColor[slot].BStar = b;
}

// Slots 2 and 5 measured, 3 L* and 4 a* apart.
void measureTwo(Program& p) {
    // Slot 2 is (60, 5, 10) and slot 5 is (57, 1, 10); the differences 3, 4 and 0 give deltaE =
    // sqrt(9 + 16 + 0) = 5.
    measure(p, 2, 60, 5, 10);
    measure(p, 5, 57, 1, 10);
}

} // namespace

TEST(ColourDifferenceWindow, CaptionsFollowTheEdition) {
    struct Case {
        Language lang;
        const char *title, *standard, *calcData, *deltaE, *calculation;
    };
    // Only the captions change with the language; Close, the initial "O" result and the Data1 to
    // Data10 option labels are the same in both editions.
    const Case cases[] = {
        {Language::English, "Color difference measurement", "Standard", "Calculation data", "Color difference: deltaE",
         "Calculation"},
        {Language::Japanese, "色差測定", "基準", "計算ﾃﾞｰﾀ", "色差ΔE", "計算"},
    };
    for (const Case& c : cases) {
        Program p(editionFor(c.lang, 380));
        ECalFrm d(p);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(d.Frame1->title(), QString::fromUtf8(c.standard));
        EXPECT_EQ(d.Frame2->title(), QString::fromUtf8(c.calcData));
        EXPECT_EQ(d.Label1->text(), QString::fromUtf8(c.deltaE));
        EXPECT_EQ(d.EMes_bk->text(), QString::fromUtf8(c.calculation));
        EXPECT_EQ(d.EClose->text(), "Close");
        EXPECT_EQ(d.ans_lab->text(), "O");
        EXPECT_TRUE(d.EMes_bk->isDefault());
        // Each group holds ten options numbered 1 to 10, parented to its own frame, so the
        // standard and the sample are chosen independently.
        for (int n = 1; n <= 10; ++n) {
            EXPECT_EQ(d.Option1[n]->text(), QStringLiteral("Data%1").arg(n));
            EXPECT_EQ(d.Option2[n]->text(), QStringLiteral("Data%1").arg(n));
            EXPECT_EQ(d.Option1[n]->parent(), d.Frame1);
            EXPECT_EQ(d.Option2[n]->parent(), d.Frame2);
        }
    }
}

TEST(ColourDifferenceWindow, OffersOnlyMeasuredSlotsAndComputesDeltaE) {
    Program p(editionFor(Language::English, 380));
    ScriptedMsgBox box;
    p.msg.setBackend(&box);
    measureTwo(p);
    ECalFrm d(p);
    d.show();
    // Only slots 2 and 5 are measured, so only their options are enabled, in both groups.
    for (int n = 1; n <= 10; ++n) {
        const bool measured = n == 2 || n == 5;
        EXPECT_EQ(d.Option1[n]->isEnabled(), measured) << n;
        EXPECT_EQ(d.Option2[n]->isEnabled(), measured) << n;
    }

    struct Case {
        int standard, sample;
        const char* text;
    };
    // Swapping standard and sample gives the same 5, printed with six decimals; a slot against
    // itself gives zero.
    for (const Case& c : {Case{2, 5, "5.000000"}, Case{5, 2, "5.000000"}, Case{5, 5, "0.000000"}}) {
        d.Option1[c.standard]->click();
        d.Option2[c.sample]->click();
        d.EMes_bk->click();
        EXPECT_EQ(d.ans_lab->text(), c.text) << c.standard << " / " << c.sample;
    }
    EXPECT_TRUE(box.shown.empty());
}

// One refusal: what is chosen, which chosen slot is emptied afterwards, and the message text and
// title expected for the edition.
struct RefusalCase {
    Language lang;
    int standard, sample; // 0 = nothing chosen
    int clearAfterChoice; // a chosen slot emptied before Calculation, or 0
    const char *text, *title;
};

class ColourDifferenceRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ColourDifferenceRefusal, ShowsTheMessageAndKeepsTheResult) {
    const RefusalCase& c = GetParam();
    Program p(editionFor(c.lang, 380));
    ScriptedMsgBox box;
    p.msg.setBackend(&box);
    measureTwo(p);
    ECalFrm d(p);
    d.show();
    if (c.standard) d.Option1[c.standard]->click();
    if (c.sample) d.Option2[c.sample]->click();
    // With both chosen, a first calculation succeeds, giving a result that the refused calculation
    // below must leave untouched.
    if (c.standard && c.sample) {
        d.EMes_bk->click();
        ASSERT_EQ(d.ans_lab->text(), "5.000000");
    }
    // Emptying a chosen slot makes the next Calculation refuse even though both options are still
    // checked.
    if (c.clearAfterChoice) p.m.SlotMeasured[c.clearAfterChoice] = false;
    const QString before = d.ans_lab->text();

    d.EMes_bk->click();
    // Every case shows exactly one message box, with the same dialog type.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, c.text);
    EXPECT_EQ(box.shown[0].dlgtype, 48);
    EXPECT_EQ(box.shown[0].title, c.title);
    EXPECT_EQ(d.ans_lab->text(), before);
}

// The cases are nothing chosen, only the standard, only the sample, the sample emptied, the
// standard emptied, and the Japanese text when the standard is missing; names are built from the
// case index.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourDifferenceRefusal,
    ::testing::Values(RefusalCase{Language::English, 0, 0, 0, "Data isn't seleted.", "MIRA-LX Message"},
                      RefusalCase{Language::English, 2, 0, 0, "Data isn't seleted.", "MIRA-LX Message"},
                      RefusalCase{Language::English, 0, 5, 0, "Data isn't seleted.", "MIRA-LX Message"},
                      RefusalCase{Language::English, 2, 5, 5, "Data isn't seleted.", "MIRA-LX Message"},
                      RefusalCase{Language::English, 2, 5, 2, "Data isn't seleted.", "MIRA-LX Message"},
                      RefusalCase{Language::Japanese, 0, 5, 0, "データが指定されていません。", "MIRA-LX ﾒｯｾｰｼﾞ"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ColourDifferenceWindow, MenuShowsItModallyAndItKeepsItsStateAfterClose) {
    Program p(editionFor(Language::English, 380));
    ScriptedMsgBox box;
    p.msg.setBackend(&box);
    measureTwo(p);
    MainWindow w(p);
    WireColour(w);

    int shownCount = 0;
    // Triggers E_CAL; while the window is modal, runs `act` on it and then clicks Close, so that
    // trigger() returns.
    auto whileShown = [&](std::function<void(ECalFrm&)> act) {
        test::WhileModal whileOpen([&] {
            auto* d = qobject_cast<ECalFrm*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ++shownCount;
            act(*d);
            d->EClose->click();
        });
        w.item("E_CAL")->trigger();
    };

    whileShown([](ECalFrm& d) {
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(d.isVisible());
        d.Option1[2]->click();
        d.Option2[5]->click();
        d.EMes_bk->click();
        EXPECT_EQ(d.ans_lab->text(), "5.000000");
    });
    // Closing hides the window instead of destroying it: it stays a child of the main window,
    // named "ECalFrm".
    auto* d = w.findChild<ECalFrm*>("ECalFrm");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVisible());

    // Slot 5 emptied between showings: still chosen, no longer offered.
    p.m.SlotMeasured[5] = false;
    // The second showing enables options by the current measured flags but keeps the earlier
    // choice and result.
    whileShown([](ECalFrm& d) {
        EXPECT_EQ(d.ans_lab->text(), "5.000000");
        EXPECT_TRUE(d.Option1[2]->isChecked());
        EXPECT_TRUE(d.Option2[5]->isChecked());
        EXPECT_FALSE(d.Option2[5]->isEnabled());
        EXPECT_TRUE(d.Option2[2]->isEnabled());
    });
    EXPECT_EQ(shownCount, 2);
    // Both showings used one window object.
    EXPECT_EQ(w.findChildren<ECalFrm*>().size(), 1);
    EXPECT_TRUE(box.shown.empty());
}

TEST(ColourDifferenceWindow, The440ModelLeavesTheMenuCommandUnconnected) {
    Program p(editionFor(Language::English, 440));
    MainWindow w(p);
    WireColour(w);
    // For the 440 model the item does nothing, so no colour difference window is created.
    w.item("E_CAL")->trigger();
    EXPECT_EQ(w.findChild<ECalFrm*>(), nullptr);
}
