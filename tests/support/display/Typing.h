#pragma once
// The keyboard of the window tests: what the operator types into a box,
// single keys, and the other ways a text comes into a box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QString>
#include <QWidget>
#include <memory>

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

// The ways a text comes into a box other than typing.
enum class Way { KeyboardPaste, MenuPaste, Drop, InputMethod };
inline const Way kWays[] = {Way::KeyboardPaste, Way::MenuPaste, Way::Drop, Way::InputMethod};

inline const char* wayName(Way w) {
    switch (w) {
    case Way::KeyboardPaste: return "Ctrl+V";
    case Way::MenuPaste: return "context menu Paste";
    case Way::Drop: return "drop";
    case Way::InputMethod: return "input method";
    }
    return "";
}

// Brings `text` in at the caret (a drop: at the end).
inline void bringIn(QLineEdit* box, const QString& text, Way way) {
    switch (way) {
    case Way::KeyboardPaste: {
        QApplication::clipboard()->setText(text);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &k);
        break;
    }
    case Way::MenuPaste: {
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        // Its Paste item, known by its shortcut whatever the language of its caption.
        const QString shortcut =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().endsWith(shortcut)) paste = a;
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at(box->width() - 2, box->height() / 2);
        // The drag enters the box first, which makes it the drop's target.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        ASSERT_TRUE(drop.isAccepted());
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

} // namespace mira::test
