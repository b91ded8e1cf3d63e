#pragma once
// The windows are laid out in twips, as the instrument's program always was:
// 15 twips make a pixel at 96 dpi.
#include <QFont>
#include <QString>
#include <QWidget>

namespace mira {

constexpr int kTwipsPerPixel = 15;

constexpr int tw(int twips) { return twips / kTwipsPerPixel; }

// The controls are laid out for a small dialog font of about 8 points: a
// window that takes it keeps its size whatever the desktop's font.
inline void UseDialogFont(QWidget* w) {
    QFont small = w->font();
    small.setPointSizeF(8);
    w->setFont(small);
}

// Names a control and puts it at left, top (twips in its parent) with the
// given size; without a size it keeps its left and top and fits its content.
template <typename W> W* place(W* w, const QString& name, int left, int top, int width = -1, int height = -1) {
    w->setObjectName(name);
    if (width >= 0 && height >= 0) {
        w->setGeometry(tw(left), tw(top), tw(width), tw(height));
    } else {
        w->move(tw(left), tw(top));
        w->adjustSize();
    }
    return w;
}

} // namespace mira
