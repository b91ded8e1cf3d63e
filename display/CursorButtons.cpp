#include "display/CursorButtons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <map>
#include <memory>

#include "display/CursorKeys.h"
#include "display/MainWindow.h"
#include "display/Views.h"
#include "display/dialogs/JampWave.h"

namespace mira {

namespace {

// Step and direction of the four step buttons (index 1..4).
constexpr int kButtonStep[5] = {0, -10, -1, 1, 10};

// The virtual-key number of a Qt key, or 0 for keys that have no shortcut.
int keyCodeOf(int qtKey) {
    if (qtKey == Qt::Key_Left) return kKeyLeft;
    if (qtKey == Qt::Key_Right) return kKeyRight;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kKeyF1 + (qtKey - Qt::Key_F1);
    return 0;
}

bool isStrictAncestor(const QObject* a, const QObject* of) {
    // "of" may be gone by now; then nothing is its ancestor.
    for (const QObject* o = of ? of->parent() : nullptr; o; o = o->parent())
        if (o == a) return true;
    return false;
}

class CursorControl : public QObject {
public:
    // One filter on the whole application: it sees the step buttons' mouse
    // events and every key of the main window before the control does. The
    // window owns it (adoptWatcher) and deletes it before its own
    // destruction begins.
    explicit CursorControl(MainWindow& w) : w_(w) {
        w_.CursorRepeat->onRepeat = [this] { repeat(); };
        w_.CursorRepeat->onStop = [this] { w_.prog.m.CursorStep = 0; };
        qApp->installEventFilter(this);
    }
    ~CursorControl() override {
        qApp->removeEventFilter(this);
        w_.CursorRepeat->onRepeat = nullptr;
        w_.CursorRepeat->onStop = nullptr;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (const int i = buttonIndex(obj); i && w_.SSCommand[size_t(i)]->isEnabled())
                pressStep(i, static_cast<QMouseEvent*>(e)->button());
            break;
        case QEvent::MouseButtonRelease:
            if (buttonIndex(obj)) stop();
            break;
        case QEvent::KeyPress:
            if (firstDelivery(obj, e)) key(static_cast<QKeyEvent*>(e));
            break;
        case QEvent::KeyRelease:
            if (firstDelivery(obj, e)) stop();
            break;
        default:
            break;
        }
        return false; // the control under the mouse or with the focus gets the event as well
    }

private:
    int buttonIndex(QObject* obj) const {
        for (int i = 1; i <= 4; ++i)
            if (obj == w_.SSCommand[size_t(i)]) return i;
        return 0;
    }

    // A key travels from the focused control up to its parents; the shortcut
    // acts once, at the first control of the main window that receives it.
    // A shortcut may run a whole exposure, during which other keys come and
    // go, so every key still on its way is remembered by its event; a later
    // key may reuse that event's memory, but not its time stamp or its path.
    bool firstDelivery(QObject* obj, QEvent* e) {
        auto* widget = qobject_cast<QWidget*>(obj);
        if (!widget || widget->window() != &w_) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const KeyTrace trace{e->type(), k->key(), k->timestamp()};
        auto it = onTheirWay_.find(e);
        const bool propagated = it != onTheirWay_.end() && it->second.trace == trace &&
                                isStrictAncestor(obj, it->second.receiver.data());
        onTheirWay_[e] = {trace, obj};
        return !propagated;
    }

    void pressStep(int i, Qt::MouseButton mouseButton) {
        step(kButtonStep[i]);
        w_.CursorRepeat->start(mouseButton);
    }

    void step(int nm) {
        DataModel& m = w_.prog.m;
        StepCursor(m, nm);
        PlaceCursor(w_, m.CursorWave, m.DisplayMode);
        w_.Timer1->setInterval(RepeatInterval(0));
    }

    void repeat() {
        DataModel& m = w_.prog.m;
        RepeatCursor(m);
        PlaceCursor(w_, m.CursorWave, m.DisplayMode);
    }

    void stop() { w_.CursorRepeat->stop(); }

    void key(QKeyEvent* e) {
        if (w_.prog.m.ControllerError != 0) return;
        const Qt::KeyboardModifiers mods = e->modifiers();
        const KeyAction a =
            ActionForKey(keyCodeOf(e->key()), mods.testFlag(Qt::ShiftModifier), mods.testFlag(Qt::ControlModifier),
                         mods.testFlag(Qt::AltModifier));
        switch (a.kind) {
        case KeyAction::None: return;
        case KeyAction::Cursor: {
            const int index = a.value == -10 ? 1 : a.value == -1 ? 2 : a.value == 1 ? 3 : 4;
            QPushButton* b = w_.SSCommand[size_t(index)];
            // A button that is off takes neither the focus nor the step.
            if (!b->isEnabled()) return;
            b->setFocus();
            step(a.value);
            return;
        }
        case KeyAction::Measure: press(w_.Mes_bt[size_t(a.value)]); return;
        case KeyAction::Background: press(w_.Command1); return;
        case KeyAction::Reference: press(w_.Command2); return;
        }
    }

    // As a click: nothing happens while the button is disabled.
    static void press(QPushButton* b) {
        if (!b->isEnabled()) return;
        b->setFocus();
        b->click();
    }

    struct KeyTrace {
        QEvent::Type type;
        int key;
        quint64 timestamp;
        bool operator==(const KeyTrace&) const = default;
    };
    struct Delivery {
        KeyTrace trace;
        QPointer<QObject> receiver; // where it was delivered last
    };

    MainWindow& w_;
    std::map<const QEvent*, Delivery> onTheirWay_;
};

} // namespace

void SSCommand5_Click(MainWindow& w) {
    const std::optional<std::string> entry = ShowJampWave(w.prog, &w);
    if (!entry) return;
    DataModel& m = w.prog.m;
    // A wavelength outside the displayed range leaves the cursor where it is.
    if (const std::optional<int> wave = JumpWave(m, *entry)) {
        m.CursorWave = *wave;
        PlaceCursor(w, m.CursorWave, m.DisplayMode);
    }
}

void WireCursor(MainWindow& w) {
    w.adoptWatcher(std::make_unique<CursorControl>(w));
    QObject::connect(w.SSCommand[5], &QPushButton::clicked, &w, [&w] { SSCommand5_Click(w); });
}

} // namespace mira
