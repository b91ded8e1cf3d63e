#pragma once
// Everything one running program holds: its edition, the data model, the
// message box, the platform seams, the instrument link and the main window.
// Tests make a fresh one; nothing lives in globals.
#include <memory>

#include "editions/Edition.h"
#include "instrument/Instrument.h"
#include "measure/DataModel.h"
#include "measure/MsgBox.h"
#include "measure/Seams.h"

namespace mira {

class MainWindow;

struct Program {
    explicit Program(const Edition& e) : ed(e), m(e) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const Edition& ed;
    DataModel m;
    OriginalMsgFrm msg;
    Seams seams;
    // Chosen at start-up by ComPort (serial) or 0 (GPIB). May be replaced by tests.
    std::unique_ptr<InstrumentLink> instrument;
    // The main window when there is one (null in tests of the logic alone).
    MainWindow* win = nullptr;

    // Measurement workflow state that no control holds: the selected slot when
    // there is no window (the slot options hold it otherwise), whether an
    // exposure is under way, and a window close held back until it ends.
    struct WorkflowState {
        int selectedSlot = 0;
        bool exposureRunning = false;
        bool closePending = false;
    } workflow;
};

} // namespace mira
