#include "display/Wiring.h"

#include <QEvent>
#include <QLineEdit>

#include "display/MainWindow.h"
#include "display/dialogs/WaveCalDisp.h"
#include "display/print/ProgramPrinter.h"
#include "files/DataFiles.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "settings/ConfigFiles.h"

namespace mira {

namespace {

class WorkflowFilter : public QObject {
public:
    explicit WorkflowFilter(MainWindow& w) : QObject(&w), p_(w.prog), view_(&w), w_(&w) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        // The window's own destructor lets go of the program first; the
        // events its dying widgets still send (a name box losing the focus)
        // then find no window to act for. Nothing of w_ is used before this
        // check, not even its MainView part (a conversion that is undefined
        // once the window is being taken apart): view_ was taken while the
        // window was whole.
        if (p_.window != view_) return false;
        if (obj == w_) {
            if (e->type() == QEvent::WindowActivate) {
                Form_Activate(p_);
            } else if (e->type() == QEvent::Close && p_.workflow.exposureRunning) {
                // Shutting down now would pull the link from under the
                // running exposure; close once it has ended.
                p_.workflow.closePending = true;
                e->ignore();
                return true;
            }
            return false;
        }
        if (e->type() == QEvent::FocusOut) {
            const int slot = obj->property("index").toInt();
            if (validSlot(slot) && obj == w_->SampNo_text[size_t(slot)])
                SampNo_text_LostFocus(p_, slot, w_->SampNo_text[size_t(slot)]->text().toStdString());
        }
        return false;
    }

private:
    Program& p_;
    const MainView* view_;
    MainWindow* w_;
};

void connectItem(MainWindow& w, const char* name, void (*cmd)(Program&)) {
    Program& p = w.prog;
    w.onCommand(name, [&p, cmd] { cmd(p); });
}

} // namespace

void WireWorkflow(MainWindow& w) {
    Program& p = w.prog;
    QObject::connect(w.Command1, &QPushButton::clicked, &w, [&p] { Command1_Click(p); });
    QObject::connect(w.Command2, &QPushButton::clicked, &w, [&p] { Command2_Click(p); });
    QObject::connect(w.Command4, &QPushButton::clicked, &w, [&p] { Command4_Click(p); });
    QObject::connect(w.allclear_bt, &QPushButton::clicked, &w, [&p] { allclear_bt_Click(p); });
    QObject::connect(w.Light_bt, &QPushButton::clicked, &w, [&p] { MonitorLight(p); });
    auto* filter = new WorkflowFilter(w);
    w.installEventFilter(filter);
    for (int n = 1; n <= kSlots; ++n) {
        QObject::connect(w.Mes_bt[n], &QPushButton::clicked, &w, [&p, n] { MeasureByButton(p, n); });
        // An option turned on by the operator selects its slot (and only it).
        QObject::connect(w.Mes_op[n], &QRadioButton::clicked, &w, [&p, n] { SelectSlot(p, n); });
        w.SampNo_text[n]->installEventFilter(filter);
    }
}

void WireFileMenu(MainWindow& w) {
    connectItem(w, "ENVIRON_OPEN", ENVIRON_OPEN_Click);
    connectItem(w, "ENVIRON_SAVE", ENVIRON_SAVE_Click);
    connectItem(w, "ENVIRON_NAME", ENVIRON_NAME_Click);
    connectItem(w, "FILE_OPEN", FILE_OPEN_Click);
    connectItem(w, "FILE_NAME", FILE_NAME_Click);
    w.onCommand("PRINT_SET", [&w] { w.Printer->Setup(); });
    // Quit closes the main window, which asks the shut-down question; a
    // Cancel there keeps the program running.
    w.onCommand("FILE_END", [&w] { w.close(); });
}

void WireCalibration(MainWindow& w) {
    // The shift is what a running exposure's reflectance is computed with.
    w.onCommand("CAL_SET", [&w] {
        if (!RefusedDuringExposure(w.prog)) ShowWaveCalDisp(w.prog, &w);
    });
}

} // namespace mira
