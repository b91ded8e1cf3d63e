#pragma once
// The wavelength cursor's moves and the main window's keyboard shortcuts, as
// plain functions over the data model (no window needed).
#include <optional>
#include <string>

#include "measure/DataModel.h"

namespace mira {

// One step of the cursor button or key with step -10, -1, 1 or 10 nm: in the
// reciprocal view, where long wavelengths lie on the left, the step is
// reversed so the marker moves the way the arrow points. CursorStep becomes
// the step taken; CursorWave moves by it and is held at the range end it
// moved toward (rounded to a whole nm). The other end is not tested, so a
// cursor left outside a narrowed range comes back only by moving toward it.
void StepCursor(DataModel& m, int step);
// One tick of the auto-repeat: CursorWave moves by CursorStep and is held
// inside WaveMin..WaveMax (both ends tested).
void RepeatCursor(DataModel& m);
// The repeat timer's interval after `ticks` ticks since the button went down:
// 200 ms, then 70 ms once more than three ticks have passed.
int RepeatInterval(int ticks);

// Where the jump button sends the cursor: the jump box's text read as a
// number (an empty box reads 0) rounded to a whole nm, when it lies inside
// WaveMin..WaveMax; none otherwise, and the cursor stays. The entry is a
// wavelength in nm in every view.
std::optional<int> JumpWave(const DataModel& m, const std::string& entry);

// What a key pressed in the main window does.
struct KeyAction {
    enum Kind { None, Cursor, Measure, Background, Reference } kind = None;
    int value = 0; // the cursor step (Cursor) or the slot 1..10 (Measure)
    bool operator==(const KeyAction&) const = default;
};
// Left/Right with Shift alone step 1 nm, with Ctrl alone 10 nm (Alt counts
// as another modifier, so with it nothing moves); F1..F10 measure slot
// 1..10, F11 the background, F12 the reference, whatever the modifiers. Key
// codes are the platform's virtual-key numbers (Left 37, Right 39, F1 112 ..
// F12 123).
KeyAction ActionForKey(int keyCode, bool shift, bool ctrl, bool alt = false);

constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyF1 = 112;

} // namespace mira
