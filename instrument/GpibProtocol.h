#pragma once
// The GPIB instrument at address 15, apart from any library: its device
// commands, the serial-poll bytes, the read-out conversion, the error texts,
// and the link's operations (GpibInit, GpibSetIntegration, GpibMeasure and
// the three device commands) run over an abstract bus. The library itself
// sits behind GpibBus (see GpibLink.h); tests put a scripted bus there.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editions/Edition.h"
#include "instrument/Detector.h"
#include "measure/DataModel.h"

namespace mira::gpib {

// The instrument's primary address as every call names it: " 15".
std::string Address();

// Device commands, the exact bytes written.
std::string IntegrationTimeCommand(int ms);   // "INTGTM 3000"
std::string IntegrationCountCommand(int n);   // "INTGCT 1"
std::string LampCommand(bool on);             // "PHILL 1,I   " (12 characters)
std::string LightShutterCommand(bool closed); // "LRKSHT 1    " (12 characters) closes it
std::string EyeShutterCommand(bool on);       // "EPSHT 1,I" (not padded)
std::string ReadoutCommand();                 // "MEASDT 0"

// Serial-poll status bytes (the low 16 bits of the polled value count).
constexpr int kPollDeviceDone = 195; // after "PHILL" and "EPSHT"
bool PollAccepted(std::int32_t polled, int expected);
// After the measurement trigger: 66 or 70.
bool MeasurementPollAccepted(std::int32_t polled);

// The read-out: 512 counts, high byte first, count = high x 255 + low.
constexpr int kReadoutBytes = 1024;
constexpr int kBufferBytes = 1201;
using Buffer = std::array<std::uint8_t, kBufferBytes>;
int ReadoutCount(const std::uint8_t* readout, int k);
// Spreads the 512 counts (0.8 nm apart) over the 409 values of the light
// spectrum. Returns 0, or 1 when a value after the first reached
// kDetectorSaturation.
int ConvertReadout(const std::uint8_t* readout, LightSpectrum& spectrum);

// Step codes shown in the error messages.
enum Step : int {
    StepInit = 100,
    StepTalkDelimiter = 101,
    StepListenDelimiter = 102,
    StepTimeLimit = 103,
    StepInterfaceClear = 104,
    StepRemoteEnable = 105,
    StepDeviceClear = 106,
    StepFirstServiceRequest = 107,
    StepLampWrite = 200,
    StepLampServiceRequest = 201,
    StepLampPoll = 203,
    StepLampPollByte = 204,
    StepLightShutterWrite = 300,
    StepEyeShutter = 400,
    StepMeasureServiceRequest = 500,
    StepMeasurePollByte = 501,
};

// The library status a failed binding reports: the library, or a call the
// program needs, could not be found. It reads as an initialisation error.
constexpr std::int32_t kLibraryUnavailable = 96;

// status text, " ", caller, "(", status, ".", step, ")" with the plain number
// texts: "GP-IB communication timeout error Controller error( 53. 200)".
std::string ErrorBoxText(const Edition& ed, std::int32_t status, const std::string& caller, int step);

// The library's calls, as the link's operations use them.
class GpibBus {
public:
    virtual ~GpibBus() = default;
    virtual std::int32_t init(std::int16_t a, std::int16_t b, std::int16_t c) = 0;
    virtual std::int32_t delm(const char* mode, std::int16_t code) = 0;
    virtual std::int32_t tmout(std::int16_t limit) = 0;
    virtual std::int32_t cli() = 0;
    virtual std::int32_t ren() = 0;
    virtual std::int32_t clr(const char* address) = 0;
    virtual std::int32_t wrt(const char* address, const char* text) = 0;
    virtual std::int32_t wsrq(std::int16_t limit) = 0;
    virtual std::int32_t rds(const char* address, std::int32_t& status) = 0;
    virtual std::int32_t trg(const char* address) = 0;
    virtual std::int32_t tfrin(const char* address, std::int32_t count, std::uint8_t* buffer) = 0;
};

// The link's operations. Every one returns -1 without touching the bus while
// `controllerReady` is false (after a failed initialisation). Errors are
// shown, where an operation shows one, through `platformError` (text, title)
// before the status is returned. Each call blocks until the bus returns.
class GpibModule {
public:
    using PlatformError = std::function<void(const std::string& text, const std::string& title)>;

    GpibModule(GpibBus& bus, const Edition& ed, const bool& controllerReady, PlatformError platformError);

    // 0 ready; 3 the adapter's initialisation failed; 1 the bus set-up
    // failed; 2 the device did not answer or a device command failed; -1 not ready.
    int GpibInit();
    // 0, the status of the first failed write, or -1 not ready. No message.
    int GpibSetIntegration(int time, int count);
    // 0 done; 1 write, service request or poll failed; 2 another poll byte than 195; -1 not ready.
    int GpibPHILL(bool on);
    // True closes the light shutter (a background is taken dark), false
    // opens it. 0 done; 1 the write failed; -1 not ready.
    int GpibLghtSht(bool closed);
    // As GpibPHILL; a failed poll and a wrong poll byte show no message.
    int GpibEyeSht(bool on);
    // One exposure (setflg 0 background, other reference or sample): 0, 1
    // saturated, -1 failed. A missing service request after the trigger
    // still reads and converts the data, and returns -1. After a step that
    // breaks the exposure off, what it had switched goes back to rest
    // (eyepiece shutter, lamp, light shutter) without messages of its own;
    // a light shutter that could not be opened again is opened first by the
    // next exposure that is no background.
    int GpibMeasure(int setflg, LightSpectrum& spectrum);
    // Shows the error message in the platform's message box.
    void GpibErrorBox(std::int32_t status, const std::string& caller, int step);

private:
    void errorBox(std::int32_t status, int step);
    // What an exposure has switched away from rest, as far as is known (the
    // light shutter is followed across exposures, lightNotAtRest_).
    struct Switched {
        bool eye = false;
        bool lamp = false;
    };
    void restAfterFailure(const Switched& s);

    GpibBus& bus_;
    const Edition& ed_;
    const bool& ready_;
    PlatformError platformError_;
    std::string address_;
    Buffer GpibBuffer{};
    bool quiet_ = false;         // no error boxes while the shutters are put back after a failure
    // The light shutter was closed, or a command to it failed: the next
    // exposure that is no background opens it first.
    bool lightNotAtRest_ = false;
};

} // namespace mira::gpib
