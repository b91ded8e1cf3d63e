#pragma once
#include <memory>

#include "measure/InstrumentLink.h"
#include "measure/Program.h"

namespace mira {

// The serial controller link on COM p.m.ComPort.
std::unique_ptr<InstrumentLink> MakeSerialLink(Program& p);
// The GPIB link through U2GPLIB (GpibLink.cpp).
std::unique_ptr<InstrumentLink> MakeGpibLink(Program& p);

} // namespace mira
