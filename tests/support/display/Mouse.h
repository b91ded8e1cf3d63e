#pragma once
// The mouse of the window tests as the window system delivers it: through
// the shown window, so the program's windows see it as they see a real one
// (the widget that got the press gets its release, a modal window keeps the
// mouse from the windows it blocks, and the program knows which mouse
// buttons are down).
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace mira::test {

inline void mouseDownOn(QWidget* w, Qt::MouseButton button) {
    QWidget* top = w->window();
    QTest::mousePress(top->windowHandle(), button, Qt::NoModifier, w->mapTo(top, w->rect().center()));
}

inline void mouseUpOn(QWidget* w, Qt::MouseButton button) {
    QWidget* top = w->window();
    QTest::mouseRelease(top->windowHandle(), button, Qt::NoModifier, w->mapTo(top, w->rect().center()));
}

// Up over a window that holds no widget of the program.
inline void mouseUpOn(QWindow* w, Qt::MouseButton button) {
    QTest::mouseRelease(w, button, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace mira::test
