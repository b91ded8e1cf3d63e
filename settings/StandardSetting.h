#pragma once
// The standard setting without its window: the dialog's working copy, the
// candidate standard built from it, the rule groups that refuse one, the
// sort of the reflectance conditions, and what the main window does after
// the dialog.
#include <array>
#include <functional>
#include <string>

#include "measure/Program.h"

namespace mira {

// A band's check box and its two boxes.
struct BandForm {
    bool use = false;
    std::string min, max;
};

// The dialog's boxes and check boxes as the operator left them (1..10 for
// the conditions; element 0 unused).
struct StandardForm {
    bool refUse = false;
    std::array<bool, 11> condUse{};
    std::array<std::string, 11> wave, min, max;
    BandForm average;
    BandForm wavelength;
    bool peak = false; // the "Peak" option rather than "Bottom"
    BandForm chroma, hue, luminous;
    bool chromaShow = false;
    std::string chromaValue;
    bool hueShow = false;
    std::string hueValue;
};

// The form as the dialog shows the records: a check box ticked only for a
// field that holds true, every number as a box shows it ("500", "10.5", "0").
// The 440-840 nm model has no colour criteria and leaves their boxes empty.
StandardForm StandardFormFromRecords(const Edition& ed, const StandardRecord& s, const StandardLine& chroma,
                                     const StandardLine& hue);

struct StandardCandidate {
    StandardRecord std;
    StandardLine chroma;
    StandardLine hue;
};

// One of the boxes OK reads as a number; `condition` 1..10 for the boxes of
// the reflectance conditions.
struct StandardBox {
    enum Field {
        None,
        Wave,
        Min,
        Max,
        AverageMin,
        AverageMax,
        WavelengthMin,
        WavelengthMax,
        ChromaMin,
        ChromaMax,
        HueMin,
        HueMax,
        LuminousMin,
        LuminousMax,
        ChromaValue,
        HueValue
    };
    Field field = None;
    int condition = 0;
    bool operator==(const StandardBox&) const = default;
};

// Builds the candidate from the form. False when a box that the edition
// checks holds no number (every box, whatever its check box says; a
// condition wavelength must also fit a 16-bit integer after rounding half to
// even); the candidate is then incomplete, and `wrong` (when given) names the
// first such box in the order the dialog shows them: each condition's
// wavelength, minimum and maximum, then the average, wavelength, chroma, hue
// and luminous bands' minimum and maximum, then the chroma and hue values.
// The 440-840 nm model reads none of the colour boxes and leaves the colour
// bands and both lines zero.
bool BuildStandardCandidate(const Edition& ed, const StandardForm& f, StandardCandidate& out,
                            StandardBox* wrong = nullptr);

// The rule groups in the order they are evaluated, and the problems a group
// can report.
enum class StandardGroup { None, Conditions, Duplicates, Average, Wavelength, Luminous, Chroma, Hue };
enum class StandardProblem { None, OutOfWaveRange, Negative, TurnOver, SameWave, OutOfRange };

struct StandardFault {
    StandardGroup group = StandardGroup::None;
    StandardProblem problem = StandardProblem::None;
    bool operator==(const StandardFault&) const = default;
};

// Runs every group that applies and answers the last one that failed
// (group None when all passed). The luminous band is checked whether or not
// it is enabled; the 440-840 nm model checks only the conditions, their
// duplicates, the average and the wavelength band, over 440..840 nm.
StandardFault CheckStandardRules(const Edition& ed, const StandardRecord& s);
// Its message: the group's subject followed directly by the problem.
std::string StandardFaultMessage(const Edition& ed, const StandardFault& fault);

// When reflectance judgement is on: the enabled conditions first, sorted by
// wavelength (equal wavelengths keep their order), then the disabled ones in
// their order; each condition moves whole.
void SortConditions(StandardRecord& s);

// The standard file's reader and writer as the dialog reaches them; tests
// put their own in place.
struct StandardFileAccess {
    std::function<bool(Program&, const std::string&, StandardRecord&, StandardLine&, StandardLine&)> load;
    std::function<bool(Program&, const std::string&, const StandardRecord&, const StandardLine&, const StandardLine&)>
        save;
};
// LoadStandardFile and SaveStandardFile.
StandardFileAccess StandardFiles();

// OK's checks of the boxes: every number read, the rules passed, the
// conditions sorted into `c`. False after the message of the refusal; when a
// box held no number, `wrong` (when given) names it, for the operator to
// correct.
bool CheckedStandardCandidate(Program& p, const StandardForm& f, StandardCandidate& c, StandardBox* wrong = nullptr);
// Puts the candidate in force as Standard, ChromaStandard and HueStandard.
void TakeOverStandard(DataModel& m, const StandardCandidate& c);

// The dialog's save dialog: standard files, and ".std" for a name chosen
// without an extension.
FileDialogRequest StandardSaveRequest();
// The dialog's Save once the operator has chosen `chosen` with
// StandardSaveRequest, which adds ".std" to a name without an extension
// (SaveUnderChosenName, measure/SaveAs.h). The path becomes
// Config.StandardPath, which the configuration file records: one that is not
// RecordablePath (outside the code page, or holding a control character) is
// refused first with the file message.
// Then OK's checks, and an existing file is replaced only after an explicit
// OK. The checked criteria are then in force, written or not; a written file
// becomes Config.StandardPath. True when the file was written. A box
// without a number is named in `wrong` as by CheckedStandardCandidate.
bool SaveStandardAs(Program& p, const StandardFileAccess& files, const StandardForm& f, const std::string& chosen,
                    StandardBox* wrong = nullptr);
// The dialog's Load of `path`, refused like Save's path. The criteria in
// force are replaced only by a file read whole, which becomes
// Config.StandardPath. True when it was read.
bool LoadStandardFrom(Program& p, const StandardFileAccess& files, const std::string& path);

// After the standard dialog: the judgement headings from the standard, the
// selected slot judged again, the view redrawn and the chromaticity panel's
// diagram drawn anew.
void AfterStandardSetting(Program& p);

} // namespace mira
