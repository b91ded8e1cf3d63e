#pragma once
// The wire protocol of the H8 controller, apart from any port: command frames,
// the controller's command texts, the shutter byte, the receive ring with its
// reply codes and the decoders of text replies and detector read-outs.
// Everything here is plain data and functions; the link (frmComH8Ctrl) owns
// the port, the timer and the waiting.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mira::h8 {

using Frame = std::array<std::uint8_t, 4>;

// SendCommand's statuses.
constexpr int kSent = 0;
constexpr int kPortNotOpen = 1;
constexpr int kBadText = 2;
constexpr int kWaitRunning = 3; // another command still waits for its reply

// Turns a command written as hexadecimal text (2, 4, 6 or 8 digits, either
// case) into its 4-byte frame padded with zero bytes. Returns kSent, or
// kBadText for an odd, empty, too long or non-hexadecimal text.
int BuildFrame(std::string_view hex, Frame& frame);

// One byte as two upper-case hexadecimal digits ("0A").
std::string Hex2(int byte);

// The timer count and prescaler code for a sampling time in ms: "hhll0k",
// or "-1" when no code fits (t outside 1..32767).
std::string SampleTimeToTimerWords(int t);

// The shutter switches the A5 command byte is built from.
struct ShutterState {
    std::array<std::int16_t, 4> s{}; // 0 light switch, 1 its inverse, 2 unused, 3 inverse eyepiece switch
    void setLight(bool sw) {
        s[0] = sw ? -1 : 0;
        s[1] = static_cast<std::int16_t>(~s[0]);
    }
    void setEye(bool sw) { s[3] = static_cast<std::int16_t>(~(sw ? -1 : 0)); }
    int byte() const;
};

// Command texts.
std::string VersionCommand();                               // E1
std::string SamplingCommand(const std::string& timerWords); // 96 hhll0k
std::string HiScanCommand(bool on);                         // 87 FF / 87 00
std::string ShutterCommand(int shutterByte);                // A5 0b
std::string MeasStartCommand(int averageCount, int startParam); // C3 nn pp
std::string DataReqCommand(int averageCount);               // B4 00 nn
std::string QuitCommand();                                  // 69

// Reply terminators and markers.
constexpr std::string_view kReqEnd = "REQEND";
constexpr std::string_view kReqErr = "REQERR";
constexpr std::string_view kDatEnd = "DATEND";

// One detector read-out: 512 pixels, low byte first.
constexpr int kBlockBytes = 1024;
constexpr int kMaxBlocks = 16;
struct ReadoutBlock {
    std::array<std::int16_t, kBlockBytes> Values{};
    bool Filled = false;
};
using ReadoutBlocks = std::array<ReadoutBlock, kMaxBlocks>;

// Every value 255, no block filled: the state before a read-out request.
void ResetReadoutBlocks(ReadoutBlocks& blocks);
// Every value 0, no block filled: the state after a conversion.
void EraseReadoutBlocks(ReadoutBlocks& blocks);

// The decoded text of a text reply (the bytes before its terminator):
// bytes before any marker and after "DATA" as hexadecimal, after "CHAR" as characters.
std::string DecodeText(const std::uint8_t* bytes, int count);

enum class ReadoutEnd {
    Complete, // every started block is full ("TREND")
    Partial,  // the read-out ended inside a block ("LDATA")
    Overflow, // more data than 16 blocks hold; the excess was dropped
};
// Stores the bytes of a read-out reply (4 leading bytes, then the data,
// without the terminator) into the blocks.
ReadoutEnd DecodeReadout(const std::uint8_t* bytes, int count, ReadoutBlocks& blocks);

// Reply codes of the last receive event.
constexpr int kNothing = 0;
constexpr int kShort = 2;
constexpr int kGotReqEnd = 666;
constexpr int kGotReqErr = 3822;
constexpr int kGotDatEnd = 3429;
constexpr int kPortError = -1;

enum class WaitMode { Text = 0, Readout = 2 };

enum class ReplyKind {
    Text,            // a REQEND reply; text holds its decoded text
    Error,           // a REQERR reply to a text wait; text is "ERROR"
    ReadoutComplete, // "TREND"
    ReadoutPartial,  // "LDATA"
    ReadoutOverflow, // more data than the blocks hold
    TimeOut,         // "Time Out"
    PortClosed,      // "PORT close": the port was not open, or closed during the wait
    Interrupted,     // the wait was broken off (the program is quitting)
};

struct Reply {
    ReplyKind kind = ReplyKind::TimeOut;
    std::string text;
    bool isText(std::string_view t) const { return kind == ReplyKind::Text && text == t; }
};

// The receive ring with its reply code: one receive event appends its bytes
// and looks at the last six; a wait checks the code once per pass.
class RxRing {
public:
    static constexpr int kSize = 18001;

    // One receive event: append the bytes, then classify the six before the write index.
    void receive(const std::uint8_t* bytes, std::size_t count);
    // Any other event of the port (1, 3..7 as they are, anything else -1).
    void portEvent(int eventNumber);
    // One pass of a wait: the reply when it ends the wait, else nothing.
    std::optional<Reply> check(WaitMode mode, ReadoutBlocks& blocks);
    // The wait ran out of time: the ring is emptied.
    Reply timeOut();
    // Empties the ring and clears the reply code.
    void reset();

    int replyCode() const { return code_; }
    int writePos() const { return write_; }
    int readPos() const { return read_; }

private:
    bool endsWith(std::string_view terminator) const;

    std::array<std::uint8_t, kSize> buf_{};
    int write_ = 0;
    int read_ = 0;
    int code_ = kNothing;
};

} // namespace mira::h8
