#pragma once
// The wavelength shift and its calibration file mira.cal in StartDir: the
// reader run at start-up, and the checks and the writer of the calibration
// dialog (the dialog itself is display/dialogs/WaveCalDisp).
#include <string>

#include "editions/Edition.h"
#include "measure/Program.h"

namespace mira {

// The shifts the dialog accepts and its up-down buttons reach (a file may
// hold any other).
constexpr int kMinWavelengthShift = 0;
constexpr int kMaxWavelengthShift = 7;

// StartDir/mira.cal.
std::string CalibrationPath(const Program& p);

// Reads WavelengthShift from mira.cal: a header line of any text but the
// other model's, then a line holding any 16-bit whole number. False (shift 4,
// after its message) when the file cannot be read or holds no such line; a
// file of the other wavelength model gets a warning of its own, with its path
// and the shift 4, and is left as it is.
bool LoadCalibrationFile(Program& p);
// True when mira.cal in StartDir is a calibration file of the other
// wavelength model.
bool CalibrationFileOfOtherModel(const Program& p);

// "MIRA-LX 380-780 Ver 3.21 Calibration File" (440-840 in that model).
std::string CalibrationHeader(const Edition& ed);
// The file's text: the header, then the shift in print form (" 4 ").
std::string CalibrationFileText(const Edition& ed, int shift);
// Writes the file through a temporary one, so a failed write leaves the old
// file as it was. FileOk or the error number.
int SaveCalibrationFile(const std::string& path, const Edition& ed, int shift);

// The dialog's key filter: Backspace (8) and the digits pass, every other
// character is discarded.
bool ShiftKeyAccepted(int keyAscii);
// The up-down buttons start from the shift being edited, not from the text.
int ShiftUp(int shiftValue);
int ShiftDown(int shiftValue);

// The check of the entered text on OK.
enum class ShiftCheck {
    Ok,
    NotNumeric, // empty, or not a number
    OutOfRange, // a number outside 0..7
};
// A numeric text sets `shiftValue` to its value as a whole number (also when
// it is then refused as out of range); a text that is not numeric leaves it.
ShiftCheck CheckShiftText(const std::string& text, int& shiftValue);

// What the dialog does after OK.
enum class WaveCalAfterOk { StayOpen, Hide };
// The OK press: the check (its message until answered with OK), the question,
// the replace question when the folder's file is the other model's, and on OK
// the new shift, in effect at once, written to the file (its message when
// that fails; the shift stays in effect). Cancel to either question hides
// the dialog with nothing changed; a question closed without an answer
// leaves it open.
WaveCalAfterOk WaveCalOk(Program& p, const std::string& text, int& shiftValue);

} // namespace mira
