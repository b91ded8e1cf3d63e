#pragma once
// A cursor button held down with the mouse and let go in the ways whose
// release never reaches the button: the repeat must end all the same, where
// the button was let go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "display/OriginalMsgFrm.h"
#include "support/display/Mouse.h"
#include "support/display/Waiting.h"

namespace mira::test {

struct HeldButton {
    QWidget* window = nullptr;
    QWidget* button = nullptr; // held with the left mouse button
    QTimer* timer = nullptr;   // its repeat
    std::function<void()> start;   // the cursor back at its start, at least three steps from its end
    std::function<int()> position; // where the cursor stands
    // Makes the window ask one of its questions through `msg`, which shows the
    // program's own modal box; the test answers it with `answer`.
    std::function<void()> ask;
    MsgButton answer = MsgButton::Cancel;
    // What else the window holds once the repeat has ended.
    std::function<void()> expectStopped = [] {};
};

// Holds the button, lets it go each way and expects the repeat to end there.
// `msg` is the program's message box, `scripted` the answerer it goes back to.
inline void ExpectTheRepeatEndsWhereTheButtonIsLetGo(const HeldButton& r, OriginalMsgFrm& msg,
                                                      MsgBoxBackend& scripted) {
    QtMsgBoxBackend realBox;
    QWidget otherWindow;
    otherWindow.resize(200, 100);
    QWindow elsewhere; // a window that holds none of the program's widgets
    elsewhere.resize(200, 100);
    elsewhere.show();
    r.window->show();

    const struct {
        const char* how;
        std::function<void()> letGo;
    } ways[] = {
        {"a question opens while the button is held; the mouse goes up behind it",
         [&] {
             msg.setBackend(&realBox);
             int asked = 0;
             WhileModal whileAsked([&] {
                 auto* question = qobject_cast<OriginalMsgDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(question, nullptr);
                 ++asked;
                 const int shown = r.position();
                 mouseUpOn(r.button, Qt::LeftButton);
                 pauseFor(450);
                 EXPECT_EQ(r.position(), shown) << "while the question is open";
                 question->button(r.answer)->click();
             });
             r.ask();
             msg.setBackend(&scripted);
             EXPECT_EQ(asked, 1);
         }},
        {"another window takes the activation",
         [&] {
             otherWindow.show();
             otherWindow.activateWindow();
             ASSERT_TRUE(waitUntil([&] { return !r.window->isActiveWindow(); }, 5000));
         }},
        {"the mouse goes up over a window that does not pass it on", [&] { mouseUpOn(&elsewhere, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        otherWindow.hide();
        r.window->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return r.window->isActiveWindow(); }, 5000));
        r.start();
        const int first = r.position();
        mouseDownOn(r.button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return r.position() >= first + 3; }, 5000)) << "it repeats while held";
        const int before = r.position();
        way.letGo();
        const int stoppedAt = r.position();
        EXPECT_LE(stoppedAt, before + 1) << "at most the step that was due as it was let go";
        pauseFor(450);
        EXPECT_EQ(r.position(), stoppedAt);
        EXPECT_FALSE(r.timer->isActive());
        r.expectStopped();
        mouseUpOn(&elsewhere, Qt::LeftButton); // whatever still holds the mouse
    }
}

} // namespace mira::test
