#pragma once
// The chromaticity panel's "Addition" box as the program sees it.
namespace mira {

class MainWindow;

// Keeps the data model's StockAddition equal to the state of the "Addition"
// box, whoever changes it.
void WireStockAddition(MainWindow& w);

} // namespace mira
