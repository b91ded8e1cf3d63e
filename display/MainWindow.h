#pragma once
// The main window MIRA: a fixed-size frame whose controls carry the names the
// rest of the program knows them by (also as objectName, so any control can
// be found with findChild). Logic lives in the measure/, settings/ and
// display/ routines that take the Program; the window only holds controls.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <functional>

#include "display/PanelBar.h"
#include "display/ScaledCanvas.h"
#include "measure/Program.h"

namespace mira {

// Twips to pixels at 96 dpi.
constexpr int tw(int twips) { return twips / 15; }

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Program& p, QWidget* parent = nullptr);
    ~MainWindow() override;

    Program& prog;

    // Plot area.
    QFrame* SSPanel1 = nullptr;
    ScaledCanvas* Picture1 = nullptr;  // graph canvas of views 0, 2, 3, 6
    QLabel* Shape1 = nullptr;          // cursor marker on Picture1
    ScaledCanvas* Picture3 = nullptr;  // chromaticity view canvas
    QPlainTextEdit* RefText = nullptr; // text tables
    // Chromaticity panel, averages, cursor readout, thickness.
    QFrame* SSPanel2 = nullptr;
    ScaledCanvas* Picture2 = nullptr;
    QFrame* Eff_Panel = nullptr;
    QFrame* SSPanel3 = nullptr;
    QFrame* ThickPanel = nullptr;
    QPushButton* ThickBn = nullptr;
    std::array<QPushButton*, 6> SSCommand{}; // cursor buttons 1..5

    // Buttons below the plot area.
    QPushButton* Command1 = nullptr;   // Background
    QPushButton* Command2 = nullptr;   // Reference
    QPushButton* Command4 = nullptr;   // Data Clear
    QPushButton* allclear_bt = nullptr;
    QPushButton* Light_bt = nullptr;   // Monitor
    std::array<QRadioButton*, 11> Mes_op{};      // 1..10
    std::array<QPushButton*, 11> Mes_bt{};       // 1..10
    std::array<QLabel*, 11> LineColorDemo{};     // 1..10
    std::array<QLineEdit*, 11> SampNo_text{};    // 1..10

    PanelBar* StatusBar1 = nullptr;
    PanelBar* StatusBar2 = nullptr;
    QTimer* Timer1 = nullptr;

    // Chromaticity panel: stock controls and the slot markers of Picture2 (1..10).
    QCheckBox* stock_ck = nullptr;
    QPushButton* stockclear_bt = nullptr;
    QPushButton* stockdisp_bt = nullptr;
    std::array<QLabel*, 11> Shape7{};
    // Slot markers of the chromaticity view Picture3 (1..10).
    std::array<QLabel*, 11> Shape2{};
    // Thickness panel.
    QCheckBox* AutoMesThickChk = nullptr;

    // Menu items by their names (FILE_OPEN, REF_GRAPH, ...).
    QMap<QString, QAction*> menu;
    QAction* item(const QString& name) const { return menu.value(name); }
    // Any label by its name (Label15, Rv_Lab, ...).
    QLabel* label(const QString& name) const;

    void SetCaptions();
    void CheckViewMenu(const QString& itemName);

    // Called when the window is asked to close; returns false to keep it open.
    std::function<bool()> onClose;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void buildPlotArea(QWidget* central);
    void buildChromaPanel(QWidget* central);
    void buildReadoutPanels(QWidget* central);
    void buildThickPanel(QWidget* central);
    void buildSlotControls(QWidget* central);
    void buildMenus();
    void hideWhatTheEditionLacks();
    void fitToClient();
};

} // namespace mira
