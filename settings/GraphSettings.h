#pragma once
// The graph settings dialog's working copy of the display part of Config, the
// forms its boxes show, and what its OK does: read the boxes, check the
// fields in a fixed order (the first failing rule answers), ask before a
// stock of another diagram format is emptied, store.
#include <string>

#include "measure/Program.h"

namespace mira {

// What the dialog edits. The whole-number fields hold the box value rounded
// (still a double, so an entry far outside the 16-bit range is only "out of
// range", never a broken number); they are whole and in range once the
// checks have passed.
struct GraphSettings {
    bool ShowReference = false;
    bool WaveFullScale = true;
    double WaveMin = 380, WaveMax = 780; // the user's own range, from SMinWave/SMaxWave
    double WavePitch = 100;
    bool ReflAutoScale = true;
    double ReflMax = 4, ReflMin = 0;
    bool ReflAutoInterval = true;
    double ReflInterval = 1;
    double AverageMin = 380, AverageMax = 780;
    double TextStep = 1;
    bool DiagramXY = true;
    IlluminantValue Illuminant = IlluminantA;
    bool Fov2Degree = true;
    LabScaleValue LabScale = LabScale40;
    bool CursorToMinimum = true;
    bool ShowCursor = true;
};

// The texts of the dialog's number boxes.
struct GraphBoxes {
    std::string Text2, Text3; // minimum, maximum wavelength
    std::string Text4;        // pitch
    std::string Text5, Text6; // reflectance maximum, minimum
    std::string Text7;        // grid interval
    std::string Text8;        // text step
    std::string txtMinAve, txtMaxAve;
};

// The working copy as the dialog starts: Config's fields, the cursor flags,
// and the wavelength range the user chose last (not the one displayed).
GraphSettings GraphSettingsFromModel(const DataModel& m);
// The boxes' texts for a working copy: whole numbers as number text (" 380"),
// the reflectances and the interval as ReflBoxForm.
GraphBoxes GraphBoxTexts(const GraphSettings& s);
// The number boxes into the working copy (OK's first step).
void ReadGraphBoxes(const GraphBoxes& b, GraphSettings& s);

// The first rule the working copy breaks (1..13, in the order they are
// checked) and its message, or rule 0 when it passes.
struct GraphCheck {
    int rule = 0;
    std::string message;
};
GraphCheck CheckGraphSettings(const Edition& ed, const GraphSettings& s);

// True when accepting would mix chromaticity points of two formats: the
// stock holds points and the diagram kind, illuminant or observer differs
// from the one they were gathered under.
bool StockQuestionNeeded(const DataModel& m, const GraphSettings& s);
// Config, the cursor flags and the remembered range from a checked copy.
void StoreGraphSettings(DataModel& m, const GraphSettings& s);

// OK of the dialog once the boxes are read: checks (one message, the first
// failing rule), the stock question, then stores. 0 when accepted, 1 when
// refused (nothing stored).
int AcceptGraphSettings(Program& p, const GraphSettings& s);

// The reflectance boxes' form: a blank, at least one whole digit and one to
// four decimals (4 -> " 4.0", 0.0025 -> " 0.0025").
std::string ReflBoxForm(double v);
// At least one whole digit and minDecimals..maxDecimals decimals, trailing
// zeros beyond minDecimals dropped (pattern "##0.0##" is (v, 1, 3)).
std::string DecimalForm(double v, int minDecimals, int maxDecimals);

// The text step's up and down arrows from the box's text: one more, at most
// 100 (a larger value becomes 100); one less, at least 1.
int TextStepUp(const std::string& text);
int TextStepDown(const std::string& text);

} // namespace mira
