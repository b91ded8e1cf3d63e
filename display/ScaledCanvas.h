#pragma once
// A picture box that keeps its drawing: a persistent image backing, a world
// scale (left, top, right, bottom) in data units with y growing upwards, and
// simple line / point / circle / text drawing in a solid or dotted style.
// Shape markers are child widgets laid over the image, so clearing the
// drawing keeps them; they are placed in world coordinates.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>

class QPainter;

namespace mira {

class ScaledCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ScaledCanvas(QWidget* parent = nullptr);
    ~ScaledCanvas() override;

    void setScale(double left, double top, double right, double bottom);
    double scaleLeft() const { return left_; }
    double scaleTop() const { return top_; }
    double scaleRight() const { return right_; }
    double scaleBottom() const { return bottom_; }

    void cls(); // clears the drawing to the back colour; markers stay
    void setBackColor(const QColor& c) { back_ = c; }
    QColor backColor() const { return back_; }
    void setDotted(bool dotted) { dotted_ = dotted; }
    bool dotted() const { return dotted_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int drawWidth() const { return drawWidth_; }
    // Drawing pixels per widget pixel, 1 on the screen. A picture that is
    // printed draws at the paper's resolution: its image holds that many
    // more pixels, lines and points keep their width in widget pixels, and
    // the widget shows the image at its own size. Clears the drawing.
    void setResolution(double drawingPixelsPerWidgetPixel);
    double resolution() const { return resolution_; }

    // Drawing in world coordinates. Points that are not finite are skipped and
    // far-away end points are clipped before they reach the painter.
    void line(double x1, double y1, double x2, double y2, const QColor& c);
    // A circle whose radius is in world units of the x axis.
    void circle(double x, double y, double radius, const QColor& c, bool filled = false);
    void text(double x, double y, const QString& s, const QColor& c = Qt::black);

    // A world point in pixels of the drawing (widget pixels times resolution()).
    QPointF toPixel(double x, double y) const;

    // The drawing itself (markers not included). Finishes pending drawing.
    QImage& image();
    const QImage& image() const;
    // The drawing with the visible markers on top, as the screen shows it.
    QImage composed() const;

    // Markers: small filled circles laid over the drawing. A marker is any
    // child widget; the ones made here are labels showing a round pixmap.
    // Finds the child marker of that name (and "index" property when index > 0)
    // or makes a hidden one.
    QWidget* marker(const QString& name, int index = 0);
    // Centres a marker on a world point.
    void placeMarker(QWidget* m, double x, double y) const;
    // Gives a marker a solid round fill of the colour and diameter in pixels.
    static void fillMarker(QWidget* m, const QColor& fill, int diameter);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPainter& painter(const QColor& c);
    void finish() const;
    void fitImage();
    void changed();

    QImage image_;
    mutable std::unique_ptr<QPainter> painter_; // open while drawing, closed before the image is read
    QColor penColor_;
    bool penDotted_ = false;
    int penWidth_ = 0;
    QColor back_ = Qt::white;
    bool dotted_ = false;
    int drawWidth_ = 1;
    bool updatePending_ = false;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double resolution_ = 1;
};

} // namespace mira
