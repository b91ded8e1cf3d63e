#include "display/WindowPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "display/MainWindow.h"

namespace mira {

QWidget* DialogOwner() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<MainWindow*>(top)) return top;
    return nullptr;
}

void CentreOnOwner(QWidget& window, const QWidget& owner) {
    // A window laid out to a fixed size has that size only once its layout
    // has run, which is otherwise at its first showing.
    window.ensurePolished();
    if (QLayout* l = window.layout()) l->activate();
    const QWidget& top = *owner.window();
    const QRect within = top.geometry();
    QPoint corner = within.center() - QPoint(window.width() / 2, window.height() / 2);
    if (const QScreen* screen = top.screen()) {
        const QRect avail = screen->availableGeometry();
        corner.setX(std::clamp(corner.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - window.width())));
        corner.setY(std::clamp(corner.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - window.height())));
    }
    window.move(corner);
}

} // namespace mira
