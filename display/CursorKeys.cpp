/*
 * Plain functions over DataModel that move CursorWave and turn key codes into actions. StepCursor
 * sets CursorStep and RepeatCursor reuses it on every tick, so a step must come first;
 * RepeatInterval only picks the timer's interval.
 */
#include "display/CursorKeys.h"

#include "display/GraphScale.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace {
// The range ends in Config are doubles; the cursor is held at a whole nm, so an end is passed
// through GraphRound before the cast.
int roundedWave(double w) { return static_cast<int>(GraphRound(w)); }
} // namespace

void StepCursor(DataModel& m, int step) {
    // Example: in the reciprocal view a +10 button press stores CursorStep -10, and the cursor
    // moves toward shorter wavelengths.
    m.CursorStep = m.DisplayMode == ModeReciprocal ? -step : step;
    m.CursorWave += m.CursorStep;
    // Example: WaveMax 780 and cursor 775 with step 10 gives 785, which is held at 780.
    if (m.CursorStep > 0 && m.CursorWave > m.Config.WaveMax) m.CursorWave = roundedWave(m.Config.WaveMax);
    if (m.CursorStep < 0 && m.CursorWave < m.Config.WaveMin) m.CursorWave = roundedWave(m.Config.WaveMin);
}

void RepeatCursor(DataModel& m) {
    m.CursorWave += m.CursorStep;
    if (m.CursorWave < m.Config.WaveMin) m.CursorWave = roundedWave(m.Config.WaveMin);
    if (m.CursorWave > m.Config.WaveMax) m.CursorWave = roundedWave(m.Config.WaveMax);
}

std::optional<int> JumpWave(const DataModel& m, const std::string& entry) {
    const double v = PlainNumber(entry);
    // Far outside the range (or no number at all) before it is rounded.
    if (!(v > m.Config.WaveMin - 1 && v < m.Config.WaveMax + 1)) return std::nullopt;
    const double w = static_cast<double>(RoundHalfEven(v));
    // Example: WaveMin 380 lets 379.6 pass the first test; it rounds to 380 and is accepted, while
    // 379.4 rounds to 379 and is rejected.
    if (w < m.Config.WaveMin || w > m.Config.WaveMax) return std::nullopt;
    return static_cast<int>(w);
}

int RepeatInterval(int ticks) { return ticks > 3 ? 70 : 200; }

KeyAction ActionForKey(int keyCode, bool shift, bool ctrl, bool alt) {
    if (keyCode == kKeyLeft || keyCode == kKeyRight) {
        // Exactly one of the two: Shift+Ctrl, Alt or no modifier moves nothing.
        if (shift == ctrl || alt) return {};
        // With exactly one modifier set, a false shift means Ctrl is down, so the step is 10.
        const int step = shift ? 1 : 10;
        return {KeyAction::Cursor, keyCode == kKeyLeft ? -step : step};
    }
    // Example: F4 (115) gives Measure with slot 4.
    if (keyCode >= kKeyF1 && keyCode < kKeyF1 + 10) return {KeyAction::Measure, keyCode - kKeyF1 + 1};
    if (keyCode == kKeyF1 + 10) return {KeyAction::Background, 0};
    if (keyCode == kKeyF1 + 11) return {KeyAction::Reference, 0};
    return {};
}

} // namespace mira
