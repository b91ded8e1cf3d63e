// The real message box, answered by clicking its buttons while it is modal.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "display/OriginalMsgFrm.h"
#include "display/QtSeams.h"
#include "support/display/Waiting.h"

using namespace mira;

namespace {
using B = MsgButton;

// What showAndAct saw on the box while it was open.
struct Seen {
    bool found = false;
    std::vector<B> visible;
    // Meaningful only when focusKnown is set.
    B focused = B::Ok;
    bool focusKnown = false;
    QSize size;
    QSize labelSize;
    QString title;
    QString text;
    // Button geometries, indexed by MsgButton value.
    std::array<QRect, 4> geometry;
};

// Shows one box through MsgCall; while it is open, records what it shows and
// then runs `act` on it. A box `act` leaves open is a failure and is closed.
// Returns MsgRtrns.
int showAndAct(OriginalMsgFrm& msg, const std::string& text, long style, const std::string& title,
               const std::function<void(OriginalMsgDialog&)>& act, Seen* seen = nullptr) {
    // Runs once the modal box is up; MsgCall below blocks until act closes it.
    test::WhileModal whileShown([&] {
        auto* d = qobject_cast<OriginalMsgDialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no modal message box";
            return;
        }
        if (seen) {
            seen->found = true;
            // Buttons are visited by MsgButton value from 0 to 3, so visible comes out in that
            // order rather than left to right.
            for (int i = 0; i < 4; ++i) {
                if (d->button(B(i))->isVisible()) seen->visible.push_back(B(i));
                seen->geometry[i] = d->button(B(i))->geometry();
            }
            for (int i = 0; i < 4; ++i)
                if (d->focusWidget() == d->button(B(i))) {
                    seen->focused = B(i);
                    seen->focusKnown = true;
                }
            seen->size = d->size();
            seen->labelSize = d->textLabel()->size();
            seen->title = d->windowTitle();
            seen->text = d->textLabel()->text();
        }
        act(*d);
    });
    msg.MsgCall(text, style, title);
    if (!whileShown.checked()) ADD_FAILURE() << "no modal message box";
    // MsgRtrns holds the answer of the box just closed.
    return msg.MsgRtrns;
}

// An act that answers by clicking button b.
auto click(B b) {
    return [b](OriginalMsgDialog& d) { d.button(b)->click(); };
}

class MsgBoxGui : public ::testing::Test {
protected:
    // Routes the message frame to the real toolkit backend before each test.
    void SetUp() override { msg.setBackend(&backend); }
    QtMsgBoxBackend backend;
    OriginalMsgFrm msg;
};
} // namespace

TEST_F(MsgBoxGui, EachButtonAnswersItsValue) {
    struct Case {
        long style;
        B button;
        int answer;
    } cases[] = {
        {0, B::Ok, AnswerOk},         {16, B::Ok, AnswerOk},     {1, B::Ok, AnswerOk},
        {33, B::Cancel, AnswerCancel}, {65, B::Cancel, AnswerCancel}, {35, B::Yes, AnswerYes},
        {3, B::No, AnswerNo},          {35, B::Cancel, AnswerCancel}, {4, B::Yes, AnswerYes},
        {36, B::No, AnswerNo},
    };
    // Each style is paired with the button clicked and the answer that button must give; style 35
    // is tried with two different buttons.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " button " << int(c.button));
        EXPECT_EQ(showAndAct(msg, "Question", c.style, "MIRA-LX Message", click(c.button)), c.answer);
    }
}

TEST_F(MsgBoxGui, CloseBoxAnswersZeroAndEachCallStartsFromZero) {
    EXPECT_EQ(showAndAct(msg, "Q", 35, "T", click(B::Yes)), AnswerYes);
    // Closing the box gives AnswerClosed even right after a Yes, so the previous answer is not
    // kept.
    EXPECT_EQ(showAndAct(msg, "Q", 33, "T", [](OriginalMsgDialog& d) { d.close(); }), AnswerClosed);
    EXPECT_EQ(showAndAct(msg, "Q", 4, "T", click(B::No)), AnswerNo);
    EXPECT_EQ(showAndAct(msg, "Q", 4, "T", [](OriginalMsgDialog& d) { d.close(); }), AnswerClosed);
}

TEST_F(MsgBoxGui, EscapeDoesNotAnswer) {
    const int a = showAndAct(msg, "Save?", 35, "T", [](OriginalMsgDialog& d) {
        // Escape is sent straight to the box, which must stay open and answer nothing until Cancel
        // is clicked.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        EXPECT_TRUE(d.isVisible());
        d.button(B::Cancel)->click();
    });
    EXPECT_EQ(a, AnswerCancel);
}

TEST_F(MsgBoxGui, ShowsTitleTextAndTheChosenButtonsWithFocusOnTheFirst) {
    struct Case {
        long style;
        std::vector<B> visible;
        B focus;
    } cases[] = {
        {0, {B::Ok}, B::Ok},
        {33, {B::Ok, B::Cancel}, B::Ok},
        {35, {B::Cancel, B::Yes, B::No}, B::Yes},
        {4, {B::Yes, B::No}, B::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Seen s;
        showAndAct(msg, "Measure background", c.style, "MIRA-LX ｴﾗｰ", click(c.focus), &s);
        ASSERT_TRUE(s.found);
        // visible lists the buttons by enum value; the on-screen order for style 35 is checked
        // from the geometry below.
        EXPECT_EQ(s.visible, c.visible);
        EXPECT_TRUE(s.focusKnown);
        EXPECT_EQ(s.focused, c.focus);
        EXPECT_EQ(s.title, QString::fromUtf8("MIRA-LX ｴﾗｰ"));
        EXPECT_EQ(s.text, "Measure background");
        // Width 5505 / 15 = 367 px; height is the label's plus (360 + 1200) / 15 = 104 px.
        EXPECT_EQ(s.size, QSize(5505 / 15, s.labelSize.height() + (360 + 1200) / 15));
    }
    // Style 35: Yes, No, Cancel from left to right.
    Seen s;
    showAndAct(msg, "Save?", 35, "T", click(B::Cancel), &s);
    // One button's right edge left of the next one's left edge means no overlap and the order Yes,
    // No, Cancel.
    EXPECT_LT(s.geometry[int(B::Yes)].right(), s.geometry[int(B::No)].left());
    EXPECT_LT(s.geometry[int(B::No)].right(), s.geometry[int(B::Cancel)].left());
}

TEST_F(MsgBoxGui, TextSizesTheBoxWithoutWrapping) {
    Seen one, two, wide;
    showAndAct(msg, "Save changes to the configuration file?", 35, "T", click(B::No), &one);
    showAndAct(msg, "Save changes to the configuration file?\r\r/home/user/mira.env", 35, "T", click(B::No), &two);
    const std::string longLine(200, 'W');
    showAndAct(msg, longLine, 0, "T", click(B::Ok), &wide);

    // Two carriage returns add two lines: the box grows by the label's extra height.
    EXPECT_GT(two.labelSize.height(), one.labelSize.height());
    EXPECT_EQ(two.size.height() - one.size.height(), two.labelSize.height() - one.labelSize.height());
    // "\r\r" reaches the label as two line feeds.
    EXPECT_EQ(two.text.count('\n'), 2);
    // A long line is never wrapped: the box is 600 twips wider than the label.
    EXPECT_GT(wide.labelSize.width() * 15, 4605);
    // 600 / 15 = 40 px beyond the label's width.
    EXPECT_EQ(wide.size.width(), wide.labelSize.width() + 600 / 15);
    // One line high, the same as the short one-line text.
    EXPECT_EQ(wide.size.height(), one.size.height());
}

TEST(QtSeams, InstallsTheRealMessageBox) {
    Program p(editionFor(Language::English, 380));
    installQtSeams(p);
    ASSERT_NE(p.msg.backend(), nullptr);
    EXPECT_EQ(showAndAct(p.msg, "Measure reference", 16, "MIRA-LX Error", click(B::Ok)), AnswerOk);
    // All five seams are set, not only the message box.
    EXPECT_TRUE(p.seams.fileDialog && p.seams.printerSetup && p.seams.platformError && p.seams.sleep && p.seams.now);
}
