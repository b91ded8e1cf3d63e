#pragma once
// Waits with a deadline, and modal windows that cannot be left open: a test
// that goes wrong fails at once instead of waiting until the test runner
// gives up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace mira::test {

// Processes events until `done` holds or `ms` have passed.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}
inline void pauseFor(int ms) { waitUntil([] { return false; }, ms); }

// Runs `check` once a modal window is open (the dialog or question the test
// is about to make the program show), then closes whatever modal window is
// still open or opens later, as long as it lives. A failed assertion inside
// `check`, or a window that comes at another time than the test expects,
// thus ends the test at once instead of leaving a window waiting for an
// answer until the test runner gives up.
class WhileModal {
public:
    explicit WhileModal(std::function<void()> check) : check_(std::move(check)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(5);
    }
    bool checked() const { return checked_; }

private:
    void look() {
        if (inCheck_ || !QApplication::activeModalWidget()) return;
        if (!checked_) {
            checked_ = inCheck_ = true;
            check_();
            inCheck_ = false;
        }
        if (QWidget* open = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open (" << open->objectName().toStdString()
                          << "): closed it";
            if (auto* box = qobject_cast<QDialog*>(open))
                box->reject(); // whatever its close box would do
            else
                open->close();
        }
    }

    std::function<void()> check_;
    QTimer timer_;
    bool checked_ = false, inCheck_ = false;
};

} // namespace mira::test
