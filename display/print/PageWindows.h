#pragma once
// The hidden page windows a printed graph page is composed on: PrintFm
// (portrait; the text report goes under its image) and PrintFmLs (landscape;
// the graph alone). Each is a white window laid out in twips (15 to a
// pixel) that keeps what is drawn into it: a header with the title, person
// and date, the graph with its axis labels, the chromaticity diagram with
// one marker per printed slot, and a legend of the ten slots with the
// minimum of each printed curve. The graph is scaled exactly as on the
// screen; the pictures draw at the resolution the page image is printed at.
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

#include "display/ScaledCanvas.h"
#include "display/print/PrintPages.h"
#include "measure/Program.h"

namespace mira {

class PrintPageWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and loads it: captions, the swatches in the slots'
    // line colours; the 440-840 nm edition hides the diagram and its labels.
    PrintPageWindow(Program& p, PageWindow kind);

    Program& prog;
    const PageWindow kind;

    // Header, outside Frame3.
    QLabel* Label1 = nullptr; // maker word
    QLabel* Label2 = nullptr; // model word
    QLabel* Label5 = nullptr; // "Title"
    QLabel* Label4 = nullptr; // the title
    QLabel* Label6 = nullptr; // "Person"
    QLabel* Label7 = nullptr; // the person
    QLabel* datelab = nullptr;

    // Everything else lies in Frame3, placed relative to it.
    QFrame* Frame3 = nullptr;
    ScaledCanvas* Picture1 = nullptr; // graph
    ScaledCanvas* Picture2 = nullptr; // chromaticity diagram
    std::array<QWidget*, 11> Shape1{}; // 1..10: the slots' markers in Picture2
    QLabel* Label3 = nullptr;  // axis title
    QLabel* Label23 = nullptr; // unit
    QLabel* Label16 = nullptr; // top value
    QLabel* Label15 = nullptr; // bottom value
    std::array<QLabel*, 5> WaveLabel{}; // Label17..Label21: wavelength ticks
    QLabel* Label22 = nullptr; // "[nm]"
    QLabel* Label14 = nullptr; // diagram title
    QLabel* Label24 = nullptr; // observer
    QLabel* Label25 = nullptr; // light source
    QLabel* Label8 = nullptr;  // xy marks: upper left, lower left, lower right
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr; // a*b* marks: left middle, bottom middle, right middle
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    // Legend.
    std::array<QFrame*, 11> ImgPrtData{}; // 1..10: colour swatches
    std::array<QLabel*, 11> lblPrtData{}; // 1..10: slot names
    std::array<QLabel*, 10> lblMinWave{}; // slot - 1: wavelength of the curve's minimum
    std::array<QLabel*, 10> lblMinRef{};  // slot - 1: value at the minimum

    // Any label of the page by its name.
    QLabel* label(const QString& name) const;
};

// Clears the page and composes it for DisplayMode: the graph (reflectance,
// refractive index, or the light page for the light views) with its grid and
// curves, the diagram with its labels, all markers hidden.
void PreparePrintPage(PrintPageWindow& page, bool allData);
// Clears the graph, draws its grid and sets its axis labels for graph type
// gra (0 reflectance, 2 refractive index, 3 or 4 light).
void DrawPrintGrid(PrintPageWindow& page, DisplayModeValue gra);
// The curves of the selected slot ("Selected data") or of every measured
// slot ("All data"), each curve's minimum over the whole spectrum in the
// legend, and the slots' names.
void DrawPrintCurves(PrintPageWindow& page, DisplayModeValue gra, bool allData);
// The standard's limit lines in the picture's scale.
void DrawPrintLimitLines(const ConfigRecord& c, const StandardRecord& standard, ScaledCanvas* pic);
// Shows the slot's marker on the diagram.
void AddSlotToPrintPage(int slot, PrintPageWindow& page);
// The page of one slot, and the page of every measured slot.
void ComposeSlotPage(int slot, PrintPageWindow& page);
void ComposeAllSlotsPage(PrintPageWindow& page);

// The page windows of the program, each loaded at its first use.
class PageWindows : public PrintPages {
public:
    explicit PageWindows(Program& p);
    ~PageWindows() override;

    void CopyPrintHeader(const std::string& title, const std::string& person, const std::string& date) override;
    void PreparePrintPage(PageWindow page, bool allData) override;
    void ComposeSlotPage(int slot, PageWindow page) override;
    void ComposeAllSlotsPage(PageWindow page) override;
    QWidget& Window(PageWindow page) override;

    PrintPageWindow& page(PageWindow page);

private:
    Program& p_;
    std::array<std::unique_ptr<PrintPageWindow>, 2> pages_;
};

} // namespace mira
