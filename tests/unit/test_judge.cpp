// Judgement of a slot against the standard, the judgement status bar's
// texts, and the chromaticity stock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "measure/Judge.h"
#include "measure/Program.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;

namespace {

// Three editions are used: English and Japanese over the 380 nm model, and English over the 440 nm
// model, which only the wavelength-search test needs.
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& ja380() { return editionFor(Language::Japanese, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

// A reflectance curve of the 380-780 nm model, flat at `level`.
struct Sample {
    // Index 0 of the spectrum is 380 nm, so at(550) reads refl[170]. The helpers below assume the
    // 380-780 nm model of en380() and ja380().
    ReflSpectrum refl{};
    ColorRecord color;
    // The default level of 5 lies inside every 4..6 condition below. Cases whose sample lambda is
    // empty therefore judge a flat curve at 5; for example, a 0..0 limit fails it.
    explicit Sample(double level = 5) { refl.fill(level); }
    double& at(int w) { return refl[size_t(w - 380)]; }
};

// Condition slot i gets its wavelength and a record stored as {use, max, min}, so the arguments'
// min/max order is swapped on the way in. Callers start at slot 1, which the reflectance heading
// requires.
void cond(StandardRecord& s, int i, int wave, double min, double max, bool use = true) {
    s.Wave[size_t(i)] = wave;
    s.Cond[size_t(i)] = {use, max, min};
}

// One row of the table-driven judge test. It names the panel to check, how to fill the standard,
// how to alter the default flat sample, and the verdict expected on that panel alone.
struct JudgeCase {
    const char* name;
    int panel;
    std::function<void(StandardRecord&)> standard;
    std::function<void(Sample&)> sample;
    JudgeVerdict expected;
};

const JudgeVerdict OK = JudgeVerdict::Ok;
const JudgeVerdict NG = JudgeVerdict::Ng;

// Two conditions 450 nm (2..4) and 650 nm (4..8): the band is 3..6 at 550 nm.
void twoConditions(StandardRecord& s) {
    // At 550 nm the lower limit is 2 + 100 x (4-2)/200 = 3 and the upper is 4 + 100 x (8-4)/200 =
    // 6. That gives the 3..6 band the cases probe with 2.99, 5.99 and 6.01.
    s.RefUse = true;
    cond(s, 1, 450, 2, 4);
    cond(s, 2, 650, 4, 8);
}
// The middle of that band at every wavelength (2.5 below 450, 6 above 650).
void insideBand(Sample& x) {
    // Outside 450-650 the wavelength is clamped to the nearer end, so the value is the band's mid
    // at that end: (2+4)/2 = 3 at and below 450, and (4+8)/2 = 6 at and above 650.
    for (int w = 380; w <= 780; ++w) {
        const int c = std::clamp(w, 450, 650);
        // Lower limit 2 + 0.01 per nm plus upper limit 4 + 0.02 per nm, halved. At 550 this is (3
        // + 6) / 2 = 4.5.
        x.at(w) = (2 + (c - 450) * 0.01 + 4 + (c - 450) * 0.02) / 2;
    }
}

// Limits whose straight line, computed as slope x w + (l1 - slope x w1),
// misses its own end points by a rounding error: 0.3 -> 3.9 (upper) comes out
// just below both, 0.1 -> 0.7 (lower) just above 0.1 at 450 nm.
void roundingBand(StandardRecord& s) {
    // The limits are chosen so that a straight-line formula would not land exactly on 0.3, 3.9 or
    // 0.1. The four end-point cases pass only if the judge reaches the condition values themselves
    // at 450 and 650 nm.
    s.RefUse = true;
    cond(s, 1, 450, 0.1, 0.3);
    cond(s, 2, 650, 0.7, 3.9);
}
void insideRoundingBand(Sample& x) {
    // Only 450-650 nm is set; the rest stays at 5. That is outside these limits but beyond the
    // band's ends, so it is not judged.
    for (int w = 450; w <= 650; ++w)
        x.at(w) = (Interpolate(450, 650, 0.1, 0.7, w) + Interpolate(450, 650, 0.3, 3.9, w)) / 2;
}

// Four conditions 400, 500, 600, 700 nm, all 4..6, the third disabled: the
// bands 400-500 and 600-700 are judged (the latter with the disabled
// condition's limits), 500-600 is not.
void gapAtThree(StandardRecord& s) {
    // The disabled third condition still bounds the 600-700 band with its wavelength and 4..6
    // limits. Only the band that starts at it, 500-600, goes unjudged.
    s.RefUse = true;
    cond(s, 1, 400, 4, 6);
    cond(s, 2, 500, 4, 6);
    cond(s, 3, 600, 4, 6, false);
    cond(s, 4, 700, 4, 6);
}

// A spectrum whose smallest value occurs at 500 and again at 600 nm, largest at 700.
void twoMinima(Sample& x) {
    // On the default flat 5 curve this gives ties for the minimum at 500 and 600 nm and a single
    // maximum of 9 at 700 nm.
    x.at(500) = 1;
    x.at(600) = 1;
    x.at(700) = 9;
}

// Every sample starts from Sample() at 5 with AverageRefl set to 50 by the test, before its lambda
// runs. Reflectance cases outside the 380-780 spectrum show that a condition wavelength the curve
// does not cover is judged NG unless the conditions descend.
const JudgeCase kCases[] = {
    // Reflectance, one condition: the value at its wavelength alone.
    {"one condition at its upper limit", PanelReflectance, [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 550, 3, 5); },
     [](Sample& x) { x.refl.fill(50); x.at(550) = 5.0; }, OK},
    {"one condition just above", PanelReflectance, [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 550, 3, 5); },
     [](Sample& x) { x.at(550) = 5.01; }, NG},
    {"one condition at its lower limit", PanelReflectance, [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 550, 3, 5); },
     [](Sample& x) { x.at(550) = 3.0; }, OK},
    {"one condition just below", PanelReflectance, [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 550, 3, 5); },
     [](Sample& x) { x.at(550) = 2.99; }, NG},
    // Tolerance bands.
    {"inside the band everywhere", PanelReflectance, twoConditions, insideBand, OK},
    {"one point above the band", PanelReflectance, twoConditions, [](Sample& x) { insideBand(x); x.at(550) = 6.01; }, NG},
    {"one point below the band", PanelReflectance, twoConditions, [](Sample& x) { insideBand(x); x.at(550) = 2.99; }, NG},
    {"just inside at 550", PanelReflectance, twoConditions, [](Sample& x) { insideBand(x); x.at(550) = 5.99; }, OK},
    {"outside the band only beyond its ends", PanelReflectance, twoConditions,
     [](Sample& x) { insideBand(x); x.at(449) = 50; x.at(651) = 0; }, OK},
    {"upper limit at the first condition", PanelReflectance, roundingBand,
     [](Sample& x) { insideRoundingBand(x); x.at(450) = 0.3; }, OK},
    {"lower limit at the first condition", PanelReflectance, roundingBand,
     [](Sample& x) { insideRoundingBand(x); x.at(450) = 0.1; }, OK},
    {"upper limit at the second condition", PanelReflectance, roundingBand,
     [](Sample& x) { insideRoundingBand(x); x.at(650) = 3.9; }, OK},
    {"lower limit at the second condition", PanelReflectance, roundingBand,
     [](Sample& x) { insideRoundingBand(x); x.at(650) = 0.7; }, OK},
    {"a shared wavelength is judged in both bands", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 400, 4, 6); cond(s, 2, 500, 4, 6); cond(s, 3, 600, 4, 6); },
     [](Sample& x) { x.at(500) = 6.5; }, NG},
    // Gaps and order.
    {"condition 2 disabled judges condition 1 alone", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 400, 4, 6); cond(s, 2, 500, 0, 1, false); cond(s, 3, 600, 0, 1); },
     [](Sample&) {}, OK},
    {"a gap leaves its band unjudged", PanelReflectance, gapAtThree, [](Sample& x) { x.at(550) = 50; }, OK},
    {"the band after a gap is judged", PanelReflectance, gapAtThree, [](Sample& x) { x.at(650) = 50; }, NG},
    {"the band before a gap is judged", PanelReflectance, gapAtThree, [](Sample& x) { x.at(450) = 50; }, NG},
    {"descending conditions judge nothing", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 600, 4, 6); cond(s, 2, 500, 4, 6); },
     [](Sample& x) { x.refl.fill(50); }, OK},
    {"two conditions at one wavelength judge it against 0..0", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 500, 4, 6); cond(s, 2, 500, 4, 6); }, [](Sample&) {}, NG},
    {"two conditions at one wavelength, zero there", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 500, 4, 6); cond(s, 2, 500, 4, 6); },
     [](Sample& x) { x.at(500) = 0; }, OK},
    // Wavelengths an edited file may hold, outside the spectrum.
    {"one condition at 900 nm", PanelReflectance, [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 900, 4, 6); },
     [](Sample&) {}, NG},
    {"one condition at -5 nm", PanelReflectance, [](StandardRecord& s) { s.RefUse = true; cond(s, 1, -5, 4, 6); },
     [](Sample&) {}, NG},
    {"a band up to 32767 nm", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 700, 4, 6); cond(s, 2, 32767, 4, 6); }, [](Sample&) {}, NG},
    {"a band from -32768 nm", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, -32768, 4, 6); cond(s, 2, 700, 4, 6); }, [](Sample&) {}, NG},
    {"two conditions at 32767 nm", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 32767, 4, 6); cond(s, 2, 32767, 4, 6); }, [](Sample&) {}, NG},
    {"descending from 32767 to -32768 nm", PanelReflectance,
     [](StandardRecord& s) { s.RefUse = true; cond(s, 1, 32767, 4, 6); cond(s, 2, -32768, 4, 6); }, [](Sample&) {}, OK},
    // Average and luminous reflectance.
    {"average at its upper limit", PanelAverage, [](StandardRecord& s) { s.Average = {true, 4, 2}; },
     [](Sample& x) { x.color.AverageRefl = 4; }, OK},
    {"average above", PanelAverage, [](StandardRecord& s) { s.Average = {true, 4, 2}; },
     [](Sample& x) { x.color.AverageRefl = 4.01; }, NG},
    {"average at its lower limit", PanelAverage, [](StandardRecord& s) { s.Average = {true, 4, 2}; },
     [](Sample& x) { x.color.AverageRefl = 2; }, OK},
    {"average below", PanelAverage, [](StandardRecord& s) { s.Average = {true, 4, 2}; },
     [](Sample& x) { x.color.AverageRefl = 1.99; }, NG},
    {"luminous at its limits", PanelLuminous, [](StandardRecord& s) { s.Luminous = {true, 1.5, 1.5}; },
     [](Sample& x) { x.color.LuminousRefl = 1.5; }, OK},
    {"luminous below", PanelLuminous, [](StandardRecord& s) { s.Luminous = {true, 2, 1}; },
     [](Sample& x) { x.color.LuminousRefl = 0.99; }, NG},
    // Wavelength of the minimum or maximum; ties keep the first.
    {"minimum at the first of two", PanelWavelength, [](StandardRecord& s) { s.Wavelength = {true, 550, 450, 0}; },
     twoMinima, OK},
    {"minimum not at the second of two", PanelWavelength, [](StandardRecord& s) { s.Wavelength = {true, 650, 550, 0}; },
     twoMinima, NG},
    {"peak (1)", PanelWavelength, [](StandardRecord& s) { s.Wavelength = {true, 700, 700, 1}; }, twoMinima, OK},
    {"peak (any value but 0)", PanelWavelength, [](StandardRecord& s) { s.Wavelength = {true, 710, 690, -1}; },
     twoMinima, OK},
    {"peak outside", PanelWavelength, [](StandardRecord& s) { s.Wavelength = {true, 699, 600, 1}; }, twoMinima, NG},
    {"a flat curve's minimum is at 380", PanelWavelength, [](StandardRecord& s) { s.Wavelength = {true, 380, 380, 0}; },
     [](Sample&) {}, OK},
    // Chroma.
    {"chroma at its upper limit", PanelChroma, [](StandardRecord& s) { s.Chroma = {true, 20, 10}; },
     [](Sample& x) { x.color.Chroma = 20; }, OK},
    {"chroma above", PanelChroma, [](StandardRecord& s) { s.Chroma = {true, 20, 10}; },
     [](Sample& x) { x.color.Chroma = 20.5; }, NG},
    // Hue, directly and through 0 degrees.
    {"hue 350 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 350; }, OK},
    {"hue 10 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 10; }, OK},
    {"hue 0 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 0; }, OK},
    {"hue 330 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 330; }, OK},
    {"hue 30 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 30; }, OK},
    {"hue 180 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 180; }, NG},
    {"hue 31 in 330..30", PanelHue, [](StandardRecord& s) { s.Hue = {true, 30, 330}; }, [](Sample& x) { x.color.Hue = 31; }, NG},
    {"hue 180 in 30..330", PanelHue, [](StandardRecord& s) { s.Hue = {true, 330, 30}; }, [](Sample& x) { x.color.Hue = 180; }, OK},
    {"hue 350 in 30..330", PanelHue, [](StandardRecord& s) { s.Hue = {true, 330, 30}; }, [](Sample& x) { x.color.Hue = 350; }, NG},
};

} // namespace

TEST(Judge, EachPanelAtAndAroundItsLimits) {
    for (const JudgeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        StandardRecord s;
        c.standard(s);
        // Another judgement enabled beside it is judged on its own.
        const bool withAverage = c.panel != PanelAverage;
        if (withAverage) s.Average = {true, 100, 0};
        Sample x;
        x.color.AverageRefl = 50;
        c.sample(x);
        // The result set is indexed by panel number. The panels before PanelReflectance stay
        // default here because results carry no heading.
        const JudgePanelSet r = JudgeResults(en380(), x.refl, x.color, s);
        EXPECT_EQ(r[size_t(c.panel)].Verdict, c.expected);
        // Every panel other than the one under test, and the helper average, must be an untouched
        // default JudgePanel, with empty text and no verdict.
        for (int i = PanelJudgement; i <= PanelHue; ++i) {
            if (i == c.panel || (withAverage && i == PanelAverage)) continue;
            EXPECT_EQ(r[size_t(i)], JudgePanel{}) << "panel " << i;
        }
        if (withAverage) {
            EXPECT_EQ(r[PanelAverage].Verdict, OK);
        }
    }
}

TEST(Judge, ResultTextsJoinWordAndSuffixInBothLanguages) {
    StandardRecord s;
    s.RefUse = true;
    cond(s, 1, 550, 3, 5);
    s.Average = {true, 4, 2};
    s.Luminous = {true, 4, 2};
    s.Wavelength = {true, 780, 380, 0};
    s.Chroma = {true, 20, 10};
    s.Hue = {true, 30, 330};
    // Flat 4 lies inside the 550 nm 3..5 condition and flat 6 above it. The color records are
    // chosen so that every judged value of ok falls within its limits and every one of ng outside.
    Sample ok(4);
    ok.color = {50, 1, 1, .3, .3, 15, 0, 3, 3};
    Sample ng(6);
    ng.color = {50, 1, 1, .3, .3, 25, 180, 5, 5};
    // On the flat 6 curve the first of the tied minima is taken; raising 380 to 7 moves it to 381.
    // The ok curve, flat at 4, keeps its minimum at 380.
    ng.at(380) = 7; // the minimum now lies at 381
    // The wavelength window is narrowed to exactly 380 nm, so only a minimum found at 380 passes.
    s.Wavelength.Min = 380;
    s.Wavelength.Max = 380;
    const struct {
        const Edition* ed;
        std::array<const char*, 8> ok, ng;
    } cases[] = {
        {&en380(),
         {"", "", "Reflectance:OK", "Average:OK", "Luminous:OK", "Wavelength:OK", "ChromaC*:OK", "Hueh[deg]:OK"},
         {"", "", "Reflectance:NG", "Average:NG", "Luminous:NG", "Wavelength:NG", "ChromaC*:NG", "Hueh[deg]:NG"}},
        {&ja380(),
         {"", "", "反射率:OK", "平均反射率:OK", "視感反射率:OK", "波長:OK", "クロマC*:OK", "色相角h[deg]:OK"},
         {"", "", "反射率:NG", "平均反射率:NG", "視感反射率:NG", "波長:NG", "クロマC*:NG", "色相角h[deg]:NG"}},
    };
    // Each text is the panel word with ":OK" or ":NG" appended. The first two panels stay empty in
    // results for both languages.
    for (const auto& c : cases) {
        const JudgePanelSet rOk = JudgeResults(*c.ed, ok.refl, ok.color, s);
        const JudgePanelSet rNg = JudgeResults(*c.ed, ng.refl, ng.color, s);
        for (int i = PanelJudgement; i <= PanelHue; ++i) {
            EXPECT_EQ(rOk[size_t(i)].Text, c.ok[size_t(i)]);
            EXPECT_EQ(rNg[size_t(i)].Text, c.ng[size_t(i)]);
            // Verdicts are checked only from the reflectance panel on, since the first two panels
            // carry no verdict.
            if (i >= PanelReflectance) {
                EXPECT_EQ(rOk[size_t(i)].Verdict, OK);
                EXPECT_EQ(rNg[size_t(i)].Verdict, NG);
            }
        }
    }
}

TEST(Judge, HeadingsOfTheEnabledJudgements) {
    StandardRecord all;
    all.RefUse = true;
    // Condition 1's own flag is set beside RefUse, since the reflectance heading needs both.
    all.Cond[1].Use = true;
    all.Average.Use = all.Luminous.Use = all.Wavelength.Use = all.Chroma.Use = all.Hue.Use = true;
    const JudgePanelSet en = JudgeHeadings(en380(), all);
    const char* const enTexts[] = {"", "Judgement:", "Reflectance:", "Average:", "Luminous:", "Wavelength:",
                                   "ChromaC*:", "Hueh[deg]:"};
    const JudgePanelSet ja = JudgeHeadings(ja380(), all);
    const char* const jaTexts[] = {"", "合否判定:", "反射率:", "平均反射率:", "視感反射率:", "波長:", "クロマC*:",
                                   "色相角h[deg]:"};
    for (int i = 0; i <= PanelHue; ++i) {
        EXPECT_EQ(en[size_t(i)].Text, enTexts[i]);
        EXPECT_EQ(ja[size_t(i)].Text, jaTexts[i]);
        // Headings only name the judgements; none carries a verdict yet.
        EXPECT_EQ(en[size_t(i)].Verdict, JudgeVerdict::None);
    }

    // The reflectance judgement needs both its own flag and condition 1's.
    const struct {
        const char* name;
        std::function<void(StandardRecord&)> set;
        std::array<const char*, 8> texts;
    } cases[] = {
        {"nothing enabled", [](StandardRecord&) {}, {}},
        {"reflectance without condition 1", [](StandardRecord& s) { s.RefUse = true; s.Cond[2].Use = true; }, {}},
        {"condition 1 without reflectance", [](StandardRecord& s) { s.Cond[1].Use = true; }, {}},
        {"reflectance and condition 1", [](StandardRecord& s) { s.RefUse = s.Cond[1].Use = true; },
         {"", "Judgement:", "Reflectance:"}},
        {"hue alone", [](StandardRecord& s) { s.Hue.Use = true; }, {"", "Judgement:", "", "", "", "", "", "Hueh[deg]:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandardRecord s;
        c.set(s);
        const JudgePanelSet h = JudgeHeadings(en380(), s);
        for (int i = 0; i <= PanelHue; ++i) EXPECT_EQ(h[size_t(i)].Text, c.texts[size_t(i)] ? c.texts[size_t(i)] : "");
    }
}

// The recording view captures what the program pushes to the status bar, so the test can compare
// the view's panels with the model's after each call.
TEST(Judge, SlotJudgementKeepsTheHeadingAndShowsTheModel) {
    Program p(en380());
    test::RecordingView view(p);
    StandardRecord s;
    s.Chroma = {true, 20, 10};
    // Showing headings first sets the "Judgement:" text that JudgeSlot must keep; JudgeSlot writes
    // only the result panels.
    ShowJudgeHeadings(p, s);
    EXPECT_TRUE(JudgementEnabled(p));
    EXPECT_EQ(view.judgePanels[PanelJudgement].Text, "Judgement:");
    EXPECT_EQ(view.judgePanels[PanelChroma].Text, "ChromaC*:");

    Sample x;
    x.color.Chroma = 30;
    // A chroma of 30 is above the 10..20 limits, so the chroma panel becomes NG while the heading
    // panel keeps its text.
    JudgeSlot(p, x.refl, x.color, s);
    EXPECT_EQ(p.m.JudgePanels[PanelJudgement].Text, "Judgement:");
    EXPECT_EQ(p.m.JudgePanels[PanelChroma], (JudgePanel{"ChromaC*:NG", JudgeVerdict::Ng}));
    EXPECT_EQ(view.judgePanels, p.m.JudgePanels);
    // One ShowJudgePanels call comes from the headings and one from the slot judgement.
    EXPECT_EQ(view.count("ShowJudgePanels"), 2);

    // With nothing enabled every panel is empty, the heading included.
    ShowJudgeHeadings(p, StandardRecord{});
    JudgeSlot(p, x.refl, x.color, StandardRecord{});
    EXPECT_EQ(p.m.JudgePanels, JudgePanelSet{});
    EXPECT_FALSE(JudgementEnabled(p));
}

TEST(Judge, InterpolateAndInRange) {
    // The slope is (6-3)/200 = 0.015 per nm, so 550 gives 3 + 1.5 = 4.5 and 750 gives 3 + 4.5 =
    // 7.5.
    EXPECT_DOUBLE_EQ(Interpolate(450, 650, 3, 6, 550), 4.5);
    EXPECT_DOUBLE_EQ(Interpolate(450, 650, 3, 6, 750), 7.5); // the line goes on beyond its ends
    // The ends are compared with EXPECT_EQ, not approximately: Interpolate returns the given
    // limits exactly at their own wavelengths.
    EXPECT_EQ(Interpolate(450, 650, 0.3, 3.9, 450), 0.3);
    EXPECT_EQ(Interpolate(450, 650, 0.3, 3.9, 650), 3.9);
    // Equal or descending end wavelengths give 0 rather than a division by zero. This explains the
    // 0..0 judgement of two conditions at one wavelength.
    EXPECT_EQ(Interpolate(500, 500, 4, 6, 500), 0);
    EXPECT_EQ(Interpolate(600, 500, 4, 6, 550), 0);
    // InRange takes (min, max, value) and includes both limits.
    EXPECT_TRUE(InRange(3, 5, 3));
    EXPECT_TRUE(InRange(3, 5, 5));
    EXPECT_FALSE(InRange(3, 5, 5.000001));
    EXPECT_FALSE(InRange(5, 3, 4)); // limits the wrong way round hold nothing
}

TEST(Judge, WavelengthSearchFollowsTheModel) {
    // The 440-840 nm model searches its own range; a range reaching past the
    // curve reads only what the curve holds.
    ReflSpectrum r{};
    r.fill(5);
    // In the 440 nm model, index i is wavelength 440 + i, so index 400 is 840 nm. The function
    // returns wavelengths, not indices.
    r[0] = 1;   // 440 nm
    r[400] = 9; // 840 nm
    EXPECT_EQ(FindMaxMinIndex(440, r, 440, 840, 0), 440);
    EXPECT_EQ(FindMaxMinIndex(440, r, 440, 840, 1), 840);
    // A search range wider than the curve is limited to the 440-840 nm the spectrum holds.
    EXPECT_EQ(FindMaxMinIndex(440, r, -32768, 32767, 1), 840);
    // Kind 0 looks for the minimum. On a flat stretch the first wavelength, 441, wins.
    EXPECT_EQ(FindMaxMinIndex(440, r, 441, 839, 0), 441); // flat: the first
    StandardRecord s;
    s.Wavelength = {true, 840, 840, 1};
    // An 840..840 window with kind 1 passes only because the maximum search runs over the 440
    // model's own range.
    EXPECT_EQ(JudgeResults(en440(), r, ColorRecord{}, s)[PanelWavelength].Verdict, JudgeVerdict::Ok);
}

// ---------------------------------------------------------------- stock

namespace {

// The message box is routed to a scripted backend, so the limit messages are recorded instead of
// shown. Stock addition starts ticked, and slot 3 has a full color record for the stock tests.
struct StockFixture {
    Program p;
    test::ScriptedMsgBox box;
    test::RecordingView view{p};
    explicit StockFixture(const Edition& ed = en380()) : p(ed) {
        p.msg.setBackend(&box);
        p.m.StockAddition = true;
        p.m.SlotColor[3] = {60, -2.5, 4.5, .31, .32, 5.1, 119, 12, 28};
    }
};

} // namespace

TEST(Stock, AddsTheSlotsPointInTheDiagramsFormat) {
    StockFixture f;
    // The default diagram is XY, so the first point stores {0, x, y, Y} = {0, .31, .32, 28}. After
    // DiagramXY is turned off the next stores {0, a, b, L} = {0, -2.5, 4.5, 60}.
    AddToStock(f.p, 3);
    f.p.m.Config.DiagramXY = false;
    AddToStock(f.p, 3);
    EXPECT_EQ(f.p.m.StockCount, 2);
    // Stock points are numbered from 1, and StockCount is the number of the last one filled.
    EXPECT_EQ(f.p.m.StockPoints[1], (std::array<double, 4>{0, .31, .32, 28}));
    EXPECT_EQ(f.p.m.StockPoints[2], (std::array<double, 4>{0, -2.5, 4.5, 60}));
    EXPECT_EQ(f.view.stockCount, 2);
    EXPECT_TRUE(f.box.shown.empty());

    // "Addition" not ticked: nothing.
    f.p.m.StockAddition = false;
    // The recorded calls are cleared so that an empty list proves the unticked addition touched
    // neither the model nor the view.
    f.view.calls.clear();
    AddToStock(f.p, 3);
    EXPECT_EQ(f.p.m.StockCount, 2);
    EXPECT_TRUE(f.view.calls.empty());
}

TEST(Stock, TheHundredthPointIsTheLast) {
    for (const Edition* ed : {&en380(), &ja380()}) {
        StockFixture f(*ed);
        Program& pj = f.p;
        test::ScriptedMsgBox& box = f.box;
        test::RecordingView& view = f.view;
        pj.m.StockCount = 99;
        pj.m.StockPoints[99] = {0, 1, 2, 3};

        // Going from 99 to 100 still stores the point and raises one notice with dialog type 0 in
        // the edition's language.
        AddToStock(pj, 3);
        EXPECT_EQ(pj.m.StockCount, 100);
        EXPECT_EQ(pj.m.StockPoints[100], (std::array<double, 4>{0, .31, .32, 28}));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, ed->japanese() ? "累積データ数が100になりました" : "System has reached data limit of 100");
        EXPECT_EQ(box.shown[0].dlgtype, 0);
        EXPECT_EQ(box.shown[0].title, ed->japanese() ? "MIRA-LX ﾒｯｾｰｼﾞ" : "MIRA-LX Message");
        EXPECT_EQ(view.stockCount, 100);

        // Slot 3's x is changed so that point 100 would show it if the refused addition overwrote
        // anything.
        pj.m.SlotColor[3].x = .5;
        AddToStock(pj, 3);
        // At 100 the count stays put and nothing is stored; only a second message asks for the
        // data to be cleared. Point 99 is left untouched.
        EXPECT_EQ(pj.m.StockCount, 100);
        EXPECT_EQ(pj.m.StockPoints[100][1], .31);
        ASSERT_EQ(box.shown.size(), 2u);
        EXPECT_EQ(box.shown[1].text, ed->japanese() ? "累積データ数が100を越えました。データをクリアしてください。"
                                                    : "System has reached data limit of 100. Please clear data.");
        EXPECT_EQ(box.shown[1].dlgtype, 0);
        EXPECT_EQ(pj.m.StockPoints[99], (std::array<double, 4>{0, 1, 2, 3}));
    }
}
