#pragma once
// Everything one running program holds: its edition, the data model, the
// message box, the platform seams, the instrument link and what the main
// window shows. Tests make a fresh one; nothing lives in globals.
#include <memory>

#include "editions/Edition.h"
#include "measure/DataModel.h"
#include "measure/InstrumentLink.h"
#include "measure/MainView.h"
#include "measure/MsgBox.h"
#include "measure/Seams.h"

namespace mira {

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
    // The main window, or a recording one in tests; none shows nothing.
    MainView* window = nullptr;
    MainView& view() { return window ? *window : nullView_; }

    // Whether an exposure is under way, and a window close held back until it ends.
    struct WorkflowState {
        bool exposureRunning = false;
        bool closePending = false;
    } workflow;

private:
    NullView nullView_;
};

} // namespace mira
