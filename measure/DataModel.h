#pragma once
// The program's working state: one DataModel object lives from start-up to
// shut-down and every part of the program reads and writes it directly.
// Curves are indexed from the edition's first wavelength (index 0 = 380 nm,
// or 440 nm in the 440-840 nm model); slot arrays are indexed 1..10, element 0
// is unused so that slot numbers read as the operator sees them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editions/Edition.h"

namespace mira {

constexpr int kReflPoints = 401;  // 380..780 nm (or 440..840)
constexpr int kLightPoints = 409; // 380..788 nm (or 440..848)
constexpr int kSlots = 10;
constexpr int kMaxStock = 100;
constexpr int kMaxExtrema = 50;
constexpr int kMaxTrendPoints = 50;

using ReflSpectrum = std::array<double, kReflPoints>;
using LightSpectrum = std::array<double, kLightPoints>;
template <typename T> using SlotArray = std::array<T, kSlots + 1>; // 1..10

struct LightSpectra {
    LightSpectrum Background{};
    LightSpectrum Reference{};
    LightSpectrum Sample{};
};

struct ColorRecord {
    double LStar = 0, AStar = 0, BStar = 0;
    double x = 0, y = 0;
    double Chroma = 0, Hue = 0;
    double AverageRefl = 0;
    double LuminousRefl = 0;
    bool operator==(const ColorRecord&) const = default;
};

struct SlotInfoRecord {
    std::string TestNo;
    std::string Notes1;
    std::string Notes2;
    double Date = 0; // days since 1899-12-30, time of day as fraction; 0 = none
    bool operator==(const SlotInfoRecord&) const = default;
};

enum DispersionKind : int { KindFixed = 0, KindSchott = 1, KindSellmeier = 2, KindFile = 3, KindBoard = 4 };

struct DispersionRecord {
    int Kind = KindSellmeier;
    double FixedValue = 0;
    std::array<double, 6> Schott{};     // A0..A5
    std::array<double, 3> SellmeierA{}; // A1..A3
    std::array<double, 3> SellmeierB{}; // B1..B3
    std::string DispersionPath;
    std::string BoardDataPath;
    bool operator==(const DispersionRecord&) const = default;
};

// Settings the configuration and stock files store as numbers. Each value is
// the file's number: a reader converts the number it read (its own checks
// decide which it takes), a writer prints the field's number.
//
// The illuminant of the colour values, 1..4 (tables are indexed from 0:
// IlluminantIndex).
enum IlluminantValue : int { IlluminantA = 1, IlluminantB = 2, IlluminantC = 3, IlluminantD65 = 4 };
constexpr int IlluminantIndex(IlluminantValue i) { return int(i) - 1; }
// A file may hold any number here; only 1..4 name an illuminant.
constexpr bool IsKnownIlluminant(IlluminantValue i) { return i >= IlluminantA && i <= IlluminantD65; }
// The a*b* plane's scale, named by its half-range (display/ChromaTint.h: LabHalfRange).
enum LabScaleValue : int { LabScale10 = 0, LabScale20 = 1, LabScale40 = 2 };
// The film-thickness method (measure/Thickness.h) and the unit of its result:
// the physical thickness in nm or the optical thickness n x d.
enum ThickTypeValue : int { ThickTypeA = 0, ThickTypeB = 1, ThickTypeC = 2 };
enum ThickUnitValue : int { ThickUnitPhysical = 0, ThickUnitOptical = 1 };

struct ConfigRecord {
    bool ReflAutoScale = true;
    double ReflMin = 0.0;
    double ReflMax = 4.0;
    double ReflInterval = 1.0;
    bool ReflAutoInterval = true;
    bool WaveFullScale = true;
    double WaveMin = 380.0;
    double WaveMax = 780.0;
    double WavePitch = 100.0;
    int TextStep = 1;
    bool ShowReference = false;
    bool DiagramXY = true;
    IlluminantValue Illuminant = IlluminantA;
    bool Fov2Degree = true;
    LabScaleValue LabScale = LabScale40;
    int AverageMin = 380;
    int AverageMax = 780;
    std::string StandardPath;
    int AverageCount = 1;
    int SampleTime = 3000;
    DispersionRecord RefDispersion;
    bool ThickEnabled = false;
    ThickTypeValue ThickType = ThickTypeA;
    ThickUnitValue ThickUnit = ThickUnitPhysical;
    DispersionRecord FilmDispersion;
    bool operator==(const ConfigRecord&) const = default;
};

struct JudgeRange {
    bool Use = false;
    double Max = 0;
    double Min = 0;
    bool operator==(const JudgeRange&) const = default;
};

struct WaveJudge {
    bool Use = false;
    double Max = 0;
    double Min = 0;
    int IsPeak = 0; // 0 judges the minimum (bottom), any other value the maximum (peak)
    bool operator==(const WaveJudge&) const = default;
};

struct StandardRecord {
    bool RefUse = false;
    std::array<int, 11> Wave{};        // 1..10
    std::array<JudgeRange, 11> Cond{}; // 1..10
    JudgeRange Average;
    JudgeRange Luminous;
    WaveJudge Wavelength;
    JudgeRange Chroma;
    JudgeRange Hue;
    bool operator==(const StandardRecord&) const = default;
};

struct StandardLine {
    bool Show = false;
    double Value = 0;
    bool operator==(const StandardLine&) const = default;
};

// Diagram kind, illuminant and observer in force when the stock was started,
// as the stock file states them: the booleans as -1 for True and 0 for False,
// the illuminant as Config numbers it (0 before any stock was started; the
// file may hold any number, which then matches no configuration).
struct StockFormatRecord {
    int DiagramXY = 0;
    IlluminantValue Illuminant{};
    int Fov2Degree = 0;
};

struct Extremum {
    double Wave = 0;  // nm, may be a half nanometre
    double Value = 0; // reflectance at that position
    bool IsPeak = false;
};
using ExtremaTable = std::vector<Extremum>; // ascending wavelength, at most 50

struct WaveValue {
    double Wave = 0;
    double Value = 0;
    bool operator==(const WaveValue&) const = default;
};

// The last thickness evaluation. Status is its ThicknessStatus (0 success).
// After a success: the slot and the spectrum it ran on (the reflectance graph
// marks the extrema only while the slot still holds that spectrum), the two
// extrema the method used, the coating index at each, how many extrema were
// found and the thickness. A failed evaluation sets Slot to 0 (nothing to
// mark) and keeps the other values of the last success.
struct ThicknessResultRecord {
    int Status = 0;
    int Slot = 0;
    WaveValue RangeStart;
    WaveValue RangeEnd;
    double Index1 = 0, Index2 = 0;
    int Count = 0;
    double Thickness = 0;
    ReflSpectrum Spectrum{};
};

// The texts of the thickness panel, as the panel shows them.
struct ThicknessPanelTexts {
    std::string Ram1, Ram2, Count, Thickness, Unit;
    std::string N1Caption, N2Caption, N1Data, N2Data;
    bool operator==(const ThicknessPanelTexts&) const = default;
};

// The film-thickness trend window's history: the values in the order they
// were added (1..Count) and the unit its file states, set when it is saved.
struct ThicknessHistory {
    int Count = 0;
    bool UnitNm = false;
    std::array<double, kMaxTrendPoints + 1> Value{}; // 1..50
};

// What the trend window keeps from its first showing to the end of the
// program: the history, the cursor (1..Count, 1 while empty), the vertical
// scale of its settings dialog and the path it last saved to.
struct ThicknessTrendRecord {
    ThicknessHistory History;
    int Cursor = 1;
    bool IsAutoYScale = true;
    double MaxYScale = 1000;
    double MinYScale = 0;
    std::string LastSavedPath;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// What a panel of the judgement status bar shows: its text and, after a
// judgement, whether the sample met that part of the standard.
enum class JudgeVerdict { None, Ok, Ng };
struct JudgePanel {
    std::string Text;
    JudgeVerdict Verdict = JudgeVerdict::None;
    bool operator==(const JudgePanel&) const = default;
};
// Panels 1..7 (element 0 unused): the heading, then the reflectance,
// average, luminous, wavelength, chroma and hue judgements.
using JudgePanelSet = std::array<JudgePanel, 8>;

enum DisplayModeValue : int {
    ModeReflGraph = 0, ModeReflText = 1, ModeIndexGraph = 2, ModeLightGraph = 3,
    ModeLightText = 4, ModeChroma = 5, ModeReciprocal = 6
};
// The two views of the sample light rather than of the slots.
constexpr bool IsLightView(DisplayModeValue mode) { return mode == ModeLightGraph || mode == ModeLightText; }

enum MeasureStatus : int { MeasureOk = 0, MeasureSaturated = 1 };

struct DataModel {
    explicit DataModel(const Edition& ed) : edition(&ed) {}

    const Edition* edition;

    // Spectra and slots.
    LightSpectra Light;
    ReflSpectrum ReferenceReflectance{};
    SlotArray<ReflSpectrum> SlotReflectance{};
    SlotArray<bool> SlotMeasured{};
    SlotArray<ColorRecord> SlotColor{};
    SlotArray<SlotInfoRecord> SlotInfo{};
    SlotArray<double> SlotThickness{};

    // Settings.
    ConfigRecord Config;
    StandardRecord Standard;
    StandardLine ChromaStandard;
    StandardLine HueStandard;

    // Evaluation results and curves.
    ExtremaTable Extrema;
    ReflSpectrum FilmIndex{};
    ReflSpectrum BoardIndex{};
    ReflSpectrum RefSetCurve{};

    // Chromaticity stock. StockAddition is the main window's "Addition" box:
    // while it is ticked every measured or loaded slot adds its point.
    bool StockAddition = false;
    int StockCount = 0;
    std::array<std::array<double, 4>, kMaxStock + 1> StockPoints{}; // [1..100][1..3]
    StockFormatRecord StockFormat;

    // Display and files.
    DisplayModeValue DisplayMode = ModeReflGraph;
    std::string ConfigPath = "mira.env";
    std::string DataPath;
    std::string StartDir;
    // What this session knows of the files it started from, so that closing
    // replaces none that it could not read, nor forgets one.
    struct SessionFiles {
        // The file at ConfigPath was read or written in this session (set
        // by AdoptConfigPath only).
        bool ConfigPathUsed = false;
        // The configuration file the startup file named (empty when none was read).
        std::string StartupConfigPath;
        // The startup file in StartDir is the other wavelength model's: it stays as it is.
        bool StartupOfOtherModel = false;
        // The standard file the configuration named that could not be read
        // at start-up; saved configurations keep naming it until the operator
        // loads, saves or clears a standard (KeepUnreadStandard sets it,
        // SetStandardPath clears it).
        std::string UnreadStandardPath;
    } Session;

    // Instrument link.
    int ComPort = 5;
    bool UseSerial = false;
    bool ControllerReady = false;
    std::string ControllerVersion;
    int WavelengthShift = 4;
    std::array<int, 6> LineCalibration{};
    int SettleTime = 380;

    // Graph.
    SlotArray<Rgb> LineColor{};
    std::array<double, 14> ReflScaleMax{}; // 1..13
    std::array<double, 14> ReflScaleStep{};
    bool CursorToMinimum = false;
    bool ShowCursor = false;

    // Remembered user wavelength range of the graph settings dialog.
    int SMinWave = 0;
    int SMaxWave = 0;

    // Variables of the main window.
    int CursorWave = 0;
    int CursorStep = 0;
    int ControllerError = 0;
    bool BackgroundValid = false;
    bool ReferenceValid = false;
    double ThicknessData = 0;

    // The selected slot 1..10, 0 for none (what GetOption answers).
    int SelectedSlot = 0;
    // The thickness panel's "Auto": evaluate the thickness after every measurement.
    bool AutoThickness = false;
    ThicknessResultRecord ThicknessResult;
    ThicknessPanelTexts ThicknessPanel;
    // The film-thickness trend window's history and settings.
    ThicknessTrendRecord ThicknessTrend;
    // The judgement status bar as it stands: the headings of the enabled
    // judgements, then the results of the last judgement. Panel 1 is empty
    // exactly when no judgement is enabled.
    JudgePanelSet JudgePanels{};

    int startWave() const { return edition->startWave; }
    int endWave() const { return edition->startWave + 400; }
    // Index of wavelength w in a reflectance curve, or -1 outside the model's range.
    int reflIndex(int w) const {
        const int i = w - edition->startWave;
        return (i >= 0 && i < kReflPoints) ? i : -1;
    }
};

// The default values of the data model that do not touch any window: the
// scale tables, display mode, link values, cursor and slot names.
// The main window's InitDefaults runs this and then sets up its own controls.
void InitDefaultsModel(DataModel& m);
void SetDefaultLineColors(DataModel& m);
// Every field of Config (but StandardPath, cleared by ClearStandard, and
// AverageCount), DisplayMode, the cursor flags and the user range; then ClearStandard.
void SetConfigDefaults(DataModel& m);
void ClearStandard(DataModel& m);
// The operator loaded or saved the standard file at `path`, or opened a
// configuration that names it (or names none): it becomes
// Config.StandardPath, and a standard that could not be read at start-up is
// no longer named.
void SetStandardPath(DataModel& m, const std::string& path);
// The standard file at `path`, named by the configuration read at start-up,
// could not be read: no standard is in use (ClearStandard), and saved
// configurations keep naming the file until SetStandardPath.
void KeepUnreadStandard(DataModel& m, const std::string& path);
// This session read or saved the configuration file at `path`: it becomes
// ConfigPath, which the close may replace without asking and the startup
// file names.
void AdoptConfigPath(DataModel& m, const std::string& path);
ConfigRecord DefaultConfig(const Edition& ed);
DispersionRecord DefaultDispersion(double fixedValue);

} // namespace mira
