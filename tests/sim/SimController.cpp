/*
 * Simulates the serial controller on the master side of a pseudo-terminal. start opens the
 * terminal and launches run on its own thread. run reads bytes, cuts them into 4-byte frames, logs
 * each frame in frames_ and passes it to handle. handle first takes any fault that failNext queued
 * for the frame's command byte, then answers by command: it sets the sample time or shutter byte,
 * exposes into exposure_, or reads it out as noisy 12-bit counts. Test-side setters and the frame
 * log share mutex_, and the controller fields are touched only by the simulator thread. stop wakes
 * the thread through a pipe, joins it and then closes every descriptor.
 */
#include "sim/SimController.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <complex>

#include "editions/Edition.h"

namespace mira::sim {

namespace optics {

// Interpolates linearly between known lamp lines, which sit at the edition's default
// line-calibration positions. Models from 390 upward use the five-line set. q reverses the pixel
// index because the detector delivers long wavelengths first. seg stops at n-2, so positions past
// the last line extrapolate along the final segment.
double PixelWavelength(int model, int pixel) {
    // Where the lamp lines fall on the detector, counted from its short-wave end.
    static const double lines380[6] = {404.656, 435.833, 546.074, 696.543, 738.393, 763.511};
    static const double lines440[5] = {546.074, 696.543, 738.393, 763.511, 811.531};
    const bool m440 = model >= 390;
    const auto& at = editionFor(Language::English, m440 ? 440 : 380).defaultLineCalibration;
    const double* waves = m440 ? lines440 : lines380;
    const int n = m440 ? 5 : 6;
    const double q = 511 - pixel;
    int seg = 0;
    while (seg < n - 2 && q > at[seg + 1]) ++seg;
    const double slope = (waves[seg + 1] - waves[seg]) / (at[seg + 1] - at[seg]);
    return waves[seg] + (q - at[seg]) * slope;
}

} // namespace optics

namespace {

std::vector<std::uint8_t> text(std::string_view s) { return {s.begin(), s.end()}; }

// Bytes 1 and 2 form a big-endian count n, and the low two bits of byte 3 choose the divisor. For
// example, n 9999 with bits 00 gives 10000·2050/10000 = 2050 ms.
int sampleTimeOf(const Frame& f) {
    static const int multipliers[4] = {10000, 5000, 2500, 1250};
    const int n = f[1] * 256 + f[2];
    const int m = multipliers[f[3] & 3];
    return static_cast<int>((static_cast<long long>(n) + 1) * 2050 / m);
}

} // namespace

// The product stays below the 64-bit limit, so the +1 keeps the xorshift state nonzero even for
// seed 0. A zero state would make noise return one value forever.
SimController::SimController(SimOptions options) : opt_(std::move(options)), rng_(opt_.seed * 2654435761ull + 1) {}

SimController::~SimController() { stop(); }

// Returns true at once while the thread already runs. The slave end is set raw at 57600 baud so
// the program sees a plain byte line. The master is non-blocking so reply's write loop can wait on
// EAGAIN. If pipe fails, the terminal descriptors stay open until stop closes them.
bool SimController::start() {
    if (thread_.joinable()) return true;
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return false;
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B57600);
    cfsetospeed(&t, B57600);
    tcsetattr(slave_, TCSANOW, &t);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (pipe(wake_) != 0) return false;
    slavePath_ = name;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// stopping_ is set before the wake byte so that run, pause and reply all see it. Descriptors are
// closed only after the join, so the thread never uses a closed one. A second call finds every
// descriptor at -1 and does nothing.
void SimController::stop() {
    if (thread_.joinable()) {
        stopping_ = true;
        const char c = 'q';
        (void)!write(wake_[1], &c, 1);
        thread_.join();
    }
    for (int* fd : {&master_, &slave_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

// The `after` Answer entries go in ahead of the faults. For example, failNext(0xC3,
// Fault::Saturate, 1, 2) answers two exposures as usual and saturates the third.
void SimController::failNext(std::uint8_t command, Fault fault, int times, int after) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < after; ++i) faults_[command].push_back(Fault::Answer);
    for (int i = 0; i < times; ++i) faults_[command].push_back(fault);
}

void SimController::setStage(Stage stage) {
    std::lock_guard lock(mutex_);
    stage_ = stage;
}

void SimController::setFilmThickness(double nm) {
    std::lock_guard lock(mutex_);
    filmThickness_ = nm;
}

std::vector<Frame> SimController::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

void SimController::clearFrames() {
    std::lock_guard lock(mutex_);
    frames_.clear();
}

// Filters the copy returned by frames(), so the lock is held only for that copy.
std::vector<int> SimController::shutterBytes() const {
    std::vector<int> out;
    for (const Frame& f : frames())
        if (f[0] == 0xA5) out.push_back(f[1]);
    return out;
}

bool SimController::takeFault(std::uint8_t command, Fault& fault) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(command);
    if (it == faults_.end() || it->second.empty()) return false;
    fault = it->second.front();
    it->second.pop_front();
    return true;
}

// Sleeps in slices of at most 20 ms, so a stop is noticed within one slice. It returns false as
// soon as stopping_ is set, and true once the deadline passes.
bool SimController::pause(double seconds) {
    using clock = std::chrono::steady_clock;
    const clock::time_point until =
        clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    while (!stopping_) {
        const clock::time_point now = clock::now();
        if (now >= until) return true;
        const clock::duration slice = std::chrono::milliseconds(20);
        std::this_thread::sleep_for(std::min(clock::duration(until - now), slice));
    }
    return false;
}

double SimController::noise() {
    // xorshift64* and Box-Muller: reproducible for a seed.
    auto next = [this] {
        rng_ ^= rng_ >> 12;
        rng_ ^= rng_ << 25;
        rng_ ^= rng_ >> 27;
        // Scales the top 53 bits of the scrambled state into [0, 1).
        return ((rng_ * 2685821657736338717ull) >> 11) * (1.0 / 9007199254740992.0);
    };
    // u1 is floored at 1e-12 because log(0) is infinite.
    const double u1 = std::max(next(), 1e-12);
    const double u2 = next();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

// pending carries bytes across reads, so a frame split over two reads is put back together. A tail
// of fewer than 4 bytes waits for the next read.
void SimController::run() {
    std::vector<std::uint8_t> pending;
    while (!stopping_) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Any event on the wake pipe ends the thread, including bytes left unread.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) {
            // No reader on the far side yet: do not spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        std::uint8_t buf[512];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        bytesIn_ += n;
        pending.insert(pending.end(), buf, buf + n);
        // Frames are handled one at a time on this thread. A slow reply or a paced exposure
        // therefore delays the reading of later frames.
        while (pending.size() >= 4 && !stopping_) {
            Frame f;
            std::copy_n(pending.begin(), 4, f.begin());
            pending.erase(pending.begin(), pending.begin() + 4);
            {
                std::lock_guard lock(mutex_);
                frames_.push_back(f);
            }
            // The frame's own time on the line.
            if (opt_.bytesPerSecond > 0 && !pause(4.0 / opt_.bytesPerSecond)) return;
            handle(f);
        }
    }
}

// With a rate, bytes go out in pieces of rate/200 bytes (at least 1), each about 5 ms of line
// time. For example, at 5760 B/s a piece is 28 bytes, and a one-block read-out of 1034 bytes takes
// about 0.18 s. Without a rate, the whole buffer is a single piece. A partial write or EAGAIN is
// retried after waiting up to 20 ms for POLLOUT. Any other write error drops the rest of the
// reply.
void SimController::reply(const std::vector<std::uint8_t>& bytes) {
    using clock = std::chrono::steady_clock;
    const int rate = opt_.bytesPerSecond;
    const std::size_t chunk = rate > 0 ? std::max(1, rate / 200) : bytes.size();
    const auto start = clock::now();
    std::size_t sent = 0;
    while (sent < bytes.size() && !stopping_) {
        const std::size_t n = std::min(chunk, bytes.size() - sent);
        if (rate > 0) {
            // The last byte of this piece leaves the line when the rate allows it.
            const auto due = start + std::chrono::duration_cast<clock::duration>(
                                         std::chrono::duration<double>(double(sent + n) / rate));
            const auto now = clock::now();
            if (due > now && !pause(std::chrono::duration<double>(due - now).count())) return;
        }
        std::size_t done = 0;
        while (done < n && !stopping_) {
            const ssize_t w = write(master_, bytes.data() + sent + done, n - done);
            if (w > 0) {
                done += static_cast<std::size_t>(w);
                continue;
            }
            if (w < 0 && errno != EAGAIN && errno != EINTR) return;
            pollfd pfd{master_, POLLOUT, 0};
            poll(&pfd, 1, 20);
        }
        sent += done;
        bytesOut_ += static_cast<long long>(done);
    }
}

void SimController::replyText(const std::string& chars) {
    reply(text("CHAR" + chars + "REQEND"));
}

// Each byte has its high bit set (0x80 to 0xFF) and is drawn from the seeded noise, so the garbage
// repeats for a given seed.
std::vector<std::uint8_t> SimController::garbage(int n) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(0x80 + (static_cast<int>(std::fabs(noise()) * 997) & 0x7F)));
    return out;
}

// A count of 0 is treated as 1 for both the pause and exposureMs_. If stop interrupts a paced
// exposure, exposure_ keeps its previous contents.
void SimController::expose(int count, bool saturate) {
    const int t = sampleTimeMs_;
    if (opt_.realExposure && !pause(t * std::max(count, 1) / 1000.0)) return;
    exposureMs_ += static_cast<long long>(t) * std::max(count, 1);
    // Light reaches the detector only when bits 0 and 3 of the last shutter byte are both clear.
    // The initial 0x0A has bit 3 set, so exposures stay dark until an A5 frame clears it.
    const bool light = (shutterByte_ & 0x01) == 0 && (shutterByte_ & 0x08) == 0;
    bool reference = false;
    double thickness = 0;
    {
        std::lock_guard lock(mutex_);
        if (!light) {
            nextIsReference_ = true;
        } else if (stage_ == Stage::Reference || (stage_ == Stage::Auto && nextIsReference_)) {
            reference = true;
            nextIsReference_ = false;
        } else if (stage_ == Stage::Sample) {
            thickness = filmThickness_;
        } else {
            // Auto samples cycle through 450, 600, … 1500 nm, since autoSamples_ % 8 runs from 0
            // to 7.
            thickness = 450.0 + 150.0 * (autoSamples_++ % 8);
        }
    }
    for (int p = 0; p < 512; ++p) {
        double counts = optics::DarkCounts(p, t);
        if (light) {
            const double nm = optics::PixelWavelength(opt_.model, p);
            const double r = reference ? optics::GlassReflectance(nm) : optics::FilmReflectance(nm, thickness);
            counts += optics::LightCounts(nm, r, t) * (saturate ? 8.0 : 1.0);
        }
        exposure_[p] = counts;
    }
}

// Sends a 4-byte header carrying the block count, then all 512 pixels of every block as
// little-endian values. Noise is drawn anew for each block. A count of 0 sends only the header.
std::vector<std::uint8_t> SimController::readout(int blocks) {
    std::vector<std::uint8_t> out = {0x00, static_cast<std::uint8_t>(blocks), 0x00, 0x00};
    for (int k = 0; k < blocks; ++k) {
        for (int p = 0; p < 512; ++p) {
            const double mean = exposure_[p];
            int v = 4095; // the converter clips: a saturated pixel reads full scale every time
            if (mean < 4095) {
                // A quiet, cooled detector: the thickness evaluation's extremum scan
                // reads every wiggle of a flat valley as another valley.
                const double sigma = 0.3 + 0.03 * std::sqrt(std::max(0.0, mean - 180.0));
                v = std::clamp(static_cast<int>(std::lround(mean + sigma * noise())), 0, 4095);
            }
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return out;
}

// Silence, ReqErr and Garbage replace the answer entirely. GarbageBefore sends noise and then the
// normal answer. Saturate, CutLine and ShortReadout act only on their own commands and are ignored
// elsewhere, as is Answer. Any command byte not listed below gets REQERR.
void SimController::handle(const Frame& f) {
    Fault fault{};
    const bool faulty = takeFault(f[0], fault);
    if (faulty) {
        switch (fault) {
        case Fault::Silence: return;
        case Fault::ReqErr: reply(text("REQERR")); return;
        case Fault::Garbage: reply(garbage(37)); return;
        case Fault::GarbageBefore: reply(garbage(11)); break;
        default: break;
        }
    }
    switch (f[0]) {
    case 0xE1: replyText(opt_.version); break;
    case 0x96:
        sampleTimeMs_ = sampleTimeOf(f);
        reply(text("REQEND"));
        break;
    case 0x87: reply(text("REQEND")); break;
    case 0xA5:
        shutterByte_ = f[1];
        reply(text("REQEND"));
        break;
    case 0xC3:
        // The averaging count comes from byte 1. END is left out when stop arrives during a paced
        // exposure.
        expose(f[1], faulty && fault == Fault::Saturate);
        if (!stopping_) replyText("END");
        break;
    case 0xB4: {
        // The block count is byte 2, not byte 1.
        const int blocks = f[2];
        std::vector<std::uint8_t> data = readout(blocks);
        if (faulty && fault == Fault::CutLine) {
            // Keeps half the payload plus 100 bytes and sends no terminator. With one block this
            // sends 616 bytes.
            data.resize(4 + blocks * 512 + 100);
            reply(data);
            return;
        }
        // Cuts the read-out 300 bytes short of a whole number of blocks (at least one block) but
        // still appends DATEND.
        if (faulty && fault == Fault::ShortReadout) data.resize(4 + std::max(1, blocks) * 1024 - 300);
        data.insert(data.end(), {'D', 'A', 'T', 'E', 'N', 'D'});
        reply(data);
        break;
    }
    case 0x69: replyText("QUIT"); break;
    default: reply(text("REQERR")); break;
    }
}

} // namespace mira::sim
