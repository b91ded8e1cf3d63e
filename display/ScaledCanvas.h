#pragma once
// A picture box that keeps its drawing: a persistent image backing, a world
// scale (left, top, right, bottom) in data units with y growing upwards, and
// simple line / point / circle / text drawing. Shape markers live on an
// overlay, so clearing the drawing keeps them.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace mira {

class ScaledCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ScaledCanvas(QWidget* parent = nullptr);

    void setScale(double left, double top, double right, double bottom);
    double scaleLeft() const { return left_; }
    double scaleTop() const { return top_; }
    double scaleRight() const { return right_; }
    double scaleBottom() const { return bottom_; }

    void cls(); // clears the drawing to the back colour
    void setBackColor(const QColor& c) { back_ = c; }
    void setDotted(bool dotted) { dotted_ = dotted; }
    void line(double x1, double y1, double x2, double y2, const QColor& c);
    void pset(double x, double y, const QColor& c);
    void circle(double x, double y, double radius, const QColor& c);
    void text(double x, double y, const QString& s, const QColor& c = Qt::black);

    QPointF toPixel(double x, double y) const;
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image_;
    QColor back_ = Qt::white;
    bool dotted_ = false;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
};

} // namespace mira
