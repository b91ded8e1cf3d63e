#include "instrument/frmComH8Ctrl.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <chrono>
#include <climits>
#include <optional>
#include <thread>

#include "instrument/Readout.h"
#include "measure/InstrumentLink.h"

namespace mira {

namespace {

// What a wait's loop returns when the link itself woke it; anything else
// means the loop was ended from outside (the program is quitting).
constexpr int kWakeCode = 0x48380001;

constexpr int kTimeOut = -15;

// The sampling the controller is put to when the link opens. It holds only
// until start-up sends the configured sampling time and averaging count.
constexpr int kInitialSampleTimeMs = 30;
constexpr int kInitialAverageCount = 1;

// A wait that ended without any answer from the controller because the port
// closed or the program is quitting: never a success, whatever the command.
bool brokenOff(const h8::Reply& r) {
    return r.kind == h8::ReplyKind::PortClosed || r.kind == h8::ReplyKind::Interrupted;
}

// A failing step reports its own code, or -15 when its command timed out.
int stepFailure(int commandStatus, int stepCode) { return commandStatus == kTimeOut ? kTimeOut : stepCode; }

} // namespace

frmComH8Ctrl::frmComH8Ctrl() {
    TTmout.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a 40 s wait would give up after 38 s.
    TTmout.setTimerType(Qt::PreciseTimer);
    TTmout.setInterval(100);
    connect(&TTmout, &QTimer::timeout, this, [this] { TTmout_Timer(); });
    connect(&H8Comm, &QSerialPort::readyRead, this, [this] { H8Comm_OnComm(); });
    connect(&H8Comm, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::NoError) return;
        ring_.portEvent(h8::kPortError);
        // The device went away (a USB adapter pulled out): nothing more can
        // arrive, so a running wait ends now instead of at its time-out.
        if (e == QSerialPort::ResourceError && H8Comm.isOpen()) H8Comm.close();
        wake();
    });
}

frmComH8Ctrl::~frmComH8Ctrl() {
    TTmout.stop();
    if (H8Comm.isOpen()) H8Comm.close();
}

std::string frmComH8Ctrl::PortDevice(int port, const std::string& startDir) {
    if (port < 1) return {};
    const QDir dir(startDir.empty() ? QDir::currentPath() : QString::fromStdString(startDir));
    const QFileInfo link(dir.filePath(QStringLiteral("COM%1").arg(port)));
    if (link.isSymLink()) return link.symLinkTarget().toStdString();
    return "/dev/ttyS" + std::to_string(port - 1);
}

int frmComH8Ctrl::OpenPort(int port) {
    if (H8Comm.isOpen()) return 1;
    const std::string device = PortDevice(port, startDir_);
    if (device.empty()) return 1;
    H8Comm.setPortName(QString::fromStdString(device));
    const bool set = H8Comm.setBaudRate(57600) && H8Comm.setDataBits(QSerialPort::Data8) &&
                     H8Comm.setParity(QSerialPort::NoParity) && H8Comm.setStopBits(QSerialPort::OneStop) &&
                     H8Comm.setFlowControl(QSerialPort::NoFlowControl);
    if (!set || !H8Comm.open(QIODevice::ReadWrite)) return 1;
    return 0;
}

void frmComH8Ctrl::ClosePort() {
    if (H8Comm.isOpen()) H8Comm.close();
    wake();
}

int frmComH8Ctrl::SendCommand(const std::string& hex) {
    h8::Frame frame;
    if (h8::BuildFrame(hex, frame) != h8::kSent) return h8::kBadText;
    if (!H8Comm.isOpen()) return h8::kPortNotOpen;
    // A command sent now would take the reply the running wait is owed.
    if (loop_) return h8::kWaitRunning;
    if (H8Comm.write(reinterpret_cast<const char*>(frame.data()), frame.size()) != qint64(frame.size()))
        return h8::kPortNotOpen;
    H8Comm.flush();
    return h8::kSent;
}

void frmComH8Ctrl::H8Comm_OnComm() {
    const QByteArray data = H8Comm.readAll();
    if (!data.isEmpty()) ring_.receive(reinterpret_cast<const std::uint8_t*>(data.constData()), data.size());
    wake();
}

void frmComH8Ctrl::TTmout_Timer() {
    // Never before the full wait: should the timer fire early, it runs again for the rest.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        waitDeadline_ - std::chrono::steady_clock::now());
    if (left.count() > 0) {
        TTmout.start(static_cast<int>(std::min<long long>(left.count() + 1, INT_MAX)));
        return;
    }
    TimedOut = true;
    TTmout.stop();
    wake();
}

void frmComH8Ctrl::wake() {
    if (loop_) loop_->exit(kWakeCode);
}

h8::Reply frmComH8Ctrl::WaitReply(h8::WaitMode mode) {
    if (!H8Comm.isOpen()) return {h8::ReplyKind::PortClosed, "PORT close"};
    if (loop_) return {h8::ReplyKind::Interrupted, {}};
    TimedOut = false;
    waitDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyTimeoutMs_);
    TTmout.start(replyTimeoutMs_);
    QEventLoop loop;
    loop_ = &loop;
    std::optional<h8::Reply> result;
    while (!result) {
        if (!H8Comm.isOpen())
            result = h8::Reply{h8::ReplyKind::PortClosed, "PORT close"};
        else if (auto reply = ring_.check(mode, ReadoutBlocks))
            result = std::move(reply);
        else if (TimedOut)
            result = ring_.timeOut();
        else if (loop.exec() != kWakeCode)
            result = h8::Reply{h8::ReplyKind::Interrupted, {}};
    }
    loop_ = nullptr;
    TTmout.stop();
    return *result;
}

int frmComH8Ctrl::CommandAnswered(const std::string& hex) {
    if (SendCommand(hex) != h8::kSent) return -1;
    const h8::Reply r = WaitReply(h8::WaitMode::Text);
    if (r.kind == h8::ReplyKind::TimeOut) return kTimeOut;
    return brokenOff(r) ? -1 : 0;
}

int frmComH8Ctrl::H8_HiScan(bool mode) { return CommandAnswered(h8::HiScanCommand(mode)); }

// Every shutter frame carries both switches. The state changes before the
// frame is sent, so after a failure the next frame still carries it.
int frmComH8Ctrl::LghtSht(bool closed) {
    ShutterState.setLight(closed);
    return CommandAnswered(h8::ShutterCommand(ShutterState.byte()));
}

int frmComH8Ctrl::EyeSht(bool sw) {
    ShutterState.setEye(sw);
    return CommandAnswered(h8::ShutterCommand(ShutterState.byte()));
}

int frmComH8Ctrl::H8_Quit() {
    if (SendCommand(h8::QuitCommand()) != h8::kSent) return -1;
    const h8::Reply r = WaitReply(h8::WaitMode::Text);
    if (r.isText("QUIT")) return 0;
    if (r.kind == h8::ReplyKind::TimeOut) return kTimeOut;
    return -3;
}

int frmComH8Ctrl::H8_MeasStart() {
    if (SendCommand(h8::MeasStartCommand(AverageCountByte, StartParam)) != h8::kSent) return -1;
    const h8::Reply r = WaitReply(h8::WaitMode::Text);
    if (r.isText("END")) return 0;
    if (r.kind != h8::ReplyKind::TimeOut) return -4;
    // The controller may still be exposing: ask it to stop, twice if need be.
    if (H8_Quit() == 0) return kTimeOut;
    return H8_Quit() == 0 ? kTimeOut : -3;
}

int frmComH8Ctrl::H8_DataReq() {
    h8::ResetReadoutBlocks(ReadoutBlocks);
    if (SendCommand(h8::DataReqCommand(AverageCountByte)) != h8::kSent) return -1;
    const h8::Reply r = WaitReply(h8::WaitMode::Readout);
    return r.kind == h8::ReplyKind::ReadoutComplete ? 0 : -1;
}

int frmComH8Ctrl::SampleInit(int intrvl, int intgrl) {
    if (busy()) return kLinkBusy;
    // More than 16 read-out blocks have no place to go.
    if (intgrl < 1 || intgrl > h8::kMaxBlocks) return -1;
    const std::string words = h8::SampleTimeToTimerWords(intrvl);
    if (words == "-1") return -1;
    if (SendCommand(h8::SamplingCommand(words)) != h8::kSent) return -2;
    const h8::Reply r = WaitReply(h8::WaitMode::Text);
    if (r.kind == h8::ReplyKind::TimeOut) return kTimeOut;
    if (brokenOff(r)) return -2;
    AverageCountByte = intgrl;
    LastSampleTime = intrvl;
    return 0;
}

int frmComH8Ctrl::H8Init(int port, std::string& H8Ver) {
    if (busy()) return kLinkBusy;
    if (OpenPort(port) != 0) return -1;
    if (SendCommand(h8::VersionCommand()) != h8::kSent) return -2;
    const h8::Reply r = WaitReply(h8::WaitMode::Text);
    if (r.kind == h8::ReplyKind::TimeOut) {
        H8Ver.clear();
        return kTimeOut;
    }
    if (brokenOff(r)) return -2;
    H8Ver = r.text; // a refusal is kept as "ERROR"
    if (SampleInit(kInitialSampleTimeMs, kInitialAverageCount) != 0) return -4;
    if (H8_HiScan(true) != 0) return -5;
    if (LghtSht(/*closed=*/false) != 0) return -6;
    if (EyeSht(false) != 0) return -7;
    StartParam = 1;
    return 0;
}

void frmComH8Ctrl::settle(int settleTime) {
    if (settleTime <= LastSampleTime) return;
    const int ms = settleTime - LastSampleTime + 50;
    if (sleep_) {
        sleep_(ms);
        return;
    }
    // sleep_for waits at least its time, also across interruptions.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void frmComH8Ctrl::RestShutters(bool background) {
    // Each command's own failure is ignored; one that goes unanswered ends
    // the restoring, as the controller is not listening then.
    if (EyeSht(false) != 0) {
        // Every shutter frame carries both switches: the next exposure's
        // first one must open the light shutter again. Left set, a reference
        // (which never switches the light shutter itself) would be taken dark.
        if (background) ShutterState.setLight(false);
        return;
    }
    if (background) LghtSht(/*closed=*/false);
}

int frmComH8Ctrl::LinesToWaves(LightSpectrum& RDatas, const std::array<int, 6>& calib, const Edition& ed) {
    return mira::LinesToWaves(ReadoutBlocks, RDatas, calib, ed);
}

int frmComH8Ctrl::H8GetData(int setflg, LightSpectrum& RDatas, const std::array<int, 6>& calib, const Edition& ed,
                            int settleTime) {
    if (busy()) return kLinkBusy;
    MeasBusy = true;
    struct ClearBusy {
        bool& flag;
        ~ClearBusy() { flag = false; }
    } clearBusy{MeasBusy};
    const bool background = setflg == 0;
    // After a failed step the shutters go back to rest, so that the next
    // exposure starts from a known state: a background broken off with the
    // light shutter closed would make the next reference a dark one.
    auto failed = [&](int status) {
        try {
            RestShutters(background);
        } catch (...) {
        }
        return status;
    };
    try {
        int r = 0;
        if (background && (r = LghtSht(/*closed=*/true)) != 0) return failed(stepFailure(r, -1));
        if ((r = EyeSht(true)) != 0) return failed(stepFailure(r, -2));
        settle(settleTime);
        if ((r = H8_MeasStart()) != 0) return failed(stepFailure(r, -3));
        if ((r = H8_DataReq()) != 0) return failed(stepFailure(r, -4));
        if ((r = EyeSht(false)) != 0) return failed(stepFailure(r, -5));
        if (background && (r = LghtSht(/*closed=*/false)) != 0) return failed(stepFailure(r, -6));
        return LinesToWaves(RDatas, calib, ed);
    } catch (...) {
        return failed(kLinkUnexpected);
    }
}

} // namespace mira
