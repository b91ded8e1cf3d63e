/*
 * Builds two off-screen white page windows, portrait and landscape, that carry only the three
 * header labels. Each Page owns its window through unique_ptr, and the labels are the window's
 * children, so they are destroyed with it. CopyPrintHeader writes the same title, person and date
 * into both pages. Window hands out a page's widget for rendering, and page() picks the portrait
 * page for PrintFm and the landscape page for anything else.
 */
#include "display/print/HeaderOnlyPrintPages.h"

#include <QPalette>

namespace mira {

namespace {
// This converts twips to pixels at 15 twips a pixel, rounding down: 250 twips becomes 16 pixels.
constexpr int tw(int twips) { return twips / 15; }

struct Layout {
    const char* name;
    int width, height;
    int titleX, titleY, personX, personY, dateX, dateY;
};
constexpr Layout kPortrait{"PrintFm", 11775, 6840, 4200, 240, 7080, 300, 9600, 0};
constexpr Layout kLandscape{"PrintFmLs", 14670, 10230, 4920, 360, 8400, 360, 11400, 240};

QLabel* label(QWidget* parent, const char* name, int x, int y, double points) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSizeF(points);
    l->setFont(f);
    // Every label gets the same 2400 by 300 twip box (160 by 20 pixels), so a longer text is
    // clipped rather than widening the label.
    l->setGeometry(tw(x), tw(y), tw(2400), tw(300));
    return l;
}

HeaderOnlyPrintPages::Page makePage(const Layout& L) {
    HeaderOnlyPrintPages::Page pg;
    pg.window = std::make_unique<QWidget>();
    QWidget* w = pg.window.get();
    w->setObjectName(QString::fromLatin1(L.name));
    // The window can be shown for rendering without ever appearing on the screen.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->resize(tw(L.width), tw(L.height));
    pg.Label4 = label(w, "Label4", L.titleX, L.titleY, 11.25);
    pg.Label7 = label(w, "Label7", L.personX, L.personY, 9.75);
    pg.datelab = label(w, "datelab", L.dateX, L.dateY, 12);
    return pg;
}
} // namespace

// Index 0 must be the portrait page and 1 the landscape one, the order page() relies on.
HeaderOnlyPrintPages::HeaderOnlyPrintPages() : pages_{makePage(kPortrait), makePage(kLandscape)} {}

HeaderOnlyPrintPages::~HeaderOnlyPrintPages() = default;

void HeaderOnlyPrintPages::CopyPrintHeader(const std::string& title, const std::string& person,
                                           const std::string& date) {
    for (Page& pg : pages_) {
        pg.Label4->setText(QString::fromStdString(title));
        pg.Label7->setText(QString::fromStdString(person));
        pg.datelab->setText(QString::fromStdString(date));
    }
}

QWidget& HeaderOnlyPrintPages::Window(PageWindow w) { return *page(w).window; }

} // namespace mira
