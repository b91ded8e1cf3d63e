// What the main window shows when the program's routines ask for it: each
// method reads the data model and sets the controls.
#include <QApplication>
#include <QMetaObject>

#include "display/ChromaDiagram.h"
#include "display/MainWindow.h"
#include "display/QtHelpers.h"
#include "display/ThicknessMarks.h"
#include "display/Views.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
// Background names Command1; every other value names Command2.
QPushButton* lightButton(const MainWindow& w, LightButton which) {
    return which == LightButton::Background ? w.Command1 : w.Command2;
}
} // namespace

void MainWindow::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

// ShowThicknessControls can hide ThickBn again later, together with its panel.
void MainWindow::ShowMeasureControls() {
    for (QWidget* b : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command4), static_cast<QWidget*>(ThickBn)})
        b->setVisible(true);
    EnableSamplingMenu(true);
}

// A name for which label() yields no label is skipped rather than dereferenced.
void MainWindow::ResetAxisLabels() {
    for (const char* n : {"Label13", "Label15", "Label16"})
        if (QLabel* l = label(QString::fromLatin1(n))) l->setVisible(true);
    for (const char* n : {"Label32", "Label33", "Label34"})
        if (QLabel* l = label(QString::fromLatin1(n))) l->setVisible(false);
}

// Slots are numbered from 1, so entry 0 of each 11-entry array is never read; the colour goes in
// the Window role of the swatch's palette.
void MainWindow::ShowLineColors() {
    for (int s = 1; s <= kSlots; ++s) {
        QPalette pal = LineColorDemo[s]->palette();
        pal.setColor(QPalette::Window, colourOf(prog.m.LineColor[s]));
        LineColorDemo[s]->setPalette(pal);
    }
}

// QMap::value gives null for a name with no menu item, so a missing SAMPLE_SET is ignored.
void MainWindow::EnableSamplingMenu(bool enable) {
    if (QAction* a = item("SAMPLE_SET")) a->setEnabled(enable);
}

void MainWindow::EnableLightButtons(bool enable) {
    Command1->setEnabled(enable);
    Command2->setEnabled(enable);
}

void MainWindow::SetLightButtonCaption(LightButton which, const std::string& caption) {
    lightButton(*this, which)->setText(QString::fromStdString(caption));
}

void MainWindow::FocusLightButton(LightButton which) { lightButton(*this, which)->setFocus(); }

void MainWindow::EnableMeasureButtons(bool enable) {
    for (int n = 1; n <= kSlots; ++n) Mes_bt[n]->setEnabled(enable);
}

// A slot that validSlot rejects leaves the focus where it is instead of indexing the array.
void MainWindow::FocusMeasureButton(int slot) {
    if (validSlot(slot)) Mes_bt[slot]->setFocus();
}

void MainWindow::EnableExposureSensitiveCommands(bool enable) {
    // Everything that changes the slots, the settings an exposure evaluates
    // with or the link's set-up. Coming back, an item stays off when it has
    // no command (not in this edition) or the controller failed to start.
    for (const char* name : {"FILE_OPEN", "FILE_NAME", "ENVIRON_OPEN", "ENVIRON_SAVE", "ENVIRON_NAME", "GRAPH_SET",
                             "ADD_DISP", "STD_SET", "THICK_SET", "REF_DISP", "SAMPLE_SET", "CAL_SET"}) {
        QAction* a = item(QString::fromLatin1(name));
        // wired_ holds the names onCommand connected; an item never wired stays disabled even when
        // enable is true.
        if (!a || !wired_.contains(QString::fromLatin1(name))) continue;
        // SAMPLE_SET stays off while ControllerError is non-zero: enable true with any non-zero
        // error still gives setEnabled(false).
        const bool controllerOff = QLatin1String(name) == QLatin1String("SAMPLE_SET") && prog.m.ControllerError != 0;
        a->setEnabled(enable && !controllerOff);
    }
    Command4->setEnabled(enable);
    allclear_bt->setEnabled(enable);
    // The stock: an exposure ending under the format question or inside the
    // stock window would add its point to a stock being changed.
    for (QWidget* c : {static_cast<QWidget*>(stock_ck), static_cast<QWidget*>(stockclear_bt),
                       static_cast<QWidget*>(stockdisp_bt)})
        c->setEnabled(enable);
}

// A slot's option button and name field are usable only once that slot has been measured.
void MainWindow::EnableSlotOptions() {
    for (int n = 1; n <= kSlots; ++n) {
        const bool on = prog.m.SlotMeasured[n];
        Mes_op[n]->setEnabled(on);
        SampNo_text[n]->setEnabled(on);
    }
}

// Each radio button is checked only when its number equals SelectedSlot.
void MainWindow::ShowSelectedSlot() {
    for (int n = 1; n <= kSlots; ++n) Mes_op[n]->setChecked(n == prog.m.SelectedSlot);
}

void MainWindow::ShowSlotNames() {
    for (int n = 1; n <= kSlots; ++n) SampNo_text[n]->setText(QString::fromStdString(prog.m.SlotInfo[n].TestNo));
}

std::string MainWindow::EditTestInfo() { return onEditTestInfo ? onEditTestInfo() : std::string(); }

void MainWindow::ShowThicknessControls(bool visible) {
    ThickBn->setVisible(visible);
    ThickPanel->setVisible(visible);
}

// The mira:: qualification reaches the free function that takes the window; an unqualified call
// would recurse into this member.
void MainWindow::ShowThicknessPanel() { mira::ShowThicknessPanel(*this); }

// Both draws run, the immediate one first and then DrawThicknessMarksLater.
void MainWindow::DrawThicknessMarks() {
    mira::DrawThicknessMarks(*this);
    DrawThicknessMarksLater(*this);
}

// Panel numbers are 1-based; setPanelText ignores a number outside 1..panelCount.
void MainWindow::ShowStatusPanel(int panel, const std::string& text) {
    StatusBar1->setPanelText(panel, QString::fromStdString(text));
}

// Panel i shows JudgePanels entry i, for i from 1 to StatusBar2's panel count, so JudgePanels
// needs at least panelCount()+1 entries.
void MainWindow::ShowJudgePanels() {
    for (int i = 1; i <= StatusBar2->panelCount(); ++i)
        StatusBar2->setPanelText(i, QString::fromStdString(prog.m.JudgePanels[size_t(i)].Text));
}

// When no label is named stockct, the count is not shown.
void MainWindow::ShowStockCount() {
    if (QLabel* l = label("stockct")) l->setText(QString::fromStdString(NumberText(prog.m.StockCount)));
}

void MainWindow::Diverge() { mira::Diverge(*this); }

void MainWindow::PlaceCursor(int wave, DisplayModeValue mode) { mira::PlaceCursor(*this, wave, mode); }

void MainWindow::HideCursorMarker() { Shape1->hide(); }

void MainWindow::DrawChromaDiagram() { mira::DrawChromaDiagram(prog, Picture2); }

void MainWindow::SetChromaLabels() { mira::SetChromaLabels(*this); }

void MainWindow::ShowSlotChroma(int slot) { mira::ShowSlotChroma(*this, slot); }

void MainWindow::HideSlotMarker(int slot) {
    for (int n = 1; n <= kSlots; ++n)
        if (slot == 0 || n == slot) Shape7[n]->hide();
}

void MainWindow::DeleteChromaCanvas() { mira::DeleteChromaCanvas(*this); }

// Qt stacks override cursors, so each SetBusy(true) must be matched by one SetBusy(false), or the
// wait cursor stays.
void MainWindow::SetBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::Beep() { QApplication::beep(); }

// Only visible top-level widgets other than this window are closed; hidden ones are left as they
// are.
void MainWindow::CloseOtherWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible()) top->close();
}

// The close is queued, so it runs from the event loop once the current handler has returned;
// close() then goes through closeEvent, where onClose can still keep the window open.
void MainWindow::CloseWhenIdle() {
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

} // namespace mira
