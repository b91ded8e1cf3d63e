#pragma once
// The auto-repeat of a button held down with the mouse. A window with such
// buttons owns one: it starts the repeat when a button goes down and stops
// it when the release reaches the button. The release does not always reach
// it, so the repeat also ends by itself where the button may never hear of
// it: a modal window opens over the window (it takes the mouse and the keys),
// the window loses the activation, or a repeat finds the mouse button up.
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace mira {

class HeldRepeat : public QObject {
public:
    // The wait in ms before the next repeat, once `repeats` repeats have come
    // since the button went down.
    using Schedule = std::function<int(int repeats)>;

    // Watches `window`, which owns the repeat as its child.
    HeldRepeat(QWidget& window, Schedule schedule);
    ~HeldRepeat() override;

    // One repeat.
    std::function<void()> onRepeat;
    // Runs at every stop(), whether a repeat was running or not: the
    // window's own "nothing is held" state.
    std::function<void()> onStop;

    // A button went down with `mouseButton`: the repeats follow on the
    // schedule for as long as that mouse button stays down. (The first step,
    // at the press, is the window's.)
    void start(Qt::MouseButton mouseButton);
    void stop();
    // The repeat's timer (its interval is the wait before the next repeat).
    QTimer* timer() { return &timer_; }

    // Stops (onStop runs) and lets go of the window for good. The owner
    // calls it first thing in its destructor, while the window is still
    // whole: the events QWidget's destructor still sends the window (its
    // deactivation among them) then reach nothing that acts for it.
    void detach();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void tick();

    QWidget* window_;
    Schedule schedule_;
    QTimer timer_;
    Qt::MouseButton holding_ = Qt::NoButton;
    int repeats_ = 0;
};

} // namespace mira
