#include "display/ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace mira {

namespace {
constexpr const char* kIconResource = ":/mira/icons/mira-lx.svg";
}

QPixmap ProgramIconPixmap(int size) {
    QSvgRenderer svg{QString::fromLatin1(kIconResource)};
    if (!svg.isValid() || size <= 0) return {};
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return QPixmap::fromImage(img);
}

QIcon ProgramIcon() {
    QIcon icon;
    // Drawn at each common size rather than scaled from one, so the small
    // ones stay sharp.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QPixmap pm = ProgramIconPixmap(size);
        if (!pm.isNull()) icon.addPixmap(pm);
    }
    return icon;
}

} // namespace mira
