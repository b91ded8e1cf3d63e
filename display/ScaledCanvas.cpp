#include "display/ScaledCanvas.h"

#include <QPainter>

namespace mira {

ScaledCanvas::ScaledCanvas(QWidget* parent) : QWidget(parent) {
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(back_);
}

void ScaledCanvas::setScale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

void ScaledCanvas::resizeEvent(QResizeEvent*) {
    if (image_.size() == size()) return;
    QImage next(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    next.fill(back_);
    QPainter p(&next);
    p.drawImage(0, 0, image_);
    image_ = next;
}

void ScaledCanvas::cls() {
    image_.fill(back_);
    update();
}

QPointF ScaledCanvas::toPixel(double x, double y) const {
    const double w = image_.width(), h = image_.height();
    const double sx = right_ != left_ ? (x - left_) / (right_ - left_) * w : 0;
    const double sy = bottom_ != top_ ? (y - top_) / (bottom_ - top_) * h : 0;
    return {sx, sy};
}

void ScaledCanvas::line(double x1, double y1, double x2, double y2, const QColor& c) {
    QPainter p(&image_);
    QPen pen(c);
    if (dotted_) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
    update();
}

void ScaledCanvas::pset(double x, double y, const QColor& c) {
    const QPointF q = toPixel(x, y);
    const int px = int(q.x()), py = int(q.y());
    if (px >= 0 && py >= 0 && px < image_.width() && py < image_.height()) image_.setPixelColor(px, py, c);
    update();
}

void ScaledCanvas::circle(double x, double y, double radius, const QColor& c) {
    QPainter p(&image_);
    p.setPen(c);
    const QPointF centre = toPixel(x, y);
    const double rx = right_ != left_ ? radius / std::abs(right_ - left_) * image_.width() : 0;
    p.drawEllipse(centre, rx, rx);
    update();
}

void ScaledCanvas::text(double x, double y, const QString& s, const QColor& c) {
    QPainter p(&image_);
    p.setPen(c);
    const QPointF q = toPixel(x, y);
    p.drawText(q + QPointF(0, p.fontMetrics().ascent()), s);
    update();
}

void ScaledCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

} // namespace mira
