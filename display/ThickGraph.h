#pragma once
// The film-thickness trend window: a modeless window beside the main window
// that collects thickness results and plots them in the order they were
// added, with a cursor, deletion, a scale dialog, printing and its file. It
// only hides when closed; the trend itself lives in the data model.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "display/HeldRepeat.h"
#include "display/ScaledCanvas.h"
#include "measure/Program.h"

namespace mira {

class ProgramPrinter;
class ThickGSetDlg;
class MainWindow;

class ThickGraph : public QMainWindow {
    Q_OBJECT
public:
    ThickGraph(Program& p, ProgramPrinter& printer, QWidget* parent = nullptr);
    ~ThickGraph() override;

    Program& prog;

    ScaledCanvas* ThickPic = nullptr;
    QWidget* CursorShape = nullptr;  // red marker on ThickPic
    QLabel* MaxYLab = nullptr;
    QLabel* MinYlab = nullptr;
    std::array<QLabel*, 6> Label3{}; // "1", "11", ... "51" under the picture
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* AllNumLab = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* ThicknessLab = nullptr;
    QLabel* NmLab = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* SellNumLab = nullptr;
    std::array<QPushButton*, 2> CursorBn{}; // 0 left, 1 right
    QPushButton* Command1 = nullptr;        // "Add"
    QPushButton* DelBn = nullptr;           // "Delete"
    QPushButton* OkBn = nullptr;            // "Close"
    HeldRepeat* CursorRepeat = nullptr;     // the cursor buttons' repeat
    QTimer* Timer1 = nullptr;               // and its timer
    QMenu* FileMnu = nullptr;
    QAction* SAVE_AS_BN = nullptr;
    QAction* DATA_CLS_MNU = nullptr;
    QAction* PrintMnu = nullptr;
    QMenu* SetMnu = nullptr;
    QAction* GraphMnu = nullptr;

    // Whether each cursor button is held down with the left mouse button.
    std::array<bool, 2> held{};

    void SetCaptions();
    // Each activation: the axis, the graph, the texts and the unit.
    void Activate();
    void Rescale();
    void DrawGraph();
    int MoveCursor(int step);
    void ShowInfo();
    void DeleteAtCursor();

    void Command1_Click();
    void CursorBn_MouseDown(int index, Qt::MouseButton button);
    void CursorBn_MouseUp(int index, Qt::MouseButton button);
    void Timer1_Timer();
    void SAVE_AS_BN_Click();
    void DATA_CLS_MNU_Click();
    void PrintMnu_Click();
    void GraphMnu_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // After the history changed: the axis, the graph, the cursor and the texts.
    void redraw();

    ProgramPrinter& printer_;
    ThickGSetDlg* settings_ = nullptr;
};

// Shows the main window's trend window (modeless), making it at the first
// showing; it belongs to the main window from then on.
ThickGraph* ShowThickGraph(MainWindow& w);
// Connects the menu command of the trend window.
void WireThicknessTrend(MainWindow& w);

} // namespace mira
