#include "measure/Slots.h"

namespace mira {

int GetOption(Program&) { return 0; }
void SelectSlot(Program&, int) {}
void EnableSlotOptions(Program&) {}
void EnableMeasureButtons(Program&, bool) {}
void ClearAllSlots(Program&) {}
void CalcBandAverage(Program&, int) {}

} // namespace mira
