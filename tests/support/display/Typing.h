#pragma once
// The keyboard of the window tests: what the operator types into a box, and
// single keys.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace mira::test {

// Types `text` into `w`, one key press a character, with the key a keyboard
// gives for it; a character beyond the 16-bit range comes as one key with both
// halves.
inline void type(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent e(QEvent::KeyPress, n == 1 ? int(text[i].toUpper().unicode()) : 0, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(w, &e);
        i += n - 1;
    }
}

// Presses a key that types nothing: Return, Escape, Backspace ...
inline void press(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace mira::test
