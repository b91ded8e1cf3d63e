#pragma once
// The stock window: the diagram of the current display settings with one
// black marker per stock point, and the buttons that drop points and save
// or load the stock file. It only hides when closed.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "display/ScaledCanvas.h"
#include "measure/Program.h"

namespace mira {

class StockDispFrm : public QDialog {
    Q_OBJECT
public:
    explicit StockDispFrm(Program& p, QWidget* parent = nullptr);

    Program& prog;

    ScaledCanvas* Picture1 = nullptr;
    std::array<QLabel*, 3> Label4{}; // "0", "0.8", "0.8": the xy diagram's marks
    QLabel* Label1 = nullptr;        // a*b* plane: left end
    QLabel* Label2 = nullptr;        // bottom end
    QLabel* Label3 = nullptr;        // right end
    QPushButton* clear_bt = nullptr;
    QPushButton* allclear_bt = nullptr;
    QPushButton* load_bt = nullptr;
    QPushButton* save_bt = nullptr;
    QPushButton* close_bt = nullptr;

    void SetCaptions();
    // Each showing: the diagram of Config and the points.
    void Activate();
    void ShowScaleLabels();
    // Marker i (1..100) on point i of the stock, the others hidden.
    void PlotStockPoints();
    // Marker i of Picture1 (1..100).
    QWidget* Shape1(int i);

    void clear_bt_Click();
    void allclear_bt_Click();
    void load_bt_Click();
    void save_bt_Click();

protected:
    void showEvent(QShowEvent* e) override;
};

class MainWindow;

// "Display": the stock window modally, then the main window's count.
void stockdisp_bt_Click(MainWindow& w);

} // namespace mira
