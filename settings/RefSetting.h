#pragma once
// The reference / coating refractive-index setting without its window: the
// dialog's working copy, how it is filled from and stored into the
// configuration, the curve it builds and the checks that refuse one, the
// dialog's commands on reference, index and board data files (whose reader
// and writer are files/DispersionFileFormat.h and files/DataFileFormat.h),
// and what the main window does with the curve afterwards.
//
// Reference mode edits Config.RefDispersion (a reflectance in percent); film
// mode edits Config.FilmDispersion (a refractive index) together with the
// film-thickness settings.
#include <array>
#include <string>

#include "files/DispersionFileFormat.h"
#include "measure/Program.h"

namespace mira {

// The dialog's boxes and options as the operator left them.
struct RefSetForm {
    bool isRef = true;
    // The selected dispersion option; a kind that has no option (a
    // hand-edited configuration) stays as the configuration held it.
    int kind = KindFixed;
    std::string fixedText;
    std::array<std::string, 6> schottText;    // A0..A5
    std::array<std::string, 3> sellmeierAText; // A1..A3
    std::array<std::string, 3> sellmeierBText; // B1..B3
    std::string dispersionPath; // the dispersion file's label
    std::string boardPath;      // the board data file's label (film mode)
    // Film mode only.
    bool thickEnabled = false;
    ThickTypeValue thickType = ThickTypeA; // another value has no option
    ThickUnitValue thickUnit = ThickUnitPhysical;
};

// The form as the dialog shows it at load: the fixed value in "0.000000",
// the coefficients in "0.00000000E+00", the file labels.
RefSetForm RefSetFormFromConfig(const ConfigRecord& c, bool isRef);

// The dispersion record the boxes describe (plain text-to-number conversion:
// a box without a number gives 0).
DispersionRecord CollectDispersionRecord(const RefSetForm& f);

// Stores the form into the mode's record of the configuration. The
// reference record's board-data path is left alone.
void StoreRefSetForm(const RefSetForm& f, ConfigRecord& c);

// The box texts after the operator has left them: a whole number is shown
// again in its pattern, anything else stays as typed.
std::string ReformatFixedText(const std::string& text);       // "0.000000"
std::string ReformatCoefficientText(const std::string& text); // "0.00000000E+00"

// Whether a typed character may enter the fixed-value, Schott or Sellmeier A
// boxes: digits, ".", "E", "e", "+", "-" and Backspace.
bool DispersionKeyAllowed(char32_t c);

// Why a curve is refused.
enum class RefSetFault {
    None,
    FixedOutOfRange, // the fixed value lies outside 0.1..110 % (reference) or 0.1..10 (index)
    TypeCWithBoard,  // film mode: Type C together with the board refractive index
    FormulaFailed,   // dispersion status 1
    FileNotLoaded,   // dispersion status 2
    BoardNotLoaded,  // dispersion status 3
    Silent,          // any other status: refused without a message
};

struct SettingMessage {
    std::string text; // empty: no message
    long style = 0;
    std::string title;
};

// The message the operator sees for a fault.
SettingMessage RefSetFaultMessage(const Edition& ed, RefSetFault fault, bool isRef);

// The fixed value's range check: it applies only while the fixed-value
// option is selected.
bool FixedValueInRange(bool isRef, double v);
RefSetFault CheckFixedValue(const RefSetForm& f);

// Builds the curve the form describes into `curve` (left as it was on a
// fault). The checks come first: the fixed value's range, then Type C with
// the board index; then the dispersion curve itself.
RefSetFault BuildRefSetCurve(Program& p, const RefSetForm& f, ReflSpectrum& curve);

// The dialog's file commands once the operator has chosen `path`. Each path
// goes into the configuration file after OK (DispersionPath, BoardDataPath):
// one that is not RecordablePath (outside the code page, or holding a control
// character) is refused first with the file message, and nothing is read or
// written. A failure shows the dialog's message. `curve` changes only when a file was read whole.
// Load of a reference file (reference mode) or an index file (film mode).
bool LoadDispersionFileAt(Program& p, bool isRef, const std::string& path, ReflSpectrum& curve);
// Load of the board data file (film mode).
bool LoadBoardDataFileAt(Program& p, const std::string& path, ReflSpectrum& curve);
// The save dialog of the curve: reference or index files, and all files; it
// starts at the file of the record in force, and a name is saved as chosen,
// without an extension added.
FileDialogRequest DispersionSaveRequest(const Program& p, bool isRef);
// Save of the curve under `path` chosen with DispersionSaveRequest; an
// existing file is replaced only after an explicit OK. True when the file
// was written.
bool SaveDispersionFileAt(Program& p, bool isRef, const std::string& path, const ReflSpectrum& curve);

// What the main window does after the dialog. Reference setting: an OK takes
// RefSetCurve as the reference reflectance; the view is redrawn either way.
void AfterReferenceSetting(Program& p, bool ok);
// Film-thickness setting: an OK takes RefSetCurve as the board index (board
// kind) or the coating index, then shows or hides the thickness controls,
// clears the last thickness and, when shown, resets the panel. No redraw.
void AfterThicknessSetting(Program& p, bool ok);

} // namespace mira
