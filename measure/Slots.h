#pragma once
#include "measure/Program.h"

namespace mira {

int GetOption(Program& p);                  // selected slot 1..10, or 0
void SelectSlot(Program& p, int slot);      // outside 1..10 selects none
void EnableSlotOptions(Program& p);
void EnableMeasureButtons(Program& p, bool enable);
void ClearAllSlots(Program& p);
void CalcBandAverage(Program& p, int slot);

} // namespace mira
