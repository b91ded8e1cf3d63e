#include "measure/Stock.h"

#include "editions/CommonTexts.h"
#include "editions/StockTexts.h"
#include "measure/Workflow.h"

namespace mira {

namespace {
int asInteger(bool b) { return b ? -1 : 0; }
} // namespace

bool StockFormatDiffers(const DataModel& m) {
    const StockFormatRecord& f = m.StockFormat;
    const ConfigRecord& k = m.Config;
    return f.DiagramXY != asInteger(k.DiagramXY) || f.Illuminant != k.Illuminant ||
           f.Fov2Degree != asInteger(k.Fov2Degree);
}

bool stock_ck_Click(Program& p, bool ticked) {
    DataModel& m = p.m;
    if (!ticked) {
        m.StockAddition = false;
        return false;
    }
    // An exposure ending under the question below would add its point to a
    // stock of the old format.
    if (ExposureRunning(p)) {
        m.StockAddition = false;
        return false;
    }
    bool keep = true;
    if (m.StockCount > 0 && StockFormatDiffers(m)) {
        // No point is added while the question is open.
        m.StockAddition = false;
        p.msg.MsgCall(stockTexts(p.ed).formatQuestion, MsgYesNo, commonTexts(p.ed).messageTitle);
        if (p.msg.MsgRtrns == AnswerYes)
            m.StockCount = 0; // the old points stay in the table but no longer count
        else
            keep = false;
    }
    m.StockAddition = keep;
    m.StockFormat = {asInteger(m.Config.DiagramXY), m.Config.Illuminant, asInteger(m.Config.Fov2Degree)};
    p.view().ShowStockCount();
    return keep;
}

bool DropLastStockPoint(DataModel& m) {
    if (m.StockCount < 1 || m.StockCount > kMaxStock) return false;
    m.StockPoints[size_t(m.StockCount)] = {};
    --m.StockCount;
    return true;
}

void ClearAllStock(DataModel& m) {
    for (int i = 1; i <= m.StockCount && i <= kMaxStock; ++i) m.StockPoints[size_t(i)] = {};
    m.StockCount = 0;
}

void stockclear_bt_Click(Program& p) {
    if (ExposureRunning(p)) return;
    if (DropLastStockPoint(p.m)) p.view().ShowStockCount();
}

} // namespace mira
