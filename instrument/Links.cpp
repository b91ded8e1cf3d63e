#include "instrument/Links.h"

namespace mira {

namespace {
// A link that cannot reach any instrument: every operation fails.
class NoLink : public InstrumentLink {
public:
    int init() override { return -1; }
    int setSampling(int, int) override { return -1; }
    int measure(int, LightSpectrum&) override { return -1; }
};
} // namespace

std::unique_ptr<InstrumentLink> MakeSerialLink(Program&) { return std::make_unique<NoLink>(); }
std::unique_ptr<InstrumentLink> MakeGpibLink(Program&) { return std::make_unique<NoLink>(); }

} // namespace mira
