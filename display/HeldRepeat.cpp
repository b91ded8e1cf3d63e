#include "display/HeldRepeat.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace mira {

namespace {
// Events of the button's window after which the button may never hear of its
// release: a modal window opened over it (the release goes to that window or
// nowhere), or it is no longer the active window.
bool endsHeldRepeat(const QEvent* e) {
    return e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowDeactivate;
}
} // namespace

HeldRepeat::HeldRepeat(QWidget& window, Schedule schedule)
    : QObject(&window), window_(&window), schedule_(std::move(schedule)) {
    timer_.setObjectName("Timer1");
    // The schedule counts from the press: no repeat may come early.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(schedule_(0));
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    window_->installEventFilter(this);
}

HeldRepeat::~HeldRepeat() {
    // Its window detached it already; if not, it goes without a word.
    if (window_) window_->removeEventFilter(this);
}

void HeldRepeat::start(Qt::MouseButton mouseButton) {
    if (!window_) return;
    holding_ = mouseButton;
    repeats_ = 0;
    timer_.start(schedule_(0));
}

void HeldRepeat::stop() {
    timer_.stop();
    if (onStop) onStop();
}

void HeldRepeat::detach() {
    if (!window_) return;
    // The window is still whole: it hears of the stop as of any other.
    stop();
    window_->removeEventFilter(this);
    window_ = nullptr;
    onRepeat = nullptr;
    onStop = nullptr;
}

void HeldRepeat::tick() {
    // Released where the button never heard of it (the platform knows which
    // mouse buttons are down, whichever window the release went to): no
    // step more.
    if (!QGuiApplication::mouseButtons().testFlag(holding_)) {
        stop();
        return;
    }
    if (onRepeat) onRepeat();
    ++repeats_;
    timer_.setInterval(schedule_(repeats_));
}

bool HeldRepeat::eventFilter(QObject* obj, QEvent* e) {
    if (obj == window_ && endsHeldRepeat(e)) stop();
    return false;
}

} // namespace mira
