#pragma once
// The main window MIRA: a fixed-size frame whose controls carry the names the
// program knows them by (also as objectName, so the window's own drawing
// code and tests can find any control with findChild). The logic reaches it
// only through MainView; the window shows the data model and hands the
// operator's actions to the logic.
//
// The wiring is WireMainWindow (display/Application.cpp). It calls one Wire...
// per part of the window, each kept beside the code it connects and
// declared in that file's header (all in display/), then sets the close
// check and disables every menu item left without a command:
//   Wiring.cpp                    WireWorkflow, WireFileMenu, WireCalibration
//   Views.cpp                     WireViews
//   ECalFrm.cpp                   WireColour
//   ThicknessMarks.cpp            WireThickness
//   StockBox.cpp                  WireStock
//   ThickGraph.cpp                WireThicknessTrend
//   CursorButtons.cpp             WireCursor
//   RefStdMenu.cpp                WireReferenceAndStandard
//   dialogs/SettingsCommands.cpp  WireSettingsDialogs
//   InfoWindows.cpp               WireInfoWindows
//   print/PrintMenu.cpp           WirePrinting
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
#include <QSet>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "display/HeldRepeat.h"
#include "display/PanelBar.h"
#include "display/Twips.h"
#include "display/ScaledCanvas.h"
#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class ProgramPrinter;
class PrintPages;


// Puts a caption on the row of the value it names: the same height, and the
// text on the value's baseline. Japanese captions take taller glyphs from a
// fallback font, which would otherwise sit a few pixels lower.
void LevelWith(QLabel* caption, QLabel* value);

class MainWindow : public QMainWindow, public MainView {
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
    std::array<LimitedLineEdit*, 11> SampNo_text{}; // 1..10

    PanelBar* StatusBar1 = nullptr;
    PanelBar* StatusBar2 = nullptr;
    // The step buttons' auto-repeat (SSCommand1..4) and its timer.
    HeldRepeat* CursorRepeat = nullptr;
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

    // The printer the program prints on, as the printer set-up chose it.
    std::unique_ptr<ProgramPrinter> Printer;
    // The hidden page windows the printed graph pages are composed on.
    std::unique_ptr<PrintPages> Pages;

    // Menu items by their names (FILE_OPEN, REF_GRAPH, ...).
    QMap<QString, QAction*> menu;
    QAction* item(const QString& name) const { return menu.value(name); }
    // Any label by its name (Label15, Rv_Lab, ...). The numbered labels are
    // reached only so; what each shows:
    //   Plot area (SSPanel1)
    //     Label1              title: reflectance, index, light or chromaticity
    //     Label29             value-axis unit: [%], [n]; empty in the light graph
    //     Label15, Label16    value axis: top and bottom value ("0.8" left of
    //                         the xy diagram's 0.8 line: Label15)
    //     Label11..Label14, Label21  the wavelength axis's five tick labels,
    //                         placed by the grid ("0" and "0.8" under the xy
    //                         diagram: Label11 and Label14)
    //     Label28             wavelength-axis unit: [nm] or [1/nm]
    //     Label26, Label36, Label38  the a*b* plane's marks in the chromaticity
    //                         view: -S left, S right, -S below
    //   Chromaticity panel (SSPanel2)
    //     Label2              title
    //     Label35, Label37    "FOV:" and the observer, 2 or 10
    //     Label30, Label31    "Source:" and the light source, A, B, C or D65
    //     Label3, Label5, Label6     xy diagram marks: 0.8 top left, 0 bottom
    //                         left, 0.8 bottom right
    //     Label32, Label33, Label34  a*b* marks in their place: left, below, right
    //     Label17 / Label18, Label19 / Label20, Label42 / Label43  caption and
    //                         value of the selected slot's x, y, Y (a*, b*, L*)
    //     Label46, Label40    captions "C :" and "h :" of c_Lab and h_Lab
    //   Averages (Eff_Panel)
    //     Label45, Label44    captions of Rm_lab (average reflectance) and
    //                         Rv_Lab (luminous reflectance)
    //   Cursor readout (SSPanel3)
    //     Label7, Label8, Label4     the view's quantity, its value at the
    //                         cursor, its unit
    //     Label9, Label10, Label27   "Wavelength" ("1/wave"), the cursor's
    //                         wavelength ("1/" before it), its unit
    //   Thickness panel (ThickPanel)
    //     Label23             caption of ThicknessLab
    QLabel* label(const QString& name) const;

    void CheckViewMenu(const QString& itemName);

    // Connects a menu item to its command. Items that have none when the
    // window is wired are disabled (DisableUnwiredCommands), so a command
    // that does nothing is never offered.
    void onCommand(const QString& name, std::function<void()> command);
    void DisableUnwiredCommands();

    // MainView.
    void SetTitle(const std::string& title) override;
    void SetCaptions() override;
    void ShowMeasureControls() override;
    void ResetAxisLabels() override;
    void ShowLineColors() override;
    void EnableSamplingMenu(bool enable) override;
    void EnableLightButtons(bool enable) override;
    void SetLightButtonCaption(LightButton which, const std::string& caption) override;
    void FocusLightButton(LightButton which) override;
    void EnableMeasureButtons(bool enable) override;
    void FocusMeasureButton(int slot) override;
    void EnableExposureSensitiveCommands(bool enable) override;
    void EnableSlotOptions() override;
    void ShowSelectedSlot() override;
    void ShowSlotNames() override;
    std::string EditTestInfo() override;
    void ShowThicknessControls(bool visible) override;
    void ShowThicknessPanel() override;
    void DrawThicknessMarks() override;
    void ShowStatusPanel(int panel, const std::string& text) override;
    void ShowJudgePanels() override;
    void ShowStockCount() override;
    void Diverge() override;
    void PlaceCursor(int wave, DisplayModeValue mode) override;
    void HideCursorMarker() override;
    void DrawChromaDiagram() override;
    void SetChromaLabels() override;
    void ShowSlotChroma(int slot) override;
    void HideSlotMarker(int slot) override;
    void DeleteChromaCanvas() override;
    void SetBusy(bool busy) override;
    void Beep() override;
    void CloseOtherWindows() override;
    void CloseWhenIdle() override;

    // Keeps `watcher`, an object that acts for this window from outside it
    // (an application-wide event filter), and deletes it first thing in the
    // window's destructor: none of the events the dying window still sends
    // reaches it.
    void adoptWatcher(std::unique_ptr<QObject> watcher);

    // Called when the window is asked to close; returns false to keep it open.
    std::function<bool()> onClose;
    // Shows the test-information dialog and answers its tag; a window
    // without it shows nothing and answers "".
    std::function<std::string()> onEditTestInfo;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QSet<QString> wired_;
    std::vector<std::unique_ptr<QObject>> watchers_;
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
