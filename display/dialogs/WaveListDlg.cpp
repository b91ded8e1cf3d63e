/*
 * Shows the extrema of the last evaluation as a list and prints them. At each showing the program
 * asks for, FillWaveList rebuilds the list from prog.m.Extrema through WaveListRows. The rows hold
 * TAB-separated fields, and TabStopDelegate paints them at narrow tab stops. Print reads the rows
 * back from the list, takes a line height from the dialog's font and the paper height from the
 * printer, and runs the free PrintWaveList inside RunPrintCommand. WAVE_LIST_Click keeps one
 * dialog per main window.
 */
#include "display/dialogs/WaveListDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "display/MainWindow.h"
#include "display/Twips.h"
#include "display/WaveList.h"
#include "display/WindowPrinting.h"
#include "display/dialogs/DialogEdits.h"
#include "editions/InfoWindowTexts.h"

namespace mira {

namespace {
constexpr int kCharsPerTab = 8; // a list box's tab stop: eight average characters

// Rows whose fields are set apart by TAB: the columns stand at the list's
// narrow tab stops, so that all four fit the window's width.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // initStyleOption puts the item's text into o. The text is kept, then cleared, so
        // drawControl paints the background, focus and selection but not the style's own text,
        // which would ignore these tab stops.
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear(); // the background and selection only
        const QWidget* view = o.widget;
        // Without a view the application's style is used, so painting still works when no widget
        // is set in the option.
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &o, view);
        QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
        to.setWrapMode(QTextOption::NoWrap);
        // Example: with an average character width of 6 pixels, tabs fall every 48 pixels.
        to.setTabStopDistance(kCharsPerTab * QFontMetricsF(o.font).averageCharWidth());
        // save and restore stop this font and pen from reaching the next item painted with the
        // same painter.
        painter->save();
        painter->setFont(o.font);
        // The pen follows the selection state, so selected rows stay readable on the highlight
        // colour.
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(textRect), text, to);
        painter->restore();
    }
};
} // namespace

WaveListDlg::WaveListDlg(Program& p, ProgramPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p), printer_(printer) {
    setObjectName("WaveListDlg");
    setModal(true);
    setFixedSize(tw(4830), tw(2835));

    WaveList = new QListWidget(this);
    WaveList->setObjectName("WaveList");
    WaveList->setItemDelegate(new TabStopDelegate(WaveList));
    // The delegate never wraps, so text past the right edge is cut rather than scrolled to.
    WaveList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WaveList->setGeometry(tw(120), tw(120), tw(3255), tw(2415));
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(tw(3495), tw(120), tw(1095), tw(375));
    Command1->setDefault(true);
    PrintBn = new QPushButton(this);
    PrintBn->setObjectName("PrintBn");
    PrintBn->setGeometry(tw(3495), tw(600), tw(1095), tw(375));

    connect(Command1, &QPushButton::clicked, this, [this] { accept(); });
    connect(PrintBn, &QPushButton::clicked, this, [this] { PrintWaveList(); });

    SetCaptions();
}

void WaveListDlg::SetCaptions() { SetDialogCaptions(this, prog.ed, waveListCaptions()); }

void WaveListDlg::FillWaveList() {
    WaveList->clear();
    // The list is cleared first, so each showing holds only the current extrema and none left from
    // an earlier one.
    for (const std::string& row : WaveListRows(prog.m.Extrema)) WaveList->addItem(QString::fromStdString(row));
}

std::vector<std::string> WaveListDlg::Rows() const {
    std::vector<std::string> rows;
    // The printout uses the list's own texts, so paper matches the window as the last fill left
    // it.
    for (int i = 0; i < WaveList->count(); ++i) rows.push_back(WaveList->item(i)->text().toStdString());
    return rows;
}

// Example: a line spacing of 16 pixels gives 240 twips if kTwipsPerPixel is 15.
double WaveListDlg::LineTwips() const { return double(QFontMetrics(font()).lineSpacing()) * kTwipsPerPixel; }

void WaveListDlg::PrintWaveList() {
    const std::vector<std::string> rows = Rows();
    const double line = LineTwips(), paper = PaperHeightTwips(printer_);
    // The qualified name calls the free print function. Without it the call would reach this
    // member of the same name and recurse.
    RunPrintCommand(prog, printer_, [&](PrintJob& job) { mira::PrintWaveList(job, rows, line, paper); });
}

void WaveListDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only showings the program asks for refill the list. A spontaneous one, such as a restore
    // after minimising, keeps the rows and the selection.
    if (!e->spontaneous()) FillWaveList();
}

void WAVE_LIST_Click(MainWindow& w) {
    auto* d = w.findChild<WaveListDlg*>("WaveListDlg", Qt::FindDirectChildrenOnly);
    // printer_ holds this printer by reference, so the object behind w.Printer has to outlive the
    // dialog.
    if (!d) d = new WaveListDlg(w.prog, *w.Printer, &w);
    d->exec();
}

} // namespace mira
