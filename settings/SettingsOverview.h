#pragma once
// What the settings overview window shows: the text of every value label,
// computed from the data model alone (the window only puts them in place).
#include <optional>
#include <string>
#include <vector>

#include "measure/DataModel.h"

namespace mira {

struct OverviewValue {
    std::string label;               // the value label, "val<Row>" (see settingsOverviewCaptions)
    std::optional<std::string> text; // none: a choice the window has no word for; the label keeps its text
    bool operator==(const OverviewValue&) const = default;
};

// Every value label of the overview, frame by frame: the configuration
// path whole, the reference curve, sampling time, wavelength and
// reflectance axes, text step, chromaticity diagram, the reference's and
// the film's dispersion (kind, fixed value, coefficients, file name and
// shortened folder) and the standard's file. Numbers shown "as text" carry
// no blank, the band average's wavelengths carry the leading blank of the
// number text.
std::vector<OverviewValue> SettingsOverviewValues(const DataModel& m);

// Folder widths of the overview's path rows.
constexpr int kOverviewFolderWidth = 18;     // reference and standard
constexpr int kOverviewFilmFolderWidth = 16; // film index and board data

} // namespace mira
