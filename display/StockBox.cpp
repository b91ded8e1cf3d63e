#include "display/StockBox.h"

#include "display/MainWindow.h"

namespace mira {

void WireStockAddition(MainWindow& w) {
    Program& p = w.prog;
    p.m.StockAddition = w.stock_ck->isChecked();
    QObject::connect(w.stock_ck, &QCheckBox::toggled, &w, [&p](bool on) { p.m.StockAddition = on; });
}

} // namespace mira
