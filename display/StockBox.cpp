#include "display/StockBox.h"

#include "display/MainWindow.h"
#include "display/StockDispFrm.h"
#include "measure/Stock.h"

namespace mira {

void WireStock(MainWindow& w) {
    Program& p = w.prog;
    // The model follows the box whoever changes it, the program included.
    p.m.StockAddition = w.stock_ck->isChecked();
    QObject::connect(w.stock_ck, &QCheckBox::toggled, &w, [&p](bool on) { p.m.StockAddition = on; });
    // The 440-840 nm model has no chromaticity panel and gathers no stock.
    if (!p.ed.hasColour) return;
    QCheckBox* box = w.stock_ck;
    QObject::connect(box, &QCheckBox::clicked, &w, [&p, box](bool ticked) {
        if (!stock_ck_Click(p, ticked) && box->isChecked()) box->setChecked(false);
    });
    QObject::connect(w.stockclear_bt, &QPushButton::clicked, &w, [&p] { stockclear_bt_Click(p); });
    QObject::connect(w.stockdisp_bt, &QPushButton::clicked, &w, [&w] { stockdisp_bt_Click(w); });
}

} // namespace mira
