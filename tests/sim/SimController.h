#pragma once
// A simulated H8 controller on a pseudo-terminal. It answers the program's
// 4-byte frames as the controller does, exposes a simulated detector (dark
// level, halogen lamp, a glass reference and thin-film samples) and plays
// scripted faults. It runs on its own thread so that the program under test
// can wait for it in its event loop.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/Optics.h"

namespace mira::sim {

using Frame = std::array<std::uint8_t, 4>;

enum class Fault {
    Silence,       // no reply at all
    ReqErr,        // "REQERR" instead of the reply
    Garbage,       // a burst of noise bytes instead of the reply, no terminator
    GarbageBefore, // a burst of noise bytes, then the proper reply
    CutLine,       // read-out: about half the data, then the line goes quiet
    ShortReadout,  // read-out: data that ends inside a block, then "DATEND"
    Saturate,      // exposure: so much light that the detector saturates
    Answer,        // answered as usual: lets a later frame of the command meet a fault
};

// What lies under the objective for an exposure with the light shutter open.
// Auto: the first exposure after a dark one is the reference, the later ones
// are samples with films of increasing thickness.
enum class Stage { Auto, Reference, Sample };

struct SimOptions {
    int model = 380;                 // detector calibration of the 380-780 or 440-840 nm model
    int bytesPerSecond = 0;          // line rate; 0 = as fast as the terminal goes, 5760 = 57600 baud 8N1
    bool realExposure = false;       // an exposure takes sampling time x averaging count
    std::string version = "H8-SIM Ver1.00";
    std::uint32_t seed = 1;
};

namespace optics {
// The wavelength of detector pixel p of the serial controller's detector (it
// delivers its longest wavelength first).
double PixelWavelength(int model, int pixel);
} // namespace optics

class SimController {
public:
    explicit SimController(SimOptions options = {});
    ~SimController();
    SimController(const SimController&) = delete;
    SimController& operator=(const SimController&) = delete;

    // Creates the pseudo-terminal and starts answering. False when no terminal could be made.
    bool start();
    void stop();
    // The device the program opens.
    const std::string& slavePath() const { return slavePath_; }

    // The next `times` frames with this command byte meet the fault; with
    // `after`, only once that many more frames of it have been answered as
    // usual (counted after the faults already waiting for it).
    void failNext(std::uint8_t command, Fault fault, int times = 1, int after = 0);
    void setStage(Stage stage);
    void setFilmThickness(double nm); // the sample under Stage::Sample

    // Every frame received, in order.
    std::vector<Frame> frames() const;
    void clearFrames();
    // The shutter byte of every A5 frame received, in order.
    std::vector<int> shutterBytes() const;

    // Bytes each way, and the time spent exposing (ms), since start.
    long long bytesReceived() const { return bytesIn_; }
    long long bytesSent() const { return bytesOut_; }
    long long exposureMs() const { return exposureMs_; }

private:
    void run();
    void handle(const Frame& f);
    bool takeFault(std::uint8_t command, Fault& fault);
    void reply(const std::vector<std::uint8_t>& bytes);
    void replyText(const std::string& chars); // "CHAR" text "REQEND"
    void expose(int count, bool saturate);
    std::vector<std::uint8_t> readout(int blocks);
    std::vector<std::uint8_t> garbage(int n);
    bool pause(double seconds); // false when stopping
    double noise();

    SimOptions opt_;
    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    std::string slavePath_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<long long> bytesIn_{0}, bytesOut_{0}, exposureMs_{0};

    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    std::map<std::uint8_t, std::deque<Fault>> faults_;
    Stage stage_ = Stage::Auto;
    double filmThickness_ = 600;

    // Controller state (simulator thread only).
    int sampleTimeMs_ = 3000;
    int shutterByte_ = 0x0A;
    bool nextIsReference_ = true;
    int autoSamples_ = 0;
    std::array<double, 512> exposure_{}; // mean counts of the last exposure per detector pixel
    std::uint64_t rng_;
};

} // namespace mira::sim
