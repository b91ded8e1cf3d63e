#include "instrument/GpibProtocol.h"

#include "editions/CommonTexts.h"
#include "editions/GpibTexts.h"
#include "textrules/NumberForms.h"

namespace mira::gpib {

namespace {

constexpr int kAddress = 15;
constexpr int kPaddedWidth = 12;
constexpr std::int16_t kDelimiterCode = 128;
constexpr std::int16_t kTransferLimit = 10;
constexpr std::int16_t kServiceRequestLimit = 5;
constexpr std::int16_t kMeasurementLimit = 20;
constexpr int kMeasurePollIdle = 66;
constexpr int kMeasurePollAlt = 70;
// The sampling the instrument is put to by the initialisation. It holds only
// until start-up sends the configured sampling time and averaging count.
constexpr int kInitialSampleTimeMs = 500;
constexpr int kInitialAverageCount = 1;

std::string padded(std::string text) {
    if (text.size() < kPaddedWidth) text.append(kPaddedWidth - text.size(), ' ');
    return text;
}

const char* statusText(const GpibTexts& t, std::int32_t status) {
    switch (status) {
    case 0: return t.controllerText;
    case 2: return t.formatError;
    case 53: return t.timeoutError;
    case 60: return t.deviceError;
    case 61: return t.overflowError;
    // The library's own code for a failed initialisation, also given when it cannot be loaded.
    case kLibraryUnavailable: return t.initError;
    case -1: return t.srqError;
    default: return t.unexpected;
    }
}

} // namespace

std::string Address() { return NumberText(kAddress); }

std::string IntegrationTimeCommand(int ms) { return "INTGTM " + std::to_string(ms); }
std::string IntegrationCountCommand(int n) { return "INTGCT " + std::to_string(n); }
std::string LampCommand(bool on) { return padded(on ? "PHILL 1,I" : "PHILL 0,I"); }
std::string LightShutterCommand(bool closed) { return padded(closed ? "LRKSHT 1" : "LRKSHT 0"); }
std::string EyeShutterCommand(bool on) { return on ? "EPSHT 1,I" : "EPSHT 0,I"; }
std::string ReadoutCommand() { return "MEASDT 0"; }

bool PollAccepted(std::int32_t polled, int expected) {
    return static_cast<std::int16_t>(polled & 0xFFFF) == expected;
}

bool MeasurementPollAccepted(std::int32_t polled) {
    return PollAccepted(polled, kMeasurePollIdle) || PollAccepted(polled, kMeasurePollAlt);
}

int ReadoutCount(const std::uint8_t* readout, int k) {
    // The factor is 255, not 256: the instrument's wavelength calibrations
    // were made with counts formed this way.
    return readout[2 * k] * 255 + readout[2 * k + 1];
}

int ConvertReadout(const std::uint8_t* readout, LightSpectrum& spectrum) {
    constexpr int kCounts = kReadoutBytes / 2;
    int status = 0;
    spectrum[0] = ReadoutCount(readout, 0);
    for (int k = 0; k < kCounts - 1; ++k) {
        // Pixel k lies at 0.8 k nm; the first whole nanometre after it takes
        // its value from pixel k and the next one.
        const double x = (8.0 * k) / 10.0;
        const int g = static_cast<int>(x);
        const int h = static_cast<int>((8.0 * k + 8.0) / 10.0);
        if (h == g) continue;
        const int s0 = ReadoutCount(readout, k);
        const int s1 = ReadoutCount(readout, k + 1);
        const double v = s0 - (h - x - 0.8) * static_cast<double>(s0 - s1);
        spectrum[static_cast<std::size_t>(h)] = v;
        if (v >= kDetectorSaturation) status = MeasureSaturated;
    }
    return status;
}

std::string ErrorBoxText(const Edition& ed, std::int32_t status, const std::string& caller, int step) {
    return std::string(statusText(gpibTexts(ed), status)) + " " + caller + "(" + NumberText(static_cast<long long>(status)) +
           "." + NumberText(step) + ")";
}

GpibModule::GpibModule(GpibBus& bus, const Edition& ed, const bool& controllerReady, PlatformError platformError)
    : bus_(bus), ed_(ed), ready_(controllerReady), platformError_(std::move(platformError)), address_(Address()) {}

void GpibModule::GpibErrorBox(std::int32_t status, const std::string& caller, int step) {
    if (platformError_) platformError_(ErrorBoxText(ed_, status, caller, step), commonTexts(ed_).errorTitle);
}

void GpibModule::errorBox(std::int32_t status, int step) {
    if (!quiet_) GpibErrorBox(status, gpibTexts(ed_).caller, step);
}

int GpibModule::GpibInit() {
    if (!ready_) return -1;
    const char* a = address_.c_str();
    std::int32_t s = bus_.init(0, 0, 0);
    if (s != 0) {
        errorBox(s, StepInit);
        return 3;
    }
    struct BusStep {
        int step;
        int result;
        std::function<std::int32_t()> call;
    };
    const BusStep steps[] = {
        {StepTalkDelimiter, 1, [&] { return bus_.delm("t", kDelimiterCode); }},
        {StepListenDelimiter, 1, [&] { return bus_.delm("l", kDelimiterCode); }},
        {StepTimeLimit, 1, [&] { return bus_.tmout(kTransferLimit); }},
        {StepInterfaceClear, 1,
         [&] {
             // The first clear may meet a bus left in any state; only the second counts.
             bus_.cli();
             return bus_.cli();
         }},
        {StepRemoteEnable, 1, [&] { return bus_.ren(); }},
        {StepDeviceClear, 2, [&] { return bus_.clr(a); }},
        {StepFirstServiceRequest, 2, [&] { return bus_.wsrq(kServiceRequestLimit); }},
    };
    for (const BusStep& st : steps) {
        s = st.call();
        if (s != 0) {
            errorBox(s, st.step);
            return st.result;
        }
    }
    std::int32_t polled = 0;
    bus_.rds(a, polled);
    if (GpibSetIntegration(kInitialSampleTimeMs, kInitialAverageCount) != 0) return 2;
    if (GpibPHILL(true) != 0) return 2;
    if (GpibLghtSht(/*closed=*/false) != 0) return 2;
    if (GpibEyeSht(false) != 0) return 2;
    return 0;
}

int GpibModule::GpibSetIntegration(int time, int count) {
    if (!ready_) return -1;
    const std::int32_t s = bus_.wrt(address_.c_str(), IntegrationTimeCommand(time).c_str());
    if (s != 0) return s;
    return bus_.wrt(address_.c_str(), IntegrationCountCommand(count).c_str());
}

int GpibModule::GpibPHILL(bool on) {
    if (!ready_) return -1;
    const char* a = address_.c_str();
    std::int32_t s = bus_.wrt(a, LampCommand(on).c_str());
    if (s != 0) {
        errorBox(s, StepLampWrite);
        return 1;
    }
    s = bus_.wsrq(kServiceRequestLimit);
    if (s != 0) {
        errorBox(s, StepLampServiceRequest);
        return 1;
    }
    std::int32_t polled = 0;
    s = bus_.rds(a, polled);
    if (s != 0) {
        errorBox(s, StepLampPoll);
        return 1;
    }
    if (!PollAccepted(polled, kPollDeviceDone)) {
        errorBox(0, StepLampPollByte);
        return 2;
    }
    return 0;
}

int GpibModule::GpibLghtSht(bool closed) {
    if (!ready_) return -1;
    const std::int32_t s = bus_.wrt(address_.c_str(), LightShutterCommand(closed).c_str());
    if (s != 0) {
        lightNotAtRest_ = true; // whether it moved is not known
        errorBox(s, StepLightShutterWrite);
        return 1;
    }
    lightNotAtRest_ = closed;
    return 0;
}

int GpibModule::GpibEyeSht(bool on) {
    if (!ready_) return -1;
    const char* a = address_.c_str();
    std::int32_t s = bus_.wrt(a, EyeShutterCommand(on).c_str());
    if (s == 0) s = bus_.wsrq(kServiceRequestLimit);
    if (s != 0) {
        errorBox(s, StepEyeShutter);
        return 1;
    }
    std::int32_t polled = 0;
    if (bus_.rds(a, polled) != 0) return 1;
    if (!PollAccepted(polled, kPollDeviceDone)) return 2;
    return 0;
}

void GpibModule::restAfterFailure(const Switched& s) {
    // The operator has reported the failure that broke the exposure off; the
    // way back to rest adds no messages of its own. Each command is tried
    // whatever became of the one before: a light shutter left closed would
    // make the next reference a dark one.
    quiet_ = true;
    if (s.eye) GpibEyeSht(false);
    if (s.lamp) GpibPHILL(true);
    if (lightNotAtRest_) GpibLghtSht(/*closed=*/false);
    quiet_ = false;
}

int GpibModule::GpibMeasure(int setflg, LightSpectrum& spectrum) {
    if (!ready_) return -1;
    const char* a = address_.c_str();
    const bool background = setflg == 0;
    int status = MeasureOk;
    Switched switched;
    auto failed = [&] {
        restAfterFailure(switched);
        return -1;
    };
    if (background) {
        if (GpibLghtSht(/*closed=*/true) != 0) return failed();
    } else if (lightNotAtRest_) {
        // Only a background switches the light shutter: open it before this exposure.
        if (GpibLghtSht(/*closed=*/false) != 0) return failed();
    }
    switched.lamp = true;
    if (GpibPHILL(false) != 0) return failed();
    switched.eye = true;
    if (GpibEyeSht(true) != 0) return failed();
    if (bus_.trg(a) != 0) return failed();
    const std::int32_t s = bus_.wsrq(kMeasurementLimit);
    if (s != 0) {
        // The data are read all the same, so the device ends its cycle.
        errorBox(s, StepMeasureServiceRequest);
        status = -1;
    } else {
        std::int32_t polled = 0;
        bus_.rds(a, polled);
        if (!MeasurementPollAccepted(polled)) {
            errorBox(0, StepMeasurePollByte);
            return failed();
        }
    }
    if (bus_.wrt(a, ReadoutCommand().c_str()) != 0) return failed();
    if (bus_.tfrin(a, kReadoutBytes, GpibBuffer.data()) != 0) return failed();
    if (GpibEyeSht(false) != 0) return failed();
    switched.eye = false;
    if (GpibPHILL(true) != 0) return failed();
    switched.lamp = false;
    if (background && GpibLghtSht(/*closed=*/false) != 0) return failed();
    const int converted = ConvertReadout(GpibBuffer.data(), spectrum);
    // An exposure whose service request never came stays a failure, even
    // when its data reached saturation: a warning would pass it as measured.
    if (status == MeasureOk) status = converted;
    return status;
}

} // namespace mira::gpib
