#include "measure/Bunsan.h"

#include <cmath>

#include "editions/BunsanTexts.h"
#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "measure/DataFileFormat.h"
#include "measure/DispersionFileFormat.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/TextReader.h"

namespace mira {

namespace {

// A square root that refuses negative and non-finite radicands.
bool checkedSqrt(double v, double& out) {
    if (!std::isfinite(v) || v < 0) return false;
    out = std::sqrt(v);
    return true;
}

bool checkedDiv(double num, double den, double& out) {
    if (den == 0) return false;
    out = num / den;
    return std::isfinite(out);
}

// Fills a curve from a per-wavelength function; the target is written only
// when every value could be computed.
template <typename F> bool fillCurve(int startWave, ReflSpectrum& result, F valueAt) {
    ReflSpectrum scratch{};
    for (int i = 0; i < kReflPoints; ++i) {
        const double lambdaUm = (startWave + i) / 1000.0;
        if (!valueAt(lambdaUm, scratch[i])) return false;
    }
    result = scratch;
    return true;
}

template <typename F> bool mapCurve(const ReflSpectrum& values, ReflSpectrum& result, F convert) {
    ReflSpectrum scratch{};
    for (int i = 0; i < kReflPoints; ++i)
        if (!convert(values[i], scratch[i])) return false;
    result = scratch;
    return true;
}

bool indexToReflectanceValue(double n, double& r) {
    double ratio = 0;
    if (!checkedDiv(1 - n, n + 1, ratio)) return false;
    // Square first, then scale: the other order rounds differently in the last digit.
    r = 100 * (ratio * ratio);
    return std::isfinite(r);
}

bool reflectanceToIndexChecked(double r, double& n) {
    double root = 0;
    if (!checkedSqrt(r / 100, root)) return false;
    return checkedDiv(1 + root, 1 - root, n);
}

} // namespace

bool SchottValue(const std::array<double, 6>& a, double lambdaUm, double& n) {
    if (lambdaUm == 0) return false;
    // Each power on its own, as the formula is written: products of 1/L^2
    // round differently in the last digit.
    const double L = lambdaUm;
    const double n2 = a[0] + a[1] * std::pow(L, 2) + a[2] * std::pow(L, -2) + a[3] * std::pow(L, -4) +
                      a[4] * std::pow(L, -6) + a[5] * std::pow(L, -8);
    return checkedSqrt(n2, n);
}

bool SellmeierValue(const std::array<double, 3>& a, const std::array<double, 3>& b, double lambdaUm, double& n) {
    const double l2 = lambdaUm * lambdaUm;
    double n2 = 1;
    for (int k = 0; k < 3; ++k) {
        double term = 0;
        if (!checkedDiv(a[k] * l2, l2 - b[k], term)) return false;
        n2 += term;
    }
    return checkedSqrt(n2, n);
}

bool SchottIndex(int startWave, const std::array<double, 6>& coefficients, ReflSpectrum& result) {
    return fillCurve(startWave, result,
                     [&](double l, double& n) { return SchottValue(coefficients, l, n); });
}

bool SellmeierIndex(int startWave, const std::array<double, 3>& a, const std::array<double, 3>& b,
                    ReflSpectrum& result) {
    return fillCurve(startWave, result, [&](double l, double& n) { return SellmeierValue(a, b, l, n); });
}

bool IndexToReflectance(const ReflSpectrum& values, ReflSpectrum& result) {
    return mapCurve(values, result, indexToReflectanceValue);
}

bool ReflectanceToIndex(const ReflSpectrum& values, ReflSpectrum& result) {
    return mapCurve(values, result, reflectanceToIndexChecked);
}

void ReflectanceToIndexValue(double R, double& N) {
    if (!reflectanceToIndexChecked(R, N)) N = kNoIndex;
}

double ReflectanceToIndexValue(double R) {
    double n = 0;
    ReflectanceToIndexValue(R, n);
    return n;
}

int GetBunsanArray(Program& p, bool asReflectance, const DispersionRecord& setting, ReflSpectrum& result) {
    const int start = p.m.startWave();
    ReflSpectrum scratch{};
    switch (setting.Kind) {
    case KindFixed:
        // A fixed value is taken as it stands: a reflectance for the reference, an index for the film.
        scratch.fill(setting.FixedValue);
        break;
    case KindSchott:
    case KindSellmeier: {
        const bool ok = setting.Kind == KindSchott
                            ? SchottIndex(start, setting.Schott, scratch)
                            : SellmeierIndex(start, setting.SellmeierA, setting.SellmeierB, scratch);
        if (!ok) return DispersionFormulaFailed;
        if (asReflectance && !IndexToReflectance(scratch, scratch)) return DispersionFormulaFailed;
        break;
    }
    case KindFile:
        if (!LoadDispersionFile(p, setting.DispersionPath, scratch)) return DispersionFileNotLoaded;
        break;
    case KindBoard:
        if (!LoadBoardIndexFile(p, setting.BoardDataPath, scratch)) return DispersionBoardNotLoaded;
        break;
    default: {
        // Only a hand-edited configuration gets here; the caller's curve stays as it was.
        const BunsanTexts& t = bunsanTexts(p.ed);
        p.msg.MsgCall(t.badKind, MsgOk, t.title);
        return DispersionFormulaFailed;
    }
    }
    result = scratch;
    return DispersionOk;
}

bool LoadBoardIndexFile(Program& p, const std::string& path, ReflSpectrum& values) {
    std::string text;
    if (ReadTextFile(path, p.ed.codePage, text) != FileOk) return false;
    std::string header;
    if (!TextReader(text).readLine(header)) return false;
    if (GetFileVersion(header, "DAT", p.ed) < 1) {
        const BunsanTexts& t = bunsanTexts(p.ed);
        p.msg.MsgCall(t.boardFileHeader, MsgOk, t.title);
        return false;
    }
    ReflSpectrum refl{};
    if (!ReadFirstDataSet(text, path, p.ed, refl)) return false;
    return ReflectanceToIndex(refl, values);
}

namespace {
void showCurveError(Program& p, int status, bool film, ApplyFrom from) {
    const ConfigTexts& t = configTexts(p.ed);
    const bool named = from == ApplyFrom::OpenConfig;
    const std::string prefix = named ? (film ? t.index : t.reference) : "";
    std::string text = t.otherCurveError;
    if (status == DispersionFormulaFailed) text = prefix + t.curveFailed;
    else if (status == DispersionFileNotLoaded) text = prefix + t.indexFileNotLoaded;
    else if (status == DispersionBoardNotLoaded && film) text = t.boardNotLoaded;
    if (named)
        p.msg.MsgCall(text, MsgOk, t.curveTitle);
    else
        p.msg.MsgCall(text, kStyleError, commonTexts(p.ed).errorTitle);
}
} // namespace

void ApplyDispersionSettings(Program& p, ApplyFrom from) {
    ReflSpectrum curve{};
    int status = GetBunsanArray(p, true, p.m.Config.RefDispersion, curve);
    if (status == DispersionOk) p.m.ReferenceReflectance = curve;
    else showCurveError(p, status, false, from);

    curve.fill(0);
    status = GetBunsanArray(p, false, p.m.Config.FilmDispersion, curve);
    if (status == DispersionOk) p.m.FilmIndex = curve;
    else showCurveError(p, status, true, from);
    if (p.m.Config.FilmDispersion.Kind == KindBoard && (status == DispersionOk || from == ApplyFrom::StartUp))
        p.m.BoardIndex = p.m.FilmIndex;
}

} // namespace mira
