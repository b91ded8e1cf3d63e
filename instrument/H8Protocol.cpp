/*
 * Builds the 4-byte frames and command texts sent to the H8 controller, and turns its serial bytes
 * back into replies. RxRing::receive appends each incoming chunk and classifies it by the six
 * bytes ending at the write index. RxRing::check then acts on that code during a wait: it decodes
 * a text reply, or fills the read-out blocks, and empties the ring. Because every reply ends in
 * reset, the next reply always starts at index 0.
 */
#include "instrument/H8Protocol.h"

#include <algorithm>

namespace mira::h8 {

namespace {

// The -1 for a non-hexadecimal character is what lets BuildFrame reject the whole text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr char kDigits[] = "0123456789ABCDEF";

// Compares only text.size() bytes, so the caller must make sure that many bytes exist at `bytes`.
bool matches(const std::uint8_t* bytes, std::string_view text) {
    return std::equal(text.begin(), text.end(), bytes,
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

} // namespace

int BuildFrame(std::string_view hex, Frame& frame) {
    const std::size_t len = hex.size();
    // Each byte takes two digits, so "A5" gives one byte and ten digits would give five, which is
    // more than the frame holds.
    if (len % 2 != 0 || len / 2 < 1 || len / 2 > frame.size()) return kBadText;
    // Built in a copy so that `frame` is left unchanged on failure; the bytes not given stay zero.
    Frame built{};
    for (std::size_t k = 0; k < len / 2; ++k) {
        const int hi = hexDigit(hex[2 * k]);
        const int lo = hexDigit(hex[2 * k + 1]);
        if (hi < 0 || lo < 0) return kBadText;
        built[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    frame = built;
    return kSent;
}

std::string Hex2(int byte) {
    // Only the low byte counts: 300 (0x12C) gives "2C".
    const int b = byte & 0xFF;
    return {kDigits[b >> 4], kDigits[b & 15]};
}

std::string SampleTimeToTimerWords(int t) {
    if (t < 1 || t > 32767) return "-1";
    static const std::int64_t multipliers[4] = {10000, 5000, 2500, 1250};
    // The first prescaler whose count fits in 16 bits wins. For t = 30: 30 × 10000 / 2050 = 146,
    // minus 1 is 145 = 0x91, giving "009100".
    for (int k = 0; k < 4; ++k) {
        const std::int64_t n = (static_cast<std::int64_t>(t) * multipliers[k]) / 2050 - 1;
        if (n > 0 && n < 65536) return Hex2(static_cast<int>(n >> 8)) + Hex2(static_cast<int>(n)) + "0" + kDigits[k];
    }
    return "-1";
}

// Bit i is set for each nonzero switch. setLight(true) with setEye(false) sets bits 0 and 3,
// giving 9, so the command is "A509".
int ShutterState::byte() const {
    int b = 0;
    for (int i = 0; i < 4; ++i)
        if (s[i] != 0) b |= 1 << i;
    return b;
}

std::string VersionCommand() { return "E1"; }
std::string SamplingCommand(const std::string& timerWords) { return "96" + timerWords; }
std::string HiScanCommand(bool on) { return on ? "87FF" : "8700"; }
std::string ShutterCommand(int shutterByte) { return std::string("A50") + kDigits[shutterByte & 15]; }
std::string MeasStartCommand(int averageCount, int startParam) {
    return "C3" + Hex2(averageCount) + Hex2(startParam);
}
std::string DataReqCommand(int averageCount) { return "B400" + Hex2(averageCount); }
std::string QuitCommand() { return "69"; }

void ResetReadoutBlocks(ReadoutBlocks& blocks) {
    for (auto& b : blocks) {
        b.Values.fill(255);
        b.Filled = false;
    }
}

void EraseReadoutBlocks(ReadoutBlocks& blocks) {
    for (auto& b : blocks) {
        b.Values.fill(0);
        b.Filled = false;
    }
}

std::string DecodeText(const std::uint8_t* bytes, int count) {
    enum class Mode { BeforeMarker, Hex, Chars };
    Mode mode = Mode::BeforeMarker;
    int dataPos = 0;
    int charPos = 0;
    std::string out;
    for (int i = 0; i < count; ++i) {
        // A marker is looked for only where four bytes remain. Its own four bytes are never
        // written out, because output needs i beyond the marker's position plus 3.
        if (i + 3 <= count - 1) {
            if (matches(bytes + i, "DATA")) {
                mode = Mode::Hex;
                dataPos = i;
            }
            if (matches(bytes + i, "CHAR")) {
                mode = Mode::Chars;
                charPos = i;
            }
        }
        if (mode == Mode::BeforeMarker || (mode == Mode::Hex && i > dataPos + 3))
            out += Hex2(bytes[i]);
        else if (mode == Mode::Chars && i > charPos + 3)
            out += static_cast<char>(bytes[i]);
    }
    return out;
}

ReadoutEnd DecodeReadout(const std::uint8_t* bytes, int count, ReadoutBlocks& blocks) {
    int k = 0;
    int j = 0;
    bool overflow = false;
    // The four leading bytes are skipped. Overflow is found only when a byte is left after 16 full
    // blocks, so exactly 16 blocks of data counts as Complete.
    for (int i = 4; i < count; ++i) {
        if (k >= kMaxBlocks) {
            overflow = true;
            break;
        }
        blocks[k].Values[j] = bytes[i];
        if (++j == kBlockBytes) {
            blocks[k].Filled = true;
            j = 0;
            ++k;
        }
    }
    if (overflow) return ReadoutEnd::Overflow;
    // A partial block keeps the values written into it, but Filled stays false.
    return j == 0 ? ReadoutEnd::Complete : ReadoutEnd::Partial;
}

void RxRing::receive(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        buf_[write_] = bytes[i];
        if (++write_ >= kSize) write_ = 0;
    }
    // Fewer than six bytes since the last reset cannot hold a terminator.
    if (write_ - 6 < 0) {
        code_ = kShort;
        return;
    }
    // REQERR is tested first. When no terminator matches, code_ keeps its earlier value.
    if (endsWith(kReqErr))
        code_ = kGotReqErr;
    else if (endsWith(kReqEnd))
        code_ = kGotReqEnd;
    else if (endsWith(kDatEnd))
        code_ = kGotDatEnd;
}

void RxRing::portEvent(int eventNumber) {
    const bool known = eventNumber == 1 || (eventNumber >= 3 && eventNumber <= 7);
    code_ = known ? eventNumber : kPortError;
}

bool RxRing::endsWith(std::string_view terminator) const {
    return write_ >= 6 && matches(buf_.data() + write_ - 6, terminator);
}

std::optional<Reply> RxRing::check(WaitMode mode, ReadoutBlocks& blocks) {
    if (mode == WaitMode::Text) {
        // kShort only means that more bytes are needed, so a text wait goes on.
        if (code_ == kShort) code_ = kNothing;
        if (code_ == kGotReqErr) {
            reset();
            return Reply{ReplyKind::Error, "ERROR"};
        }
        if (code_ == kGotReqEnd) {
            // The six terminator bytes are left out of the decoded text.
            const int n = write_ - read_ - 6;
            std::string text = n > 0 ? DecodeText(buf_.data() + read_, n) : std::string();
            reset();
            return Reply{ReplyKind::Text, std::move(text)};
        }
        return std::nullopt;
    }
    // Only DATEND ends a read-out wait; any other code leaves it waiting.
    if (code_ == kGotDatEnd) {
        const int end = write_ - 6;
        const int n = end - read_;
        const ReadoutEnd e = n > 0 ? DecodeReadout(buf_.data() + read_, n, blocks) : ReadoutEnd::Complete;
        reset();
        switch (e) {
        case ReadoutEnd::Complete: return Reply{ReplyKind::ReadoutComplete, "TREND"};
        case ReadoutEnd::Partial: return Reply{ReplyKind::ReadoutPartial, "LDATA"};
        case ReadoutEnd::Overflow: return Reply{ReplyKind::ReadoutOverflow, "LDATA"};
        }
    }
    return std::nullopt;
}

Reply RxRing::timeOut() {
    // Whatever bytes have arrived so far are dropped with the ring.
    reset();
    return Reply{ReplyKind::TimeOut, "Time Out"};
}

void RxRing::reset() {
    write_ = 0;
    read_ = 0;
    code_ = kNothing;
}

} // namespace mira::h8
