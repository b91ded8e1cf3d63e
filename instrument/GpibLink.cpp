/*
 * Binds the adapter library's calls by name on first use and presents them as the GpibBus that
 * GpibModule drives. Every bus method calls bind first and forwards only when all calls are bound;
 * otherwise it answers gpib::kLibraryUnavailable, so no missing symbol is ever called. GpibLink
 * owns both the library and the module and forwards the link's init, sampling and measure
 * operations to the module.
 */
#include "instrument/GpibLink.h"

#include <memory>
#include <type_traits>

#include "instrument/Links.h"

namespace mira {

U2gpLibrary::U2gpLibrary() : lib_(QStringLiteral("U2GPLIB")) {}

bool U2gpLibrary::bind() {
    // tried_ makes loading happen once. A failed load or a missing symbol is never retried, and
    // every later call repeats the first answer.
    if (tried_) return bound_;
    tried_ = true;
    if (!lib_.load()) return false;
    bool all = true;
    // Each pointer is cast to its own field's type. The lambda goes on resolving after a miss, and
    // all records whether every name was found.
    auto resolve = [&](auto*& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib_.resolve(name));
        all = all && fn != nullptr;
    };
    resolve(init_, "gp_init");
    resolve(delm_, "gp_delm");
    resolve(tmout_, "gp_tmout");
    resolve(cli_, "gp_cli");
    resolve(ren_, "gp_ren");
    resolve(clr_, "gp_clr");
    resolve(wrt_, "gp_wrt");
    resolve(wsrq_, "gp_wsrq");
    resolve(rds_, "gp_rds");
    resolve(trg_, "gp_trg");
    resolve(tfrin_, "gp_tfrin");
    // Bound only when all eleven names resolved, so a partial library counts as unavailable.
    bound_ = all;
    return bound_;
}

std::int32_t U2gpLibrary::init(std::int16_t a, std::int16_t b, std::int16_t c) {
    return bind() ? init_(a, b, c) : gpib::kLibraryUnavailable;
}
std::int32_t U2gpLibrary::delm(const char* mode, std::int16_t code) {
    return bind() ? delm_(mode, code) : gpib::kLibraryUnavailable;
}
std::int32_t U2gpLibrary::tmout(std::int16_t limit) { return bind() ? tmout_(limit) : gpib::kLibraryUnavailable; }
std::int32_t U2gpLibrary::cli() { return bind() ? cli_() : gpib::kLibraryUnavailable; }
std::int32_t U2gpLibrary::ren() { return bind() ? ren_() : gpib::kLibraryUnavailable; }
std::int32_t U2gpLibrary::clr(const char* address) { return bind() ? clr_(address) : gpib::kLibraryUnavailable; }
std::int32_t U2gpLibrary::wrt(const char* address, const char* text) {
    return bind() ? wrt_(address, text) : gpib::kLibraryUnavailable;
}
std::int32_t U2gpLibrary::wsrq(std::int16_t limit) { return bind() ? wsrq_(limit) : gpib::kLibraryUnavailable; }
// The library writes the polled status through the address of the caller's variable.
std::int32_t U2gpLibrary::rds(const char* address, std::int32_t& status) {
    return bind() ? rds_(address, &status) : gpib::kLibraryUnavailable;
}
std::int32_t U2gpLibrary::trg(const char* address) { return bind() ? trg_(address) : gpib::kLibraryUnavailable; }
std::int32_t U2gpLibrary::tfrin(const char* address, std::int32_t count, std::uint8_t* buffer) {
    return bind() ? tfrin_(address, count, buffer) : gpib::kLibraryUnavailable;
}

namespace {

// The link the program uses when the startup file gives COM port 0.
class GpibLink : public InstrumentLink {
public:
    // The error callback keeps a reference to p, so p must outlive the link. The callback checks
    // platformError on each call, so an unset seam drops the message.
    explicit GpibLink(Program& p)
        : module_(lib_, p.ed, p.m.ControllerReady, [&p](const std::string& text, const std::string& title) {
              if (p.seams.platformError) p.seams.platformError(text, title);
          }) {}

    int init() override { return module_.GpibInit(); }
    int setSampling(int sampleTimeMs, int averageCount) override {
        return module_.GpibSetIntegration(sampleTimeMs, averageCount);
    }
    int measure(int setflg, LightSpectrum& spectrum) override { return module_.GpibMeasure(setflg, spectrum); }

private:
    // Declared before module_, so it is constructed before the module takes a reference to it and
    // destroyed after it.
    U2gpLibrary lib_;
    gpib::GpibModule module_;
};

} // namespace

std::unique_ptr<InstrumentLink> MakeGpibLink(Program& p) { return std::make_unique<GpibLink>(p); }

} // namespace mira
