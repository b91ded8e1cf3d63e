/*
 * Builds and writes the film-thickness trend's text file, and checks the trend scale dialog's
 * bounds. ThicknessSaveAsCommand prepares a save request at the last saved path and hands SaveAs a
 * save step and an adopt step. The save step first sets the history's unit from the configuration,
 * then SaveThicknessFile writes ThicknessFileText. AcceptTrendScale converts both box texts and
 * stores the three scale settings only after TrendScaleAcceptable passes them.
 */
#include "files/ThicknessFile.h"

#include <algorithm>

#include "editions/CommonTexts.h"
#include "editions/TrendTexts.h"
#include "measure/SaveAs.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/NumberReading.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"

namespace mira {

namespace {
constexpr double kScaleLimit = 20000;
constexpr double kScaleSpanMin = 100;
} // namespace

std::string ThicknessHeader(const Edition& ed) { return OwnHeader(ed, " Ver 3.21 Thickness File"); }

std::string ThicknessFileText(const Edition& ed, const ThicknessHistory& h) {
    TextWriter w;
    w.line(ThicknessHeader(ed));
    // The count is clamped so the loop never indexes past Value, and the written count always
    // matches the number of value lines. For example, a Count of -2 writes 0 and no values; values
    // are read from index 1.
    const int count = std::clamp(h.Count, 0, kMaxTrendPoints);
    w.printInt(count);
    w.line(h.UnitNm ? "[nm]" : "[nd]");
    for (int i = 1; i <= count; ++i) w.printDouble(h.Value[size_t(i)]);
    return w.text();
}

bool SaveThicknessFile(Program& p, const std::string& path) {
    if (SaveTextFileSafely(path, ThicknessFileText(p.ed, p.m.ThicknessTrend.History), p.ed.codePage) != FileOk) {
        p.msg.MsgCall(trendTexts(p.ed).writeError, kStyleError, commonTexts(p.ed).errorTitle);
        return false;
    }
    return true;
}

bool ThicknessSaveAsCommand(Program& p) {
    const TrendTexts& t = trendTexts(p.ed);
    ThicknessTrendRecord& trend = p.m.ThicknessTrend;
    FileDialogRequest req = SaveDialogRequest(t.filter, 1, DefaultExtension::None());
    req.fileName = trend.LastSavedPath;
    SaveSteps s;
    s.question = t.fileExists;
    s.questionStyle = MsgOkCancel;
    s.save = [&p, &trend](const std::string& path) {
        // The values keep no unit of their own: the file states the one in force now.
        trend.History.UnitNm = p.m.Config.ThickUnit != ThickUnitOptical;
        return SaveThicknessFile(p, path);
    };
    // Only the path is remembered here; the unit was already set by the save step.
    s.adopt = [&trend](const std::string& path) { trend.LastSavedPath = path; };
    return SaveAs(p, req, s) == SaveOutcome::Saved;
}

bool TrendScaleAcceptable(double min, double max) {
    // The bounds are inclusive. For example, min 0 and max 100 passes, while min 50 and max 120
    // fails, since its span of 70 is under 100.
    return max >= 0 && max <= kScaleLimit && min >= 0 && min <= kScaleLimit && max - min >= kScaleSpanMin;
}

bool AcceptTrendScale(Program& p, bool autoScale, const std::string& minText, const std::string& maxText) {
    const double min = PlainNumber(minText);
    const double max = PlainNumber(maxText);
    if (!TrendScaleAcceptable(min, max)) {
        p.msg.MsgCall(trendTexts(p.ed).scaleRange, kStyleError, commonTexts(p.ed).errorTitle);
        return false;
    }
    ThicknessTrendRecord& t = p.m.ThicknessTrend;
    // The tick box does not bypass the range check, so automatic scaling is stored together with
    // the checked bounds.
    t.IsAutoYScale = autoScale;
    t.MinYScale = min;
    t.MaxYScale = max;
    return true;
}

} // namespace mira
