#pragma once
// The chromaticity stock's controls on the main window: the format check of
// the "Addition" box and dropping points. AddToStock (measure/Judge.h)
// appends them; files/StockFile.h saves and loads them.
#include "measure/Program.h"

namespace mira {

// Whether the stock holds points taken under another diagram kind,
// illuminant or observer than Config shows now.
bool StockFormatDiffers(const DataModel& m);

// The operator clicked "Addition" into `ticked`. When it became ticked and
// the stock holds points of another format, asks whether to clear them: Yes
// empties the stock, any other answer keeps the points and unticks the box.
// Either way the stock's format becomes the current one. Answers whether the
// box stays ticked (StockAddition is set to that). While an exposure runs the
// box cannot be ticked.
bool stock_ck_Click(Program& p, bool ticked);

// Drops the last point (zeroed in the table); false when the stock is empty.
bool DropLastStockPoint(DataModel& m);
// Drops every point.
void ClearAllStock(DataModel& m);

// The main window's "Clear": drops the last point and shows the count; with
// an empty stock (or while an exposure runs) nothing at all.
void stockclear_bt_Click(Program& p);

} // namespace mira
