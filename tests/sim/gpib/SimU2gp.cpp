// The simulated GPIB adapter library with the instrument at address 15.
//
// The instrument understands the program's device commands, raises a service
// request when a lamp or eyepiece-shutter command is done (poll byte 195) and
// when a triggered exposure is done (poll byte 66), and delivers its 512
// detector counts as 1024 bytes, high byte first, after "MEASDT 0". Pixel k
// sees the wavelength start - 4 + 0.8 k nm; the spectra are the serial
// simulator's: a dark level, the lamp, the reference glass and coated samples.
//
// Environment (read by the simulator only): SIMGP_MODEL 380 or 440,
// SIMGP_PACED set to anything but 0 makes an exposure last its sampling time
// times its averaging count.
#include "sim/gpib/SimU2gp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "sim/Optics.h"

namespace {

namespace optics = mira::sim::optics;

// An address matches only this exact string, leading blank included. Any other text counts as
// another device, and calls to it return kTimeout.
constexpr const char* kAddress = " 15";
constexpr int kPixels = 512;
constexpr int kReadoutBytes = 2 * kPixels;
constexpr int kFullScale = 4095;
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kFormatError = 2;
constexpr std::int32_t kTimeout = 53;
constexpr std::int32_t kDeviceError = 60;
constexpr std::int32_t kNoServiceRequest = -1;
constexpr int kPollDone = 195;
constexpr int kPollMeasured = 66;

// All simulator state lives in one process-wide object reached through state(). simgp_reset
// replaces it wholesale, which clears counts, scripts, log and scene together.
struct Instrument {
    // Adapter.
    bool adapterReady = false;
    // Device state.
    int sampleTimeMs = 3000;
    int averageCount = 1;
    bool lamp = true;          // PHILL: the eyepiece illuminator
    bool lightShutter = false; // LRKSHT: on keeps the light off the sample
    bool eyeShutter = false;   // EPSHT: on sends the light to the detector
    bool serviceRequest = false;
    // The value gp_rds reports. raise sets it, and polling leaves it unchanged.
    int statusByte = 0;
    bool dataRequested = false;
    std::array<double, kPixels> exposure{};
    // Once set, it stays set until a reset, so later read-outs reuse the last exposure.
    bool exposed = false;
    // Scene.
    int model = 380;
    // 0 auto, 1 reference, 2 sample, as expose reads it.
    int stage = 0;
    double film = 600;
    bool nextIsReference = true;
    int autoSamples = 0;
    // The number of coming exposures that saturate, counted down by expose.
    int saturate = 0;
    bool paced = false;
    // When non-empty, the next gp_tfrin delivers these bytes instead of a simulated read-out, then
    // empties it.
    std::vector<std::uint8_t> fixedReadout;
    // Scripts and log.
    std::map<std::string, long> calls; // of each function since the reset
    // Keys are absolute call numbers since the reset, and each entry fires once.
    std::map<std::string, std::map<long, std::int32_t>> failures; // call number -> status
    std::map<long, std::int32_t> polls;                           // gp_rds call number -> value
    std::vector<std::string> log;
    std::string logText;
    std::uint64_t rng = 0x9E3779B97F4A7C15ull;
};

Instrument fresh() {
    Instrument s;
    // Read at every reset. Any value from 390 upward selects 440, and anything else selects 380.
    if (const char* m = std::getenv("SIMGP_MODEL")) s.model = std::atoi(m) >= 390 ? 440 : 380;
    // An empty value or "0" leaves pacing off.
    if (const char* p = std::getenv("SIMGP_PACED")) s.paced = *p && std::strcmp(p, "0") != 0;
    return s;
}

Instrument& state() {
    static Instrument s = fresh();
    return s;
}

// A Gaussian deviate from a small generator of our own (reproducible runs).
double noise() {
    Instrument& s = state();
    auto uniform = [&s] {
        s.rng ^= s.rng << 13;
        s.rng ^= s.rng >> 7;
        s.rng ^= s.rng << 17;
        // The +0.5 keeps u1 strictly above zero, so the log below stays finite.
        return (static_cast<double>(s.rng >> 11) + 0.5) / 9007199254740992.0;
    };
    const double u1 = uniform();
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

void record(std::string entry) { state().log.push_back(std::move(entry)); }

std::string text(const char* s) { return s ? s : "(null)"; }

// Counts the call; true with the scripted status when this call is to fail.
bool scripted(const char* function, std::int32_t& status) {
    Instrument& s = state();
    // Call numbers start at 1 after a reset, and a scripted call still counts. Callers return the
    // scripted status before any bus check or state change.
    const long n = ++s.calls[function];
    auto& f = s.failures[function];
    const auto it = f.find(n);
    if (it == f.end()) return false;
    status = it->second;
    f.erase(it);
    return true;
}

bool toInstrument(const char* address) { return address && std::strcmp(address, kAddress) == 0; }

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// "1,I" / "0,I" and "1" / "0".
bool switchArgument(const std::string& arg, bool withSuffix, bool& on) {
    const std::string suffix = withSuffix ? ",I" : "";
    if (arg == "1" + suffix) on = true;
    else if (arg == "0" + suffix) on = false;
    else return false;
    return true;
}

bool numberArgument(const std::string& arg, int& value) {
    // At most six digits with no sign, so the value always fits an int. Zero passes here, and
    // callers reject it.
    if (arg.empty() || arg.size() > 6) return false;
    for (char c : arg)
        if (c < '0' || c > '9') return false;
    value = std::atoi(arg.c_str());
    return true;
}

void raise(int statusByte) {
    state().serviceRequest = true;
    state().statusByte = statusByte;
}

void expose() {
    Instrument& s = state();
    const int t = s.sampleTimeMs;
    const int n = std::max(1, s.averageCount);
    if (s.paced) std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(t) * n));
    // Light needs the light shutter off and the eyepiece shutter on. The fresh state has the
    // eyepiece shutter off, so exposures stay dark until "EPSHT 1,I".
    const bool light = !s.lightShutter && s.eyeShutter;
    bool reference = false;
    double thickness = 0;
    if (!light) {
        s.nextIsReference = true;
    } else if (s.stage == 1 || (s.stage == 0 && s.nextIsReference)) {
        reference = true;
        s.nextIsReference = false;
    } else if (s.stage == 2) {
        thickness = s.film;
    } else {
        thickness = 450.0 + 150.0 * (s.autoSamples++ % 8);
    }
    const bool saturate = s.saturate > 0;
    if (saturate) --s.saturate;
    for (int k = 0; k < kPixels; ++k) {
        double counts = optics::DarkCounts(k, t);
        if (light) {
            // For example, model 380 puts pixel 0 at 376 nm and pixel 511 at 784.8 nm.
            const double nm = s.model - 4 + 0.8 * k;
            const double r = reference ? optics::GlassReflectance(nm) : optics::FilmReflectance(nm, thickness);
            counts += optics::LightCounts(nm, r, t);
            // Far too much light: the middle of the spectrum runs into full scale.
            if (saturate) counts += 4.0 * kFullScale * optics::Lamp(nm);
            // The eyepiece illuminator left on strays into the detector.
            if (s.lamp) counts += 0.05 * optics::LightCounts(nm, 1.0, t);
        }
        s.exposure[k] = counts;
    }
    s.exposed = true;
}

// The read-out of the last exposure: 12-bit counts, high byte first.
[[maybe_unused]] void readout(std::uint8_t* out) {
    Instrument& s = state();
    // Averaging divides sigma by the square root of the count, so four averages halve it. Bytes go
    // high first, unlike the serial controller.
    const int n = std::max(1, s.averageCount);
    for (int k = 0; k < kPixels; ++k) {
        const double mean = s.exposure[k];
        int v = kFullScale;
        if (mean < kFullScale) {
            const double sigma = (0.3 + 0.03 * std::sqrt(std::max(0.0, mean - 180.0))) / std::sqrt(double(n));
            v = std::clamp(static_cast<int>(std::lround(mean + sigma * noise())), 0, kFullScale);
        }
        out[2 * k] = static_cast<std::uint8_t>(v >> 8);
        out[2 * k + 1] = static_cast<std::uint8_t>(v & 0xFF);
    }
}

// One device command; kFormatError when the instrument does not know it.
std::int32_t command(const std::string& written) {
    Instrument& s = state();
    const std::string c = trimmed(written);
    const std::size_t blank = c.find(' ');
    // The name is the text before the first blank. Since only trailing blanks are trimmed, extra
    // inner blanks make the argument fail to match.
    const std::string name = c.substr(0, blank);
    const std::string arg = blank == std::string::npos ? std::string() : c.substr(blank + 1);
    bool on = false;
    int value = 0;
    if (name == "INTGTM" && numberArgument(arg, value) && value > 0) {
        s.sampleTimeMs = value;
    } else if (name == "INTGCT" && numberArgument(arg, value) && value > 0) {
        s.averageCount = value;
    } else if (name == "PHILL" && switchArgument(arg, true, on)) {
        s.lamp = on;
        raise(kPollDone);
    } else if (name == "LRKSHT" && switchArgument(arg, false, on)) {
        s.lightShutter = on;
    } else if (name == "EPSHT" && switchArgument(arg, true, on)) {
        s.eyeShutter = on;
        raise(kPollDone);
    } else if (c == "MEASDT 0") {
        s.dataRequested = true;
    } else {
        return kFormatError;
    }
    return kOk;
}

// Calls before the adapter is initialised find no bus.
bool busReady() { return state().adapterReady; }

} // namespace

#define GP_EXPORT extern "C" SIMGP_EXPORT

// The arguments are only logged. A scripted failure leaves the adapter unready, so later bus calls
// return kDeviceError.
GP_EXPORT std::int32_t gp_init(std::int16_t a, std::int16_t b, std::int16_t c) {
    record("gp_init(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_init", s)) return s;
    state().adapterReady = true;
    return kOk;
}

// This call and the next three only log, honour scripts and report whether gp_init has succeeded.
// Their arguments change nothing.
GP_EXPORT std::int32_t gp_delm(const char* mode, std::int16_t code) {
    record("gp_delm(" + text(mode) + "," + std::to_string(code) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_delm", s)) return s;
    return busReady() ? kOk : kDeviceError;
}

GP_EXPORT std::int32_t gp_tmout(std::int16_t limit) {
    record("gp_tmout(" + std::to_string(limit) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_tmout", s)) return s;
    return busReady() ? kOk : kDeviceError;
}

GP_EXPORT std::int32_t gp_cli(void) {
    record("gp_cli()");
    std::int32_t s = kOk;
    if (scripted("gp_cli", s)) return s;
    return busReady() ? kOk : kDeviceError;
}

GP_EXPORT std::int32_t gp_ren(void) {
    record("gp_ren()");
    std::int32_t s = kOk;
    if (scripted("gp_ren", s)) return s;
    return busReady() ? kOk : kDeviceError;
}

GP_EXPORT std::int32_t gp_clr(const char* address) {
    record("gp_clr(" + text(address) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_clr", s)) return s;
    if (!busReady()) return kDeviceError;
    if (!toInstrument(address)) return kTimeout;
    // A cleared instrument reports that it is ready.
    Instrument& st = state();
    // Clearing cancels a pending MEASDT and leaves a service request pending with status 0.
    st.dataRequested = false;
    raise(0);
    return kOk;
}

GP_EXPORT std::int32_t gp_wrt(const char* address, const char* written) {
    record("gp_wrt(" + text(address) + "," + text(written) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_wrt", s)) return s;
    if (!busReady()) return kDeviceError;
    if (!toInstrument(address)) return kTimeout;
    return command(text(written));
}

// limit is ignored: the answer comes at once, with kNoServiceRequest when nothing is pending.
GP_EXPORT std::int32_t gp_wsrq(std::int16_t limit) {
    record("gp_wsrq(" + std::to_string(limit) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_wsrq", s)) return s;
    if (!busReady()) return kDeviceError;
    return state().serviceRequest ? kOk : kNoServiceRequest;
}

GP_EXPORT std::int32_t gp_rds(const char* address, std::int32_t* status) {
    record("gp_rds(" + text(address) + ")");
    Instrument& st = state();
    std::int32_t s = kOk;
    // A scripted failure returns before the request is taken back, so it stays pending for the
    // next poll.
    if (scripted("gp_rds", s)) return s;
    if (!busReady()) return kDeviceError;
    if (!toInstrument(address)) return kTimeout;
    // Polling takes the service request back.
    st.serviceRequest = false;
    std::int32_t value = st.statusByte;
    // The poll script is keyed by this call's own number, already counted by scripted.
    if (const auto it = st.polls.find(st.calls["gp_rds"]); it != st.polls.end()) {
        value = it->second;
        st.polls.erase(it);
    }
    if (status) *status = value;
    return kOk;
}

GP_EXPORT std::int32_t gp_trg(const char* address) {
    record("gp_trg(" + text(address) + ")");
    std::int32_t s = kOk;
    if (scripted("gp_trg", s)) return s;
    if (!busReady()) return kDeviceError;
    if (!toInstrument(address)) return kTimeout;
    // Exposes synchronously, sleeping first when paced, so the service request is already pending
    // when this returns.
    expose();
    raise(kPollMeasured);
    return kOk;
}

#ifndef SIMGP_WITHOUT_TFRIN
GP_EXPORT std::int32_t gp_tfrin(const char* address, std::int32_t count, std::uint8_t* buffer) {
    record("gp_tfrin(" + text(address) + "," + std::to_string(count) + ")");
    Instrument& st = state();
    std::int32_t s = kOk;
    if (scripted("gp_tfrin", s)) return s;
    if (!busReady()) return kDeviceError;
    // Each read-out needs its own MEASDT 0, because the request is consumed below even when count
    // is 0.
    if (!toInstrument(address) || !st.dataRequested) return kTimeout;
    if (!buffer || count < 0) return kFormatError;
    st.dataRequested = false;
    std::array<std::uint8_t, kReadoutBytes> bytes{};
    if (!st.fixedReadout.empty()) {
        std::copy(st.fixedReadout.begin(), st.fixedReadout.end(), bytes.begin());
        st.fixedReadout.clear();
    } else {
        // Without a trigger since the reset, the exposure is made on demand.
        if (!st.exposed) expose();
        readout(bytes.data());
    }
    // At most 1024 bytes are copied, and the rest of a larger buffer is left untouched.
    std::copy_n(bytes.begin(), std::min<int>(count, kReadoutBytes), buffer);
    return kOk;
}
#endif

// ---- control --------------------------------------------------------------

GP_EXPORT void simgp_reset(void) { state() = fresh(); }

GP_EXPORT void simgp_set_model(std::int32_t startWave) { state().model = startWave >= 390 ? 440 : 380; }

// nth counts from the calls made so far, and values below 1 count as 1. For example, after three
// gp_wrt calls, nth 2 fails the fifth. Setting the same call twice keeps the later status.
GP_EXPORT void simgp_fail(const char* function, std::int32_t nth, std::int32_t status) {
    Instrument& s = state();
    const std::string f = text(function);
    s.failures[f][s.calls[f] + std::max<std::int32_t>(nth, 1)] = status;
}

// Counted like simgp_fail, against gp_rds calls.
GP_EXPORT void simgp_script_poll(std::int32_t nth, std::int32_t value) {
    Instrument& s = state();
    s.polls[s.calls["gp_rds"] + std::max<std::int32_t>(nth, 1)] = value;
}

GP_EXPORT void simgp_set_stage(std::int32_t stage) { state().stage = std::clamp<std::int32_t>(stage, 0, 2); }

GP_EXPORT void simgp_set_film(double thicknessNm) { state().film = thicknessNm; }

GP_EXPORT void simgp_saturate_next(std::int32_t exposures) { state().saturate = std::max<std::int32_t>(0, exposures); }

GP_EXPORT void simgp_set_readout(const std::uint8_t* bytes, std::int32_t count) {
    // The data is truncated or zero-padded to 1024 bytes. Even a count of 0 leaves it non-empty,
    // which makes the next read-out all zeros.
    const int n = std::clamp<std::int32_t>(count, 0, kReadoutBytes);
    state().fixedReadout.assign(bytes, bytes + n);
    state().fixedReadout.resize(kReadoutBytes, 0);
}

// The pointer refers to logText, so the next simgp_log or a reset invalidates it.
GP_EXPORT const char* simgp_log(void) {
    Instrument& s = state();
    s.logText.clear();
    for (const std::string& e : s.log) s.logText += e + "\n";
    return s.logText.c_str();
}

// Clears only the entries. Call counts and scripts keep running.
GP_EXPORT void simgp_clear_log(void) { state().log.clear(); }

// Bit 0 is the lamp, bit 1 the light shutter and bit 2 the eyepiece shutter. The fresh state gives
// 1.
GP_EXPORT std::int32_t simgp_switches(void) {
    const Instrument& s = state();
    return (s.lamp ? 1 : 0) | (s.lightShutter ? 2 : 0) | (s.eyeShutter ? 4 : 0);
}
