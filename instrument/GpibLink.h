#pragma once
// The GPIB link: the instrument's operations (GpibProtocol.h) over the
// adapter's library U2GPLIB, which is loaded by name through the dynamic
// loader's search path at the first call.
#include <QLibrary>

#include "instrument/GpibProtocol.h"
#include "instrument/U2gpLib.h"

namespace mira {

// The library's calls bound by name. A library that cannot be loaded, or
// that lacks any of the calls, leaves every call failing with
// gpib::kLibraryUnavailable; nothing is called through a missing symbol.
class U2gpLibrary : public gpib::GpibBus {
public:
    U2gpLibrary();

    // Loads the library and binds every call, once; later calls give the
    // first answer. True when all calls are bound.
    bool bind();
    std::int32_t init(std::int16_t a, std::int16_t b, std::int16_t c) override;
    std::int32_t delm(const char* mode, std::int16_t code) override;
    std::int32_t tmout(std::int16_t limit) override;
    std::int32_t cli() override;
    std::int32_t ren() override;
    std::int32_t clr(const char* address) override;
    std::int32_t wrt(const char* address, const char* text) override;
    std::int32_t wsrq(std::int16_t limit) override;
    std::int32_t rds(const char* address, std::int32_t& status) override;
    std::int32_t trg(const char* address) override;
    std::int32_t tfrin(const char* address, std::int32_t count, std::uint8_t* buffer) override;

private:
    QLibrary lib_;
    bool tried_ = false;
    bool bound_ = false;
    U2gpInitFn* init_ = nullptr;
    U2gpDelmFn* delm_ = nullptr;
    U2gpTmoutFn* tmout_ = nullptr;
    U2gpCliFn* cli_ = nullptr;
    U2gpRenFn* ren_ = nullptr;
    U2gpClrFn* clr_ = nullptr;
    U2gpWrtFn* wrt_ = nullptr;
    U2gpWsrqFn* wsrq_ = nullptr;
    U2gpRdsFn* rds_ = nullptr;
    U2gpTrgFn* trg_ = nullptr;
    U2gpTfrinFn* tfrin_ = nullptr;
};

} // namespace mira
