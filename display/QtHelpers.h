#pragma once
// Small pieces the windows and dialogs share: texts and colours of the logic
// as Qt takes them, the hourglass pointer around a long piece of work, and
// the end of a held button's auto-repeat.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <string>

#include "measure/DataModel.h"

namespace mira {

// The program's texts are UTF-8, whether held as std::string or as literals.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline QString qs(const char* s) { return QString::fromUtf8(s); }
// And back: what a box holds, as the logic takes it.
inline std::string boxText(const QLineEdit* b) { return b->text().toStdString(); }

// A colour of the data model (a slot's line colour) for painting.
inline QColor colourOf(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// Shows the hourglass pointer for as long as it lives; nested ones stack, the
// pointer comes back when the outermost ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A cursor button repeats while it is held down with the mouse, but its
// release does not always reach it: a modal window that opens over its window
// takes the mouse and the keys (the release goes to that window or nowhere),
// and a window that is no longer active hears nothing more. An event of the
// button's window after which it may never hear of the release ends the
// repeat, as does a repeat that finds the mouse button up.
inline bool EndsHeldRepeat(const QEvent* e) {
    return e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowDeactivate;
}
// Whether `button` is still down, as the platform last told the program,
// whichever window its release went to.
inline bool MouseButtonStillDown(Qt::MouseButton button) { return QGuiApplication::mouseButtons().testFlag(button); }

} // namespace mira
