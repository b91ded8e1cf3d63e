#pragma once
// Small pieces the windows and dialogs share: the hourglass pointer around a
// long piece of work.
#include <QApplication>

namespace mira {

// Shows the hourglass pointer for as long as it lives; nested ones stack, the
// pointer comes back when the outermost ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace mira
