// Detector read-outs turned into 1 nm light spectra with the default calibrations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "editions/Edition.h"
#include "instrument/Readout.h"

using namespace mira;

namespace {

const std::array<int, 6> kCalib380 = editionFor(Language::English, 380).defaultLineCalibration;
const std::array<int, 6> kCalib440 = editionFor(Language::English, 440).defaultLineCalibration;

// The edition of the wavelength model that starts at `startWave`.
const Edition& model(int startWave) { return editionFor(Language::English, startWave); }

// Each pixel takes two consecutive int16 entries in Values: the low byte at 2p and the high byte
// at 2p + 1. For example, 4095 is stored as 0xFF and 0x0F.
void setPixel(h8::ReadoutBlock& b, int p, int low, int high) {
    b.Values[2 * p] = static_cast<std::int16_t>(low);
    b.Values[2 * p + 1] = static_cast<std::int16_t>(high);
}

// `count` filled blocks whose detector pixel p reads value(p, block).
h8::ReadoutBlocks blocksOf(const std::function<int(int, int)>& value, int count) {
    h8::ReadoutBlocks blocks;
    h8::ResetReadoutBlocks(blocks);
    for (int k = 0; k < count; ++k) {
        for (int p = 0; p < kDetectorPixels; ++p) {
            const int v = value(p, k);
            // The reading is split into bytes, so pixel 300 stores low 44 and high 1 (256 + 44).
            // The 12-bit readings used here fit in these two bytes.
            setPixel(blocks[k], p, v & 0xFF, v >> 8);
        }
        // Only blocks marked Filled are meant to enter the average that LinesToWaves takes.
        blocks[k].Filled = true;
    }
    return blocks;
}

// -1 is not a value the conversions in these tests produce. A bin still at -1 therefore shows that
// nothing was written, which the failure test checks bin by bin.
LightSpectrum sentinel() {
    LightSpectrum s;
    s.fill(-1.0);
    return s;
}

} // namespace

TEST(LinesToWaves, DefaultScalesRunThroughTheLampLines) {
    struct Case {
        int startWave;
        std::array<int, 6> calib;
        int lines;
        std::array<double, 6> lineWaves;
        double first, last;
        // Below the second line the wavelength is position x slope + intercept,
        // to the last bit (the point-slope form rounds differently here).
        int below;
        double belowWave;
    };
    const Case cases[] = {
        {380, kCalib380, 6, {404.656, 435.833, 546.074, 696.543, 738.393, 763.511}, 374.278, 784.578, 8,
         380.67369230769231},
        {440, kCalib440, 5, {546.074, 696.543, 738.393, 763.511, 811.531, 0}, 435.033, 845.145, 53,
         477.67900000000003},
    };
    for (const Case& c : cases) {
        PixelWaves w;
        // PixelWavelengths fills one wavelength per detector pixel from the calibration positions
        // and the model. It returns false when it cannot.
        ASSERT_TRUE(PixelWavelengths(c.calib, model(c.startWave), w)) << c.startWave;
        EXPECT_NEAR(w[0], c.first, 5e-4) << c.startWave;
        EXPECT_NEAR(w[511], c.last, 5e-4) << c.startWave;
        // This is exact equality, not EXPECT_NEAR, because the slope-and-intercept arithmetic must
        // be reproduced bit for bit, as the struct's comment explains.
        EXPECT_EQ(w[c.below], c.belowWave) << c.startWave;
        // Only the first `lines` positions are checked, so the 440 model's unused sixth position
        // (0) is never treated as a lamp line.
        for (int i = 0; i < c.lines; ++i) EXPECT_NEAR(w[c.calib[i]], c.lineWaves[i], 1e-9) << c.startWave << " line " << i;
        // Each step between neighbouring pixels lies between 0.7 and 0.9 nm, so the wavelengths
        // rise strictly with the pixel number. The 380 case gives (784.578 - 374.278) / 511, which
        // is about 0.803 nm.
        for (int q = 1; q < kDetectorPixels; ++q) {
            ASSERT_GT(w[q] - w[q - 1], 0.7) << q;
            ASSERT_LT(w[q] - w[q - 1], 0.9) << q;
        }
    }
}

TEST(LinesToWaves, LongestWavelengthComesFirstAndEveryBinGetsOneOrTwoPixels) {
    struct Case {
        int startWave;
        std::array<int, 6> calib;
        double firstBin, lastBin; // pixel numbers averaged into bins 0 and 408
    };
    // Bin 0 averages high readout positions and the last bin averages the lowest ones. The readout
    // therefore runs opposite to the bins. For the 440 model, the last bin's 1.5 is the mean of
    // positions 1 and 2.
    const Case cases[] = {{380, kCalib380, 509, 1}, {440, kCalib440, 510, 1.5}};
    for (const Case& c : cases) {
        // Each pixel reads its own number, so a bin holds the mean pixel number it received.
        auto blocks = blocksOf([](int p, int) { return p; }, 1);
        LightSpectrum s = sentinel();
        ASSERT_EQ(LinesToWaves(blocks, s, c.calib, model(c.startWave)), MeasureOk);
        EXPECT_EQ(s[0], c.firstBin) << c.startWave;
        EXPECT_EQ(s[kLightPoints - 1], c.lastBin) << c.startWave;
        for (int o = 0; o < kLightPoints; ++o) {
            // One pixel gives a whole number, two neighbours a half.
            ASSERT_EQ(std::fmod(s[o] * 2, 1.0), 0.0) << c.startWave << " bin " << o;
            if (o > 0) {
                // The bins fall strictly, so no two neighbouring bins receive the same set of
                // pixels.
                ASSERT_LT(s[o], s[o - 1]) << c.startWave << " bin " << o;
            }
        }
    }
}

TEST(LinesToWaves, AveragesFilledBlocksAndFlagsSaturation) {
    struct Case {
        const char* name;
        std::function<h8::ReadoutBlocks()> make;
        int status;
        double value; // every bin
    };
    const Case cases[] = {
        {"every pixel 4095", [] { return blocksOf([](int, int) { return 4095; }, 1); }, MeasureSaturated, 4095},
        {"every pixel 4094", [] { return blocksOf([](int, int) { return 4094; }, 1); }, MeasureOk, 4094},
        {"4095 and 4094 average to 4094",
         [] { return blocksOf([](int, int k) { return 4095 - k; }, 2); }, MeasureOk, 4094},
        {"integer mean of 100 and 101", [] { return blocksOf([](int, int k) { return 100 + k; }, 2); }, MeasureOk,
         100},
        {"sixteen blocks", [] { return blocksOf([](int, int k) { return 1000 + 2 * k; }, 16); }, MeasureOk, 1015},
        {"a block not filled does not count",
         [] {
             auto b = blocksOf([](int, int) { return 100; }, 1);
             // Block 1 holds 4095 everywhere but keeps Filled false. The result of 100 shows that
             // the block is left out of the average.
             for (int p = 0; p < kDetectorPixels; ++p) setPixel(b[1], p, 0xFF, 0x0F);
             return b;
         },
         MeasureOk, 100},
        {"only the low four bits of the high byte count",
         [] {
             auto b = blocksOf([](int, int) { return 0; }, 1);
             // With a high byte of 0x1F, only 0x0F is kept, so the reading becomes 4095 and
             // saturates.
             for (int p = 0; p < kDetectorPixels; ++p) setPixel(b[0], p, 0xFF, 0x1F);
             return b;
         },
         MeasureSaturated, 4095},
    };
    for (const Case& c : cases) {
        auto blocks = c.make();
        LightSpectrum s = sentinel();
        EXPECT_EQ(LinesToWaves(blocks, s, kCalib380, model(380)), c.status) << c.name;
        for (double v : s) ASSERT_EQ(v, c.value) << c.name;
        // The blocks are erased whatever the status was, including on saturation, so a later
        // conversion starts from empty blocks.
        for (const auto& b : blocks) {
            ASSERT_FALSE(b.Filled) << c.name << ": blocks are erased after a conversion";
            for (auto v : b.Values) ASSERT_EQ(v, 0) << c.name;
        }
    }
}

TEST(LinesToWaves, UnusableReadoutOrCalibrationFailsWithoutWriting) {
    // `with` copies a calibration and replaces one position. Each case breaks the default in one
    // or two places: positions that coincide, fall outside pixels 0 to 511, or sit at both ends.
    auto with = [](std::array<int, 6> c, int index, int value) {
        c[index] = value;
        return c;
    };
    struct Case {
        const char* name;
        int filledBlocks;
        std::array<int, 6> calib;
        int startWave;
    };
    const Case cases[] = {
        {"no filled block", 0, kCalib380, 380},
        {"first two lines on one position", 1, with(kCalib380, 1, 38), 380},
        {"equal neighbours in the middle", 1, with(kCalib380, 3, 214), 380},
        {"last two lines on one position", 1, with(kCalib380, 5, 454), 380},
        {"lines at both ends of the pixel range", 1, with(with(kCalib380, 0, 0), 5, 511), 380},
        {"a range bound beyond the last pixel", 1, with(kCalib380, 2, 600), 380},
        {"a range bound below the first pixel", 1, with(kCalib380, 1, -3), 380},
        {"first line outside the pixels", 1, with(kCalib380, 0, -40), 380},
        {"sixth line outside the pixels", 1, with(kCalib380, 5, 512), 380},
        {"440 model: equal neighbours", 1, with(kCalib440, 2, 325), 440},
        {"440 model: fifth line outside the pixels", 1, with(kCalib440, 4, 700), 440},
        {"440 model: lines at both ends", 1, with(with(kCalib440, 0, 0), 5, 511), 440},
    };
    for (const Case& c : cases) {
        // A filledBlocks of 0 leaves every block unfilled, which is the "no filled block" case.
        auto blocks = blocksOf([](int p, int) { return p; }, c.filledBlocks);
        LightSpectrum s = sentinel();
        EXPECT_EQ(LinesToWaves(blocks, s, c.calib, model(c.startWave)), kConversionFailed) << c.name;
        // On failure the spectrum must keep every sentinel value, so the converter writes nothing.
        for (double v : s) ASSERT_EQ(v, -1.0) << c.name;
    }
}

TEST(LinesToWaves, SixthPositionIsNotReadByThe440Model) {
    auto calib = kCalib440;
    ASSERT_EQ(calib[5], 0);
    auto a = blocksOf([](int p, int) { return p; }, 1);
    auto b = a;
    LightSpectrum sa = sentinel(), sb = sentinel();
    ASSERT_EQ(LinesToWaves(a, sa, calib, model(440)), MeasureOk);
    // Moving the sixth position to an arbitrary pixel still gives an identical spectrum, because
    // the 440 model reads only five lines.
    calib[5] = 300;
    ASSERT_EQ(LinesToWaves(b, sb, calib, model(440)), MeasureOk);
    EXPECT_EQ(sa, sb);
}
