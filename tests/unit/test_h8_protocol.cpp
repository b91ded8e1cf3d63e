// The controller's wire protocol without a port: frames, timer words, shutter
// bytes, the receive ring and the reply decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/H8Protocol.h"

using namespace mira::h8;

namespace {

// Returns the characters of text as raw bytes, for building replies.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Concatenates byte vectors, to join markers, bodies and terminators.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One call is one receive event. The ring judges terminators at the end of each event, so
// splitting a reply across feeds changes the outcome.
void feed(RxRing& ring, const std::vector<std::uint8_t>& event) { ring.receive(event.data(), event.size()); }

} // namespace

TEST(H8Frame, HexTextBecomesFourBytesPaddedWithZeros) {
    struct Case {
        const char* text;
        Frame frame;
    };
    // Each pair of hex digits makes one byte in order, and lower case is accepted ("87ff"). Bytes
    // the text does not reach become zero, overwriting the 9s the frame starts with.
    const Case cases[] = {
        {"E1", {0xE1, 0, 0, 0}},          {"A50A", {0xA5, 0x0A, 0, 0}},
        {"96392900", {0x96, 0x39, 0x29, 0x00}}, {"87ff", {0x87, 0xFF, 0, 0}},
        {"C30101", {0xC3, 0x01, 0x01, 0}},
    };
    for (const Case& c : cases) {
        Frame f{9, 9, 9, 9};
        EXPECT_EQ(BuildFrame(c.text, f), kSent) << c.text;
        EXPECT_EQ(f, c.frame) << c.text;
    }
}

TEST(H8Frame, BadTextIsRefusedAndLeavesTheFrame) {
    // Refused texts: empty, an odd number of digits, more than eight digits, a non-hex character,
    // and an embedded space.
    for (const char* text : {"", "E", "A50", "9639290", "963929001", "0123456789", "G1", "A5 0"}) {
        Frame f{1, 2, 3, 4};
        EXPECT_EQ(BuildFrame(text, f), kBadText) << '"' << text << '"';
        // A refused text leaves all four bytes as they were, even where a prefix of the text would
        // parse.
        EXPECT_EQ(f, (Frame{1, 2, 3, 4})) << text;
    }
}

TEST(H8Commands, SamplingTimeWordsAndFrames) {
    struct Case {
        int ms;
        const char* words;
        Frame frame;
    };
    // The six hex digits of the timer words become the three bytes after command byte 0x96. 13435
    // is the last time whose final byte is 00, and 13436 is the first with 01.
    const Case cases[] = {
        {1, "000300", {0x96, 0x00, 0x03, 0x00}},
        {30, "009100", {0x96, 0x00, 0x91, 0x00}},
        {100, "01E600", {0x96, 0x01, 0xE6, 0x00}},
        {380, "073C00", {0x96, 0x07, 0x3C, 0x00}},
        {3000, "392900", {0x96, 0x39, 0x29, 0x00}},
        {13435, "FFFF00", {0x96, 0xFF, 0xFF, 0x00}},
        {13436, "800101", {0x96, 0x80, 0x01, 0x01}},
        {20000, "BE8B01", {0x96, 0xBE, 0x8B, 0x01}},
        {26871, "800002", {0x96, 0x80, 0x00, 0x02}},
        {32767, "9C1602", {0x96, 0x9C, 0x16, 0x02}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SampleTimeToTimerWords(c.ms), c.words) << c.ms;
        Frame f{};
        ASSERT_EQ(BuildFrame(SamplingCommand(SampleTimeToTimerWords(c.ms)), f), kSent) << c.ms;
        EXPECT_EQ(f, c.frame) << c.ms;
    }
    // Times of zero or less, and of 32768 and above, have no timer words and come back as the text
    // "-1".
    for (int ms : {0, -1, -30000, 32768, 100000}) EXPECT_EQ(SampleTimeToTimerWords(ms), "-1") << ms;
}

TEST(H8Commands, MeasurementAndOtherFrames) {
    struct Case {
        std::string text;
        Frame frame;
    };
    // Counts are sent as a byte value, so 16 becomes 0x10; DataReqCommand puts its count in the
    // third byte, after a zero.
    const Case cases[] = {
        {VersionCommand(), {0xE1, 0, 0, 0}},
        {MeasStartCommand(1, 1), {0xC3, 0x01, 0x01, 0}},
        {DataReqCommand(1), {0xB4, 0x00, 0x01, 0}},
        {MeasStartCommand(16, 1), {0xC3, 0x10, 0x01, 0}},
        {DataReqCommand(16), {0xB4, 0x00, 0x10, 0}},
        {MeasStartCommand(1, 0), {0xC3, 0x01, 0x00, 0}},
        {HiScanCommand(true), {0x87, 0xFF, 0, 0}},
        {HiScanCommand(false), {0x87, 0x00, 0, 0}},
        {QuitCommand(), {0x69, 0, 0, 0}},
        {ShutterCommand(10), {0xA5, 0x0A, 0, 0}},
    };
    for (const Case& c : cases) {
        Frame f{};
        ASSERT_EQ(BuildFrame(c.text, f), kSent) << c.text;
        EXPECT_EQ(f, c.frame) << c.text;
    }
}

TEST(H8Commands, ShutterBytesOfInitialisationSampleAndBackground) {
    // (light switch change, eyepiece switch change) as the commands set them, and the byte after each.
    enum Op { LightOn, LightOff, EyeOn, EyeOff };
    struct Step {
        Op op;
        int byte;
    };
    // Each step changes one switch and the byte is checked after it, so the byte depends on the
    // current state of both switches, not on the last change alone. EyeOff gives 0x0A with the
    // light off and 0x09 with it on.
    const std::vector<Step> sequence = {
        {LightOff, 0x02}, {EyeOff, 0x0A},                                  // initialisation: resting state
        {EyeOn, 0x02},    {EyeOff, 0x0A},                                  // reference or sample
        {LightOn, 0x09},  {EyeOn, 0x01},  {EyeOff, 0x09}, {LightOff, 0x0A}, // background
    };
    ShutterState s;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        switch (sequence[i].op) {
        case LightOn: s.setLight(true); break;
        case LightOff: s.setLight(false); break;
        case EyeOn: s.setEye(true); break;
        case EyeOff: s.setEye(false); break;
        }
        EXPECT_EQ(s.byte(), sequence[i].byte) << "step " << i;
        // The expected command is "A50" plus one hex digit, which holds because every byte in this
        // sequence is below 16.
        EXPECT_EQ(ShutterCommand(s.byte()), "A50" + std::string(1, "0123456789ABCDEF"[sequence[i].byte]));
    }
}

TEST(H8Decode, TextReplies) {
    struct Case {
        std::vector<std::uint8_t> body; // the bytes before the terminator
        const char* text;
    };
    // Bytes decode as two upper-case hex digits each. After CHAR the bytes are taken as text until
    // DATA switches back to hex, so "CHARABCDATA" then 0x01 gives "ABC01". An empty body decodes
    // to empty text.
    const Case cases[] = {
        {bytes("CHAREND"), "END"},
        {bytes("CHARQUIT"), "QUIT"},
        {{0x41, 0x42}, "4142"},
        {bytes("DATA") + std::vector<std::uint8_t>{0x12, 0x0A}, "120A"},
        {{}, ""},
        {bytes("CHARABCDATA") + std::vector<std::uint8_t>{0x01}, "ABC01"},
        // A marker too close to the end is not one.
        {{0x07, 'D', 'A', 'T'}, "07444154"},
        // Bytes before a marker stay hexadecimal.
        {std::vector<std::uint8_t>{0xFE} + bytes("CHARH8 V1.0"), "FEH8 V1.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeText(c.body.data(), static_cast<int>(c.body.size())), c.text);
        // The same body through the ring and a text wait.
        RxRing ring;
        ReadoutBlocks blocks{};
        // The same body is fed with REQEND appended, as a whole reply. A recognised reply resets
        // the write index to 0 and the code to kNothing.
        feed(ring, c.body + bytes("REQEND"));
        const auto r = ring.check(WaitMode::Text, blocks);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->kind, ReplyKind::Text);
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(ring.writePos(), 0);
        EXPECT_EQ(ring.replyCode(), kNothing);
    }
}

TEST(H8Ring, TerminatorCountsOnlyAtTheEndOfAReceiveEvent) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint8_t>> events;
        int code;
    };
    // The ring looks only at the six bytes just written when an event ends. "REQE" at the end is
    // no terminator, but "ND" in a later event completes REQEND across events. Fewer than six
    // bytes written gives kShort, and an event without a terminator at its end leaves the previous
    // code in place.
    const Case cases[] = {
        {"first four bytes of the terminator", {bytes("CHARENDREQE")}, kNothing},
        {"split terminator", {bytes("CHARENDREQE"), bytes("ND")}, kGotReqEnd},
        {"refusal", {bytes("REQERR")}, kGotReqErr},
        {"read-out end", {bytes("DATA1234DATEND")}, kGotDatEnd},
        {"short event", {bytes("REQ")}, kShort},
        {"one byte after the terminator", {bytes("CHARENDREQEND?")}, kNothing},
        {"stale code kept", {bytes("REQEND"), bytes("xyzuvw")}, kGotReqEnd},
    };
    for (const Case& c : cases) {
        RxRing ring;
        for (const auto& e : c.events) feed(ring, e);
        EXPECT_EQ(ring.replyCode(), c.code) << c.name;
    }
}

TEST(H8Ring, WaitsIgnoreTheOtherKindOfTerminator) {
    ReadoutBlocks blocks{};
    {
        RxRing ring;
        // DATEND answers only a readout wait. A text wait leaves it pending, and the readout check
        // on the same ring then completes.
        feed(ring, bytes("DATADATEND"));
        EXPECT_FALSE(ring.check(WaitMode::Text, blocks)) << "a text wait ignores DATEND";
        const auto r = ring.check(WaitMode::Readout, blocks);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind, ReplyKind::ReadoutComplete);
    }
    // A readout wait ignores REQEND and REQERR as well as a short event, returning nothing for
    // each.
    for (const char* reply : {"CHARENDREQEND", "REQERR", "RE"}) {
        RxRing ring;
        feed(ring, bytes(reply));
        EXPECT_FALSE(ring.check(WaitMode::Readout, blocks)) << reply;
    }
    {
        RxRing ring;
        // REQERR seen by a text wait is an Error reply with the text "ERROR" whatever the body
        // held, and the ring is reset.
        feed(ring, bytes("CHARXREQERR"));
        const auto r = ring.check(WaitMode::Text, blocks);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind, ReplyKind::Error);
        EXPECT_EQ(r->text, "ERROR");
        EXPECT_EQ(ring.writePos(), 0);
    }
    {
        // A short event seen by a text wait clears its code.
        RxRing ring;
        feed(ring, bytes("AB"));
        EXPECT_FALSE(ring.check(WaitMode::Text, blocks));
        EXPECT_EQ(ring.replyCode(), kNothing);
    }
    {
        // The other port events are ignored by both waits.
        RxRing ring;
        // Code 3 is stored as the reply code as it is, while 1009 becomes kPortError.
        ring.portEvent(3);
        EXPECT_EQ(ring.replyCode(), 3);
        ring.portEvent(1009);
        EXPECT_EQ(ring.replyCode(), kPortError);
        EXPECT_FALSE(ring.check(WaitMode::Text, blocks));
        EXPECT_FALSE(ring.check(WaitMode::Readout, blocks));
        // timeOut reports a TimeOut reply and clears the stored code.
        const Reply t = ring.timeOut();
        EXPECT_EQ(t.kind, ReplyKind::TimeOut);
        EXPECT_EQ(ring.replyCode(), kNothing);
    }
}

TEST(H8Ring, WriteIndexWrapsAfterTheLastByte) {
    RxRing ring;
    // kSize - 3 filler bytes leave room for only "REQ" before the wrap, so "END" lands at indexes
    // 0..2.
    std::vector<std::uint8_t> filler(RxRing::kSize - 3, 'x');
    feed(ring, filler);
    EXPECT_EQ(ring.writePos(), RxRing::kSize - 3);
    feed(ring, bytes("REQEND"));
    // The terminator straddles the wrap: three bytes behind the write index, not recognised.
    EXPECT_EQ(ring.writePos(), 3);
    EXPECT_EQ(ring.replyCode(), kShort);
    ReadoutBlocks blocks{};
    EXPECT_FALSE(ring.check(WaitMode::Text, blocks));
    // A whole reply after the wrap is recognised; everything from the start of
    // the ring decodes, the wrapped tail of the lost terminator as hexadecimal.
    feed(ring, bytes("CHAROKREQEND"));
    const auto r = ring.check(WaitMode::Text, blocks);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, ReplyKind::Text);
    // Decoding runs from index 0, where 'E', 'N' and 'D' come before any CHAR marker and print as
    // 45, 4E and 44; CHAR then turns "OK" into text.
    EXPECT_EQ(r->text, "454E44OK");
}

TEST(H8Decode, ReadoutFillsBlocksInArrivalOrder) {
    struct Case {
        int dataBytes;
        ReplyKind kind;
        int filledBlocks;
    };
    // There are sixteen blocks of 1024 bytes, and a block counts as filled only when complete, so
    // 2047 bytes fill one block and report Partial. Zero data bytes is Complete, and anything
    // beyond 16 * 1024 is dropped and reported as Overflow.
    const Case cases[] = {
        {0, ReplyKind::ReadoutComplete, 0},
        {1024, ReplyKind::ReadoutComplete, 1},
        {2048, ReplyKind::ReadoutComplete, 2},
        {2047, ReplyKind::ReadoutPartial, 1},
        {5, ReplyKind::ReadoutPartial, 0},
        {16 * 1024, ReplyKind::ReadoutComplete, 16},
        {16 * 1024 + 1, ReplyKind::ReadoutOverflow, 16},
        {17 * 1024, ReplyKind::ReadoutOverflow, 16},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> reply = bytes("DATA");
        // Values cycle through 0..250, so no stored byte equals 255, the value ResetReadoutBlocks
        // leaves in unreached entries.
        for (int i = 0; i < c.dataBytes; ++i) reply.push_back(static_cast<std::uint8_t>(i % 251));
        reply = reply + bytes("DATEND");
        ReadoutBlocks blocks;
        ResetReadoutBlocks(blocks);
        RxRing ring;
        feed(ring, reply);
        const auto r = ring.check(WaitMode::Readout, blocks);
        ASSERT_TRUE(r) << c.dataBytes;
        EXPECT_EQ(r->kind, c.kind) << c.dataBytes;
        int filled = 0;
        for (const auto& b : blocks) filled += b.Filled ? 1 : 0;
        EXPECT_EQ(filled, c.filledBlocks) << c.dataBytes;
        // Every stored byte sits at its arrival index; unreached entries keep 255.
        for (int i = 0; i < 16 * 1024; ++i) {
            const int expected = i < c.dataBytes ? i % 251 : 255;
            ASSERT_EQ(blocks[i / 1024].Values[i % 1024], expected) << c.dataBytes << " byte " << i;
        }
        EXPECT_EQ(ring.writePos(), 0);
    }
}
