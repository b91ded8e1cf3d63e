#pragma once
// One interface for both instrument links (serial controller and GPIB), so the
// measurement workflow does not know which one is in use.
#include "measure/DataModel.h"

namespace mira {

// Statuses any link may return besides its own codes (none of them is a success).
constexpr int kLinkBusy = -16;       // another exchange is under way: nothing was sent or written
constexpr int kLinkUnexpected = -17; // an unexpected error broke the exchange off

class InstrumentLink {
public:
    virtual ~InstrumentLink() = default;
    // H8Init / GpibInit: 0 when ready, any other value a failure.
    virtual int init() = 0;
    // SampleInit / GpibSetIntegration: 0 when sent.
    virtual int setSampling(int sampleTimeMs, int averageCount) = 0;
    // H8GetData / GpibMeasure: setflg 0 background, other reference or sample.
    // Returns a MeasureStatus: 0 ok, 1 saturated, anything else a failure.
    virtual int measure(int setflg, LightSpectrum& spectrum) = 0;
    // True while an exchange is under way (a nested request must not start another).
    virtual bool busy() const { return false; }
    // Shut-down: close the port; never frees what a running wait still uses.
    virtual void close() {}
};

} // namespace mira
