#pragma once
// The operator's side of a measurement: Background, Reference, Measure 1..10,
// Monitor, Data Clear and ALL Clear. Every exposure goes through
// p.instrument, whichever link that is.
#include <string>

#include "measure/Program.h"

namespace mira {

// True while a Background, Reference, Measure or Monitor exposure is under way
// (also while the link reports itself busy). A request arriving then is
// ignored, and the main window's close waits until the exposure has ended.
// The commands that change the slots, the configuration or the instrument's
// set-up are disabled for that time (MainView::EnableExposureSensitiveCommands)
// and refuse to run if called all the same.
bool ExposureRunning(const Program& p);
// For the commands that change what a running exposure reads or writes (the
// slots, the settings it evaluates with, the link's set-up): while one runs,
// a beep and true, and the command does nothing. Their menu items are
// disabled meanwhile too; this covers a command reached another way.
bool RefusedDuringExposure(Program& p);
// Today without the time of day, as days since 1899-12-30 (0 without a clock):
// the date a measurement stores and the print dialog shows.
double Today(const Program& p);

// Background press (also F11): dark spectrum into Light.Background.
void Command1_Click(Program& p);
// Reference press (also F12): reference spectrum into Light.Reference.
void Command2_Click(Program& p);
// Measure button n (also F1..F10): asks before overwriting, measures, selects.
void MeasureByButton(Program& p, int slot);
// Asks before a measured slot is measured again; true to go on.
bool ConfirmRemeasure(Program& p, int slot);
// One sample exposure and the evaluations of the slot; true when the slot
// holds the new measurement. Refused without a background and a reference.
bool MeasureSlot(Program& p, int slot);
// Monitor: a look at the light spectrum; no flag and no slot changes.
void MonitorLight(Program& p);
// Data Clear: the sample light spectrum in the light views, otherwise the selected slot.
void Command4_Click(Program& p);
// ALL Clear: asks, then empties every slot.
void allclear_bt_Click(Program& p);
// A name box lost the focus: its text becomes the slot's TestNo.
void SampNo_text_LostFocus(Program& p, int slot, const std::string& text);

} // namespace mira
