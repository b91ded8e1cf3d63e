#pragma once
// The stock controls of the chromaticity panel as the program sees them.
namespace mira {

class MainWindow;

// Keeps the data model's StockAddition equal to the state of the "Addition"
// box, whoever changes it; asks the format question when the operator ticks
// it; "Clear" drops the last point and "Display" shows the stock window.
void WireStock(MainWindow& w);

} // namespace mira
