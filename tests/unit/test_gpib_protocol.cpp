// The GPIB instrument's side without a library: the device commands byte for
// byte, the poll bytes, the read-out conversion and the error texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "instrument/GpibProtocol.h"

using namespace mira;
using namespace mira::gpib;

namespace {

using Readout = std::array<std::uint8_t, kReadoutBytes>;

// Stores count k as its high byte at 2k and its low byte at 2k + 1, the pair ReadoutCount reads
// back. Callers split a count with / 255 and % 255, which matches the 255 multiplier the
// conversion tests expect.
void setCount(Readout& r, int k, int high, int low) {
    r[2 * k] = static_cast<std::uint8_t>(high);
    r[2 * k + 1] = static_cast<std::uint8_t>(low);
}

} // namespace

// The strings are compared whole, so the address's leading space and the trailing spaces of the
// lamp and light-shutter commands are part of what is sent; trimming them fails here.
TEST(GpibCommands, ExactBytesWithTheirPadding) {
    EXPECT_EQ(Address(), " 15");
    EXPECT_EQ(IntegrationTimeCommand(3000), "INTGTM 3000");
    EXPECT_EQ(IntegrationTimeCommand(500), "INTGTM 500");
    EXPECT_EQ(IntegrationCountCommand(1), "INTGCT 1");
    EXPECT_EQ(IntegrationCountCommand(16), "INTGCT 16");
    EXPECT_EQ(LampCommand(true), "PHILL 1,I   ");
    EXPECT_EQ(LampCommand(false), "PHILL 0,I   ");
    EXPECT_EQ(LightShutterCommand(true), "LRKSHT 1    ");
    EXPECT_EQ(LightShutterCommand(false), "LRKSHT 0    ");
    EXPECT_EQ(EyeShutterCommand(true), "EPSHT 1,I");
    EXPECT_EQ(EyeShutterCommand(false), "EPSHT 0,I");
    EXPECT_EQ(ReadoutCommand(), "MEASDT 0");
}

// PollAccepted masks the status to its low 16 bits before comparing, so 0x10000 + 195 matches 195.
// The measurement poll accepts 66 and 70 but rejects 66 + 256, whose low 16 bits are 322, and it
// rejects -66.
TEST(GpibPoll, OnlyTheLowSixteenBitsCount) {
    EXPECT_TRUE(PollAccepted(195, kPollDeviceDone));
    EXPECT_TRUE(PollAccepted(0x10000 + 195, kPollDeviceDone));
    EXPECT_FALSE(PollAccepted(194, kPollDeviceDone));
    for (std::int32_t v : {66, 70, 0x70000 + 66})
        EXPECT_TRUE(MeasurementPollAccepted(v)) << v;
    for (std::int32_t v : {0, 64, 65, 67, 68, 195, -66, 66 + 256})
        EXPECT_FALSE(MeasurementPollAccepted(v)) << v;
}

// Worked: 15 * 255 + 255 = 4080, 1 * 255 + 0 = 255 and 0 * 255 + 255 = 255, so two different byte
// pairs give the same count.
TEST(GpibConversion, CountsAreHighByteTimesTwoFiftyFivePlusLowByte) {
    Readout r{};
    setCount(r, 0, 15, 255);
    setCount(r, 1, 1, 0);
    setCount(r, 2, 0, 255);
    EXPECT_EQ(ReadoutCount(r.data(), 0), 4080);
    EXPECT_EQ(ReadoutCount(r.data(), 1), 255);
    EXPECT_EQ(ReadoutCount(r.data(), 2), 255);
}

TEST(GpibConversion, ExamplesAndTheWholeSpectrumFilledOnce) {
    Readout r{};
    setCount(r, 0, 15, 255); // s(0) = 4080
    setCount(r, 1, 0, 100);  // s(1) = 100
    setCount(r, 2, 0, 200);  // s(2) = 200
    LightSpectrum s;
    // Prefilling with NaN lets the loop below catch any element that ConvertReadout fails to
    // write.
    s.fill(std::numeric_limits<double>::quiet_NaN());
    // The first value is taken as it is and never tested against saturation.
    EXPECT_EQ(ConvertReadout(r.data(), s), 0);
    EXPECT_EQ(s[0], 4080);
    // Traced: 1 - 0.8 - 0.8 = -0.6 and 100 - 200 = -100, so 100 - (-0.6)(-100) = 100 - 60 = 40.
    EXPECT_DOUBLE_EQ(s[1], 100 - (1 - 0.8 - 0.8) * (100 - 200)); // 40
    EXPECT_DOUBLE_EQ(s[1], 40);
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_FALSE(std::isnan(s[i])) << "index " << i << " not written";

    // The four factors -0.6, -0.4, -0.2 and 0 over a rising ramp of 5 counts per pixel.
    for (int k = 0; k < 512; ++k) setCount(r, k, (5 * k) / 255, (5 * k) % 255);
    // Pixel k holds 5k counts. The rows below give, for each output index, the pixel k and
    // position x it draws on, and the factor cycles every four outputs.
    ASSERT_EQ(ConvertReadout(r.data(), s), 0);
    EXPECT_DOUBLE_EQ(s[1], 5 + 0.6 * -5);   // k = 1, x = 0.8
    EXPECT_DOUBLE_EQ(s[2], 10 + 0.4 * -5);  // k = 2, x = 1.6
    EXPECT_DOUBLE_EQ(s[3], 15 + 0.2 * -5);  // k = 3, x = 2.4
    EXPECT_DOUBLE_EQ(s[4], 20);             // k = 4, x = 3.2
    EXPECT_DOUBLE_EQ(s[5], 30 + 0.6 * -5);  // k = 6, x = 4.8
    // With factor zero the output is the pixel's own count: 5 * 509 = 2545.
    EXPECT_DOUBLE_EQ(s[408], 2545);         // k = 509, x = 407.2
}

TEST(GpibConversion, SaturationFromFortyEightyOnAfterTheFirstValue) {
    struct Case {
        int count; // every pixel
        int status;
    };
    // 4080 in every pixel gives status 1 and 4079 gives 0, so 4080 is the first saturated count.
    // On a flat spectrum every interpolation difference is zero, so s[200] equals the count
    // unchanged.
    for (const Case c : {Case{4080, 1}, Case{4079, 0}, Case{0, 0}}) {
        Readout r{};
        for (int k = 0; k < 512; ++k) setCount(r, k, c.count / 255, c.count % 255);
        LightSpectrum s{};
        EXPECT_EQ(ConvertReadout(r.data(), s), c.status) << c.count;
        EXPECT_EQ(s[200], c.count);
    }
}

TEST(GpibErrorText, EveryStatusTextInBothLanguages) {
    struct Case {
        std::int32_t status;
        const char* en;
        const char* ja;
    };
    // Statuses 1 and -2 have no text of their own and get the unexpected-error message. The title
    // passed in follows every message.
    const Case cases[] = {
        {0, "Controller error", "ｺﾝﾄﾛｰﾗｴﾗｰ"},
        {2, "GP-IB communication format error", "GP-IB通信でﾌｫｰﾏｯﾄ･ｴﾗｰ発生しました。"},
        {53, "GP-IB communication timeout error", "GP-IB通信でﾀｲﾑｱｳﾄ･ｴﾗｰ発生しました。"},
        {60, "Communication device error", "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。"},
        {61, "GP-IB communication overflow error", "GP-IB通信でｵﾊﾞｰﾌﾛｰ･ｴﾗｰ発生しました。"},
        {96, "An error occurred while initializing GP-IB", "コントロールボックスの初期化でｴﾗｰ発生しました。"},
        {-1, "GP-IB communication SRQ error", "GP-IB通信でSRQｴﾗｰ発生しました。"},
        {1, "GP-IB unexpected error", "GP-IB通信で予期しないｴﾗｰ発生しました。"},
        {-2, "GP-IB unexpected error", "GP-IB通信で予期しないｴﾗｰ発生しました。"},
    };
    // The edition passed in chooses the message language.
    const Edition& en = editionFor(Language::English, 380);
    const Edition& ja = editionFor(Language::Japanese, 440);
    for (const Case& c : cases) {
        // Non-negative statuses print with a leading space and negatives with their minus sign,
        // followed by a period, a space and the code; 53 with 200 gives "( 53. 200)".
        const std::string number = c.status < 0 ? std::to_string(c.status) : " " + std::to_string(c.status);
        EXPECT_EQ(ErrorBoxText(en, c.status, "Controller error", 200), std::string(c.en) + " Controller error(" + number + ". 200)");
        EXPECT_EQ(ErrorBoxText(ja, c.status, "ｺﾝﾄﾛｰﾗｴﾗｰ", 107), std::string(c.ja) + " ｺﾝﾄﾛｰﾗｴﾗｰ(" + number + ". 107)");
    }
    EXPECT_EQ(ErrorBoxText(en, 53, "Controller error", 200), "GP-IB communication timeout error Controller error( 53. 200)");
    EXPECT_EQ(ErrorBoxText(en, -1, "Controller error", 107), "GP-IB communication SRQ error Controller error(-1. 107)");
}
