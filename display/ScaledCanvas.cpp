/*
 * Draws lines, circles and text into a persistent image, mapping world coordinates to image pixels
 * through toPixel and the scale set by setScale. Every drawing call goes through painter(), which
 * opens one QPainter on the image lazily and keeps it open across calls. finish() closes it before
 * the image is read, replaced or painted. changed() coalesces repaints into one update() until
 * paintEvent runs. fitImage keeps the image at the widget's size times resolution_, copying the
 * old drawing across. Markers are child widgets kept in widget pixels, so placeMarker divides by
 * resolution_ and composed() scales up to paint them onto a copy.
 */
#include "display/ScaledCanvas.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace mira {

namespace {
// End points further than this outside the picture are clipped first, so
// that a steep scale never hands the painter coordinates it cannot hold.
constexpr double kClipMargin = 64.0;

// Clips the segment p-q to the rectangle (Cohen-Sutherland); false when
// nothing of it is inside. Each cut is computed from the slope, so end points
// of any finite size land on the rectangle's edge.
bool clipSegment(QPointF& p, QPointF& q, const QRectF& r) {
    enum { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    auto code = [&r](const QPointF& a) {
        int c = 0;
        if (a.x() < r.left()) c |= Left;
        else if (a.x() > r.right()) c |= Right;
        if (a.y() < r.top()) c |= Top;
        else if (a.y() > r.bottom()) c |= Bottom;
        return c;
    };
    int cp = code(p), cq = code(q);
    // Each round moves one outside end point onto an edge of the rectangle, so a handful of rounds
    // settles any finite segment; the cap keeps a degenerate case from looping.
    for (int round = 0; round < 8; ++round) {
        if (!(cp | cq)) return true;
        if (cp & cq) return false;
        // The end point that is outside is cut first; when both are outside, p goes first and q in
        // a later round.
        const int out = cp ? cp : cq;
        QPointF& a = cp ? p : q;
        const QPointF& b = cp ? q : p;
        double x, y;
        if (out & (Left | Right)) {
            x = (out & Left) ? r.left() : r.right();
            // The slope's denominator cannot be zero here: a lies beyond a vertical edge, and b is
            // not beyond the same edge, since the shared-outcode test above would have returned.
            y = a.y() + (b.y() - a.y()) / (b.x() - a.x()) * (x - a.x());
        } else {
            y = (out & Top) ? r.top() : r.bottom();
            x = a.x() + (b.x() - a.x()) / (b.y() - a.y()) * (y - a.y());
        }
        // A cut can still overflow for huge coordinates; the segment is then dropped rather than
        // drawn wrongly.
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        a = QPointF(x, y);
        (cp ? cp : cq) = code(a);
    }
    // Reached only if the round limit runs out; the segment is drawn only if both ends ended
    // inside.
    return !(cp | cq);
}

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
} // namespace

ScaledCanvas::ScaledCanvas(QWidget* parent) : QWidget(parent) {
    // A 1x1 image keeps image_ non-null before the first resize; fitImage grows it to the widget.
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(back_);
}

ScaledCanvas::~ScaledCanvas() { finish(); }

void ScaledCanvas::setScale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

// This is const because painter_ is mutable, so the const image() and composed() can close pending
// drawing too.
void ScaledCanvas::finish() const {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void ScaledCanvas::changed() {
    // Many drawing calls between two paints schedule a single update; paintEvent clears the flag
    // again.
    if (!updatePending_) {
        updatePending_ = true;
        update();
    }
}

QPainter& ScaledCanvas::painter(const QColor& c) {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        penWidth_ = 0; // forces a fresh pen on a new painter
    }
    // Ten curves of 400 segments each change the pen only between curves.
    if (c != penColor_ || dotted_ != penDotted_ || drawWidth_ != penWidth_) {
        QPen pen(c);
        // On the screen the width stays an integer; at higher resolutions it is scaled so it keeps
        // its width in widget pixels, e.g. drawWidth_ 2 at resolution 4 gives an 8-pixel pen.
        if (resolution_ == 1)
            pen.setWidth(drawWidth_);
        else
            pen.setWidthF(drawWidth_ * resolution_);
        pen.setCapStyle(Qt::FlatCap);
        // Qt reads dash lengths in units of the pen width, so dots and gaps grow with the width.
        if (dotted_) pen.setDashPattern({1.0, 1.0});
        painter_->setPen(pen);
        penColor_ = c;
        penDotted_ = dotted_;
        penWidth_ = drawWidth_;
    }
    return *painter_;
}

QImage& ScaledCanvas::image() {
    // Unlike the const overload, this one can also resize the image, so callers get it at the
    // current widget size.
    finish();
    fitImage();
    return image_;
}

const QImage& ScaledCanvas::image() const {
    finish();
    return image_;
}

QImage ScaledCanvas::composed() const {
    finish();
    QImage out(image_.size(), QImage::Format_RGB32);
    out.fill(back_);
    QPainter p(&out);
    p.drawImage(0, 0, image_);
    // Markers are laid out in widget pixels, so the painter is scaled up to drawing pixels before
    // they are rendered.
    if (resolution_ != 1) p.scale(resolution_, resolution_);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden()) continue;
        w->render(&p, w->pos(), QRegion(), QWidget::DrawChildren);
    }
    return out;
}

void ScaledCanvas::resizeEvent(QResizeEvent*) { fitImage(); }

// A widget that was never shown gets no resize event, so the drawing
// routines also bring the image to the widget's size before they start.
void ScaledCanvas::fitImage() {
    // For example, a 300x200 widget at resolution 2.5 wants a 750x500 image; at least 1x1 either
    // way.
    const QSize want = resolution_ == 1 ? size().expandedTo(QSize(1, 1))
                                        : QSize(int(std::ceil(width() * resolution_)),
                                                int(std::ceil(height() * resolution_))).expandedTo(QSize(1, 1));
    if (image_.size() == want) return;
    // The open painter is bound to the old image, so it must end before that image is replaced.
    finish();
    QImage next(want, QImage::Format_RGB32);
    next.fill(back_);
    if (resolution_ != 1) {
        // Texts drawn in points keep their size against the widget.
        next.setDotsPerMeterX(int(std::lround(QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX() * resolution_)));
        next.setDotsPerMeterY(int(std::lround(QImage(1, 1, QImage::Format_RGB32).dotsPerMeterY() * resolution_)));
    }
    QPainter p(&next);
    // The old drawing is kept at the top left: growing leaves new area in the back colour,
    // shrinking crops.
    p.drawImage(0, 0, image_);
    p.end();
    image_ = next;
}

void ScaledCanvas::setResolution(double r) {
    // Non-positive, NaN and infinite resolutions are ignored, as is the current one.
    if (!(r > 0) || !std::isfinite(r) || r == resolution_) return;
    finish();
    resolution_ = r;
    // Resetting to 1x1 before fitImage discards the old drawing instead of copying it at the wrong
    // scale.
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(back_);
    fitImage();
    changed();
}

void ScaledCanvas::cls() {
    finish();
    fitImage();
    image_.fill(back_);
    changed();
}

// With y upwards the scale has top above bottom: left 0, right 10, top 100, bottom 0 on a 200x100
// image maps (5, 25) to (100, 75). A zero-width axis maps every point to 0 on that axis.
QPointF ScaledCanvas::toPixel(double x, double y) const {
    const double w = image_.width(), h = image_.height();
    const double sx = right_ != left_ ? (x - left_) / (right_ - left_) * w : 0;
    const double sy = bottom_ != top_ ? (y - top_) / (bottom_ - top_) * h : 0;
    return {sx, sy};
}

void ScaledCanvas::line(double x1, double y1, double x2, double y2, const QColor& c) {
    QPointF a = toPixel(x1, y1), b = toPixel(x2, y2);
    if (!finite(a) || !finite(b)) return;
    const QRectF bounds(-kClipMargin, -kClipMargin, image_.width() + 2 * kClipMargin,
                        image_.height() + 2 * kClipMargin);
    if (!clipSegment(a, b, bounds)) return;
    painter(c).drawLine(a, b);
    changed();
}

void ScaledCanvas::circle(double x, double y, double radius, const QColor& c, bool filled) {
    const QPointF centre = toPixel(x, y);
    // The radius is scaled by the x axis only: radius 1 on a 0..10 scale across 200 pixels gives
    // 20 pixels in both directions.
    const double r = right_ != left_ ? std::abs(radius / (right_ - left_)) * image_.width() : 0;
    if (!finite(centre) || !std::isfinite(r)) return;
    QPainter& p = painter(c);
    if (filled) p.setBrush(c);
    p.drawEllipse(centre, r, r);
    // The brush is reset so a later unfilled circle is not filled with this colour.
    p.setBrush(Qt::NoBrush);
    changed();
}

void ScaledCanvas::text(double x, double y, const QString& s, const QColor& c) {
    const QPointF q = toPixel(x, y);
    if (!finite(q)) return;
    QPainter& p = painter(c);
    // drawText takes y as the baseline; adding the ascent makes y the top of the text.
    p.drawText(q + QPointF(0, p.fontMetrics().ascent()), s);
    changed();
}

QWidget* ScaledCanvas::marker(const QString& name, int index) {
    for (QWidget* w : findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
        // With index 0 or less, the first child of that name is returned whatever its index
        // property.
        if (index <= 0 || w->property("index").toInt() == index) return w;
    }
    auto* l = new QLabel(this);
    l->setObjectName(name);
    if (index > 0) l->setProperty("index", index);
    // A new marker lets mouse clicks through to the canvas and stays hidden until shown.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

void ScaledCanvas::placeMarker(QWidget* m, double x, double y) const {
    // toPixel gives drawing pixels; dividing by resolution_ gives widget pixels, where child
    // widgets live.
    const QPointF c = toPixel(x, y) / resolution_;
    if (!finite(c)) return;
    // Far-off points park the marker just outside the picture.
    const double cx = std::clamp(c.x(), -1000.0, width() + 1000.0);
    const double cy = std::clamp(c.y(), -1000.0, height() + 1000.0);
    // The marker is centred on the point, not placed by its top-left corner.
    m->move(int(std::lround(cx - m->width() / 2.0)), int(std::lround(cy - m->height() / 2.0)));
}

void ScaledCanvas::fillMarker(QWidget* m, const QColor& fill, int diameter) {
    diameter = std::max(diameter, 1);
    const QRgb key = fill.rgb();
    // The colour and diameter stored on the widget let an unchanged marker skip repainting its
    // pixmap.
    if (m->property("markerFill").toUInt() == key && m->property("markerSize").toInt() == diameter &&
        m->width() == diameter)
        return;
    m->setProperty("markerFill", key);
    m->setProperty("markerSize", diameter);
    // Resizing keeps the marker's centre, so a marker already placed stays on its point.
    const QPoint centre = m->geometry().center();
    m->resize(diameter, diameter);
    m->move(centre.x() - diameter / 2, centre.y() - diameter / 2);
    if (auto* l = qobject_cast<QLabel*>(m)) {
        QPixmap pm(diameter, diameter);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(0, 0, diameter, diameter));
        p.end();
        l->setPixmap(pm);
        l->setScaledContents(true);
    } else {
        // A marker that is not a label gets a round background through a style sheet instead of a
        // pixmap.
        m->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                             .arg(fill.name())
                             .arg(diameter / 2));
    }
}

void ScaledCanvas::paintEvent(QPaintEvent*) {
    // Clearing the flag first lets drawing done after this paint schedule another update.
    updatePending_ = false;
    finish();
    QPainter p(this);
    if (resolution_ == 1)
        p.drawImage(0, 0, image_);
    else
        p.drawImage(QRectF(rect()), image_);
}

} // namespace mira
