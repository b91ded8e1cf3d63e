#include "instrument/Calibration.h"

#include <algorithm>

#include "editions/CalibrationTexts.h"
#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"

namespace mira {

namespace {
constexpr const char* kHeaderRest = " Ver 3.21 Calibration File";
} // namespace

std::string CalibrationPath(const Program& p) { return p.m.StartDir + "/" + "mira.cal"; }

bool LoadCalibrationFile(Program& p) {
    const std::string path = CalibrationPath(p);
    const ConfigTexts& t = configTexts(p.ed);
    std::string text;
    int err = ReadTextFile(path, p.ed.codePage, text);
    if (!err) {
        // Line 1 is not checked beyond the model: a file of a hand-made or
        // older header is read. The other model's file holds the other
        // instrument's shift, which would put every spectrum off by the
        // difference.
        TextReader r(std::move(text));
        std::string header;
        bool alone = true;
        int shift = 0;
        if (!r.readHeaderLine(header, alone)) {
            err = r.error();
        } else if (NamesOtherModel(header, p.ed)) {
            p.m.WavelengthShift = 4;
            p.msg.MsgCall(std::string(t.otherModelCalibration) + "\r\r" + t.calFilename + ":" + path + "\r\r" + t.calIs +
                              NumberText(p.m.WavelengthShift) + t.calSetted,
                          kStyleWarning, commonTexts(p.ed).warningTitle);
            return false;
        } else if (!alone) {
            err = ErrTypeMismatch;
        } else if (!r.readIntLine(shift)) {
            err = r.error();
        } else if (IsOwnHeader(header, kHeaderRest) && !OnlyBlankLinesLeft(r)) {
            // The program writes the shift and nothing after it: a line
            // more leaves it unclear which line is the shift.
            err = ErrSubscriptRange;
        } else {
            // Any 16-bit shift is used as the file holds it; only the dialog
            // keeps to 0..7. A shift from an edited file that would read past
            // the light spectrum fails each measurement with the calculation's
            // message (the reflectance calculation reads nothing outside it).
            p.m.WavelengthShift = shift;
            return true;
        }
    }
    p.m.WavelengthShift = 4;
    p.msg.MsgCall(FileErrorMessage(t.calLoadError, err, t.calFilename, path,
                                   t.calIs + NumberText(p.m.WavelengthShift) + t.calSetted),
                  MsgOk, commonTexts(p.ed).errorTitle);
    return false;
}

bool CalibrationFileOfOtherModel(const Program& p) { return FileOfOtherModel(CalibrationPath(p), p.ed); }

std::string CalibrationHeader(const Edition& ed) { return OwnHeader(ed, kHeaderRest); }

std::string CalibrationFileText(const Edition& ed, int shift) {
    TextWriter w;
    w.line(CalibrationHeader(ed));
    w.printInt(shift);
    return w.text();
}

int SaveCalibrationFile(const std::string& path, const Edition& ed, int shift) {
    return SaveTextFileSafely(path, CalibrationFileText(ed, shift), ed.codePage);
}

bool ShiftKeyAccepted(int keyAscii) { return keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9'); }

int ShiftUp(int shiftValue) { return std::min(shiftValue + 1, kMaxWavelengthShift); }
int ShiftDown(int shiftValue) { return std::max(shiftValue - 1, kMinWavelengthShift); }

ShiftCheck CheckShiftText(const std::string& text, int& shiftValue) {
    if (text.find_first_not_of(' ') == std::string::npos) return ShiftCheck::NotNumeric;
    double v = 0;
    if (StrictDouble(text, v) != FileOk) return ShiftCheck::NotNumeric;
    // Beyond a 16-bit value: refused without touching the shift being edited.
    if (!(v > -32768.5 && v < 32767.5)) return ShiftCheck::OutOfRange;
    shiftValue = static_cast<int>(RoundHalfEven(v));
    if (shiftValue < kMinWavelengthShift || shiftValue > kMaxWavelengthShift) return ShiftCheck::OutOfRange;
    return ShiftCheck::Ok;
}

WaveCalAfterOk WaveCalOk(Program& p, const std::string& text, int& shiftValue) {
    const CalibrationTexts& t = calibrationTexts(p.ed);
    const CommonTexts& c = commonTexts(p.ed);
    if (CheckShiftText(text, shiftValue) != ShiftCheck::Ok) {
        do {
            p.msg.MsgCall(t.rangeError, MsgOkCancel, c.errorTitle);
        } while (p.msg.MsgRtrns != AnswerOk);
        return WaveCalAfterOk::StayOpen;
    }
    const std::string path = CalibrationPath(p);
    const char* kindName = configTexts(p.ed).calFilename;
    p.msg.MsgCall(std::string(t.applyQuestion) + "\r\r" + kindName + ":" + path, MsgOkCancel, c.infoTitle);
    if (p.msg.MsgRtrns == AnswerCancel) return WaveCalAfterOk::Hide;
    if (p.msg.MsgRtrns != AnswerOk) return WaveCalAfterOk::StayOpen;
    // The folder's file may be the other model's (both models started in one
    // folder): it is the other instrument's calibration, replaced only when
    // the operator says so. Its answers act as the question's before it.
    if (CalibrationFileOfOtherModel(p)) {
        p.msg.MsgCall(configTexts(p.ed).fileExists, kStyleOkCancelWarning, c.warningTitle);
        if (p.msg.MsgRtrns == AnswerCancel) return WaveCalAfterOk::Hide;
        if (p.msg.MsgRtrns != AnswerOk) return WaveCalAfterOk::StayOpen;
    }
    p.m.WavelengthShift = shiftValue;
    if (const int err = SaveCalibrationFile(path, p.ed, p.m.WavelengthShift))
        p.msg.MsgCall(FileErrorMessage(t.createError, err, kindName, path), MsgOk, c.errorTitle);
    return WaveCalAfterOk::Hide;
}

} // namespace mira
