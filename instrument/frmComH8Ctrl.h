#pragma once
// The serial link to the H8 controller: owns the port and the reply timer,
// waits for replies in a nested event loop (the window stays responsive), and
// offers the controller commands and one complete measurement.
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "editions/Edition.h"
#include "instrument/H8Protocol.h"
#include "measure/DataModel.h"

class QEventLoop;

namespace mira {

class frmComH8Ctrl : public QObject {
public:
    static constexpr int kDefaultReplyTimeoutMs = 40000;

    frmComH8Ctrl();
    ~frmComH8Ctrl() override;

    // Where COM n is looked for (a link named COMn) and the waits' limits.
    void setStartDir(const std::string& dir) { startDir_ = dir; }
    void setReplyTimeout(int ms) { replyTimeoutMs_ = ms > 0 ? ms : kDefaultReplyTimeoutMs; }
    void setSleep(std::function<void(int)> sleep) { sleep_ = std::move(sleep); }

    // Opens the port and puts the controller into its resting state:
    // 0, or -1 (port), -2 (version not sent), -15 (time-out), -4 .. -7 (later steps).
    int H8Init(int port, std::string& H8Ver);
    // Sampling time (ms) and averaging count (1..16): 0, -1 (no timer words
    // or averaging outside 1..16), -2 (not sent), -15 (time-out).
    int SampleInit(int intrvl, int intgrl);
    // One measurement (setflg 0 background, other reference or sample).
    int H8GetData(int setflg, LightSpectrum& RDatas, const std::array<int, 6>& calib, const Edition& ed,
                  int settleTime);

    int H8_MeasStart();
    int H8_Quit();
    int H8_DataReq();
    int H8_HiScan(bool mode);
    // True closes the light shutter (a background is taken dark), false opens it.
    int LghtSht(bool closed);
    int EyeSht(bool sw);
    int LinesToWaves(LightSpectrum& RDatas, const std::array<int, 6>& calib, const Edition& ed);

    // Closes the port; a wait that runs ends as a failure.
    void ClosePort();
    // True while a measurement runs or a command waits for its reply.
    bool busy() const { return MeasBusy || loop_ != nullptr; }

    // Transport.
    int OpenPort(int port);
    int SendCommand(const std::string& hex);
    h8::Reply WaitReply(h8::WaitMode mode);

    // The device COM n stands for: the target of a link named COMn in
    // startDir, else /dev/ttyS<n-1>; empty when n is below 1.
    static std::string PortDevice(int port, const std::string& startDir);

private:
    void H8Comm_OnComm();
    void TTmout_Timer();
    void wake();
    // Sends a command that any reply but a time-out confirms: 0, -1 (not
    // sent, or the wait was broken off) or -15 (time-out).
    int CommandAnswered(const std::string& hex);
    void settle(int settleTime);
    // Eyepiece shutter, then (after a background) light shutter back to rest.
    void RestShutters(bool background);

    QSerialPort H8Comm;
    QTimer TTmout;
    h8::RxRing ring_;
    h8::ReadoutBlocks ReadoutBlocks{};
    bool TimedOut = false;
    std::chrono::steady_clock::time_point waitDeadline_{};
    bool MeasBusy = false;
    h8::ShutterState ShutterState;
    int AverageCountByte = 0;
    int StartParam = 0;
    int LastSampleTime = 0;

    QEventLoop* loop_ = nullptr; // the running wait's loop
    bool portClosedInWait_ = false;
    std::string startDir_;
    int replyTimeoutMs_ = kDefaultReplyTimeoutMs;
    std::function<void(int)> sleep_;
};

} // namespace mira
