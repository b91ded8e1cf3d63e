/*
 * Builds the settings overview's label texts from the data model. A Filler collects one
 * OverviewValue per row in the order SettingsOverviewValues adds them, so a new row appears in the
 * output where its call is placed. Numbers go through the number-form helpers: four decimals for
 * reflectance values and a seven-digit exponent form for dispersion coefficients. Choice indices
 * become words, or none when out of range. Paths split into a file name and a folder shortened to
 * a width.
 */
#include "settings/SettingsOverview.h"

#include "editions/InfoWindowTexts.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {

const char* onOff(bool on) { return on ? "On" : "Off"; }

std::string fixed4(double v) { return FixedForm(v, 4); }
std::string coefficient(double v) { return ExponentForm(v, 7); }

// The word for choice `value` of `words`, or none outside them.
std::optional<std::string> choice(int value, std::initializer_list<const char*> words) {
    // An index below 0 or at or past the word count gives nullopt, so the window keeps the label's
    // own text; a LabScale of 3 against three words gives none.
    if (value < 0 || value >= int(words.size())) return std::nullopt;
    return std::string(*(words.begin() + value));
}

class Filler {
public:
    // Each call appends, with no merging of repeated rows; row "SampleTime" becomes label
    // "valSampleTime".
    void add(const std::string& row, std::optional<std::string> text) { out.push_back({"val" + row, std::move(text)}); }

    // File name and folder of `path`, the folder shortened to `width`.
    void path(const std::string& fileRow, const std::string& folderRow, const std::string& path, int width) {
        std::string folder, name, shortened;
        // Only the folder is shortened; the file name is shown whole.
        SplitFilePath(path, folder, name);
        ShortenText(folder, width, shortened);
        add(fileRow, name);
        add(folderRow, shortened);
    }

    void dispersion(const std::string& frame, const DispersionRecord& d, int kinds, const SettingsOverviewTexts& t) {
        // The kind is checked against the caller's `kinds`, not against t.kinds itself: 4 for the
        // reference, 5 for the film.
        add(frame + "Kind", d.Kind >= 0 && d.Kind < kinds ? std::optional<std::string>(t.kinds[d.Kind]) : std::nullopt);
        add(frame + "Fixed", fixed4(d.FixedValue));
        // The six Schott coefficients are labelled from A0, while the Sellmeier rows below count
        // from 1 (SellA1..SellA3, SellB1..SellB3).
        for (int i = 0; i < 6; ++i) add(frame + "A" + std::to_string(i), coefficient(d.Schott[size_t(i)]));
        for (int i = 0; i < 3; ++i) add(frame + "SellA" + std::to_string(i + 1), coefficient(d.SellmeierA[size_t(i)]));
        for (int i = 0; i < 3; ++i) add(frame + "SellB" + std::to_string(i + 1), coefficient(d.SellmeierB[size_t(i)]));
    }

    std::vector<OverviewValue> out;
};

} // namespace

std::vector<OverviewValue> SettingsOverviewValues(const DataModel& m) {
    const SettingsOverviewTexts& t = settingsOverviewTexts(*m.edition);
    const ConfigRecord& c = m.Config;
    Filler f;
    f.add("ConfigPath", m.ConfigPath);
    f.add("ShowReference", c.ShowReference ? t.display : t.hide);
    f.add("SampleTime", GeneralForm(c.SampleTime));
    f.add("WaveFullScale", onOff(c.WaveFullScale));
    // The wavelength limits come from the model's SMinWave and SMaxWave, not from Config.
    f.add("MinWave", GeneralForm(m.SMinWave));
    f.add("MaxWave", GeneralForm(m.SMaxWave));
    f.add("WavePitch", GeneralForm(c.WavePitch));
    f.add("ReflAutoScale", onOff(c.ReflAutoScale));
    f.add("ReflMax", fixed4(c.ReflMax));
    f.add("ReflMin", fixed4(c.ReflMin));
    f.add("ReflAutoInterval", onOff(c.ReflAutoInterval));
    f.add("ReflInterval", fixed4(c.ReflInterval));
    f.add("AverageMin", NumberText(c.AverageMin));
    f.add("AverageMax", NumberText(c.AverageMax));
    f.add("TextStep", GeneralForm(c.TextStep));
    f.add("Diagram", c.DiagramXY ? t.diagramXY : t.diagramLab);
    // The index from IlluminantIndex picks one of four words; anything outside 0..3 shows none.
    f.add("Illuminant", choice(IlluminantIndex(c.Illuminant), {"A", "B", "C", "D65"}));
    // Fov2Degree false shows "10".
    f.add("FieldOfView", c.Fov2Degree ? "2" : "10");
    f.add("LabScale", choice(c.LabScale, {"10", "20", "40"}));
    // The reference has no board kind: its list ends at the file.
    f.dispersion("Ref", c.RefDispersion, 4, t);
    // Reference and standard folders use width 18; the film and board rows below use 16.
    f.path("RefFile", "RefFolder", c.RefDispersion.DispersionPath, kOverviewFolderWidth);
    f.path("StdFile", "StdFolder", c.StandardPath, kOverviewFolderWidth);
    f.add("ThickEnabled", onOff(c.ThickEnabled));
    f.add("ThickType", choice(c.ThickType, {"typeA", "typeB", "typeC"}));
    f.add("ThickUnit", choice(c.ThickUnit, {t.physical, t.optical}));
    f.dispersion("Film", c.FilmDispersion, 5, t);
    f.path("FilmFile", "FilmFolder", c.FilmDispersion.DispersionPath, kOverviewFilmFolderWidth);
    f.path("BoardFile", "BoardFolder", c.FilmDispersion.BoardDataPath, kOverviewFilmFolderWidth);
    return f.out;
}

} // namespace mira
