/*
 * Saves and loads the stock: a diagram format (an xy flag, an illuminant number and a 2-degree
 * flag) and up to kMaxStock points of three values each. StockOf and TakeStock copy between the
 * data model and a StockFileRecord. StockFileText writes the record in the order ParseStockText
 * reads it back: header, the three format lines, the count, then one comma row a point.
 * LoadStockFile and SaveStockFile add file access and messages, and the two commands add the
 * dialogs.
 */
#include "files/StockFile.h"

#include <algorithm>
#include <span>

#include "editions/CommonTexts.h"
#include "editions/StockTexts.h"
#include "measure/FileMessages.h"
#include "measure/SaveAs.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"

namespace mira {

namespace {
// Only this version is written; reading also accepts "3.00".
constexpr const char* kWrittenVersion = "3.21";
std::string headerOf(const Edition& ed, const char* version) {
    return OwnHeader(ed, std::string(" Ver") + version + " Stock File");
}
// The flags are kept as integers, true as -1 and false as 0.
int asInteger(bool b) { return b ? -1 : 0; }
} // namespace

std::string StockHeader(const Edition& ed) { return headerOf(ed, kWrittenVersion); }

StockFileRecord StockOf(const DataModel& m) {
    StockFileRecord r;
    r.Format = m.StockFormat;
    // The count is clamped to 0..kMaxStock so the copy never runs past the table. Points are
    // indexed from 1; entry 0 is not copied.
    r.Count = std::clamp(m.StockCount, 0, kMaxStock);
    for (int i = 1; i <= r.Count; ++i) r.Points[size_t(i)] = m.StockPoints[size_t(i)];
    return r;
}

void TakeStock(DataModel& m, const StockFileRecord& r) {
    m.StockFormat = r.Format;
    m.StockCount = std::clamp(r.Count, 0, kMaxStock);
    // The whole table is taken, entries past the count included; only the count is clamped.
    m.StockPoints = r.Points;
}

std::string StockFileText(const Edition& ed, const StockFileRecord& r) {
    TextWriter w;
    w.line(StockHeader(ed));
    // Any non-zero flag is written as true, so the -1 form reads back as true.
    w.line(BoolText(r.Format.DiagramXY != 0));
    w.printInt(int(r.Format.Illuminant));
    w.line(BoolText(r.Format.Fov2Degree != 0));
    // The same clamp as StockOf: a record with a count of 150 writes the count 100 and 100 points.
    const int count = std::clamp(r.Count, 0, kMaxStock);
    w.printInt(count);
    std::string point;
    for (int i = 1; i <= count; ++i) {
        const auto& v = r.Points[size_t(i)];
        point.clear();
        // Entries 1 to 3 of each point, with six decimals each, joined by commas. Entry 0 is not
        // written.
        AppendFixedForm(point, v[1], 6);
        point += ',';
        AppendFixedForm(point, v[2], 6);
        point += ',';
        AppendFixedForm(point, v[3], 6);
        w.line(point);
    }
    return w.text();
}

StockParse ParseStockText(const Edition& ed, const std::string& utf8, StockFileRecord& out, int& err) {
    TextReader r(utf8);
    err = FileOk;
    auto failed = [&](int e) {
        err = e;
        return StockParse::Failed;
    };
    std::string header;
    if (!r.readLine(header)) return failed(r.error());
    // Only this model's two versions, exactly as written.
    if (header != headerOf(ed, kWrittenVersion) && header != headerOf(ed, "3.00")) return StockParse::NotStockFile;

    StockFileRecord rec;
    bool xy = false, fov2 = false;
    int count = 0;
    // Any illuminant number is kept as the file states it.
    if (!r.readBoolLine(xy) || !r.readCodeLine(rec.Format.Illuminant) || !r.readBoolLine(fov2) ||
        !r.readIntLine(count))
        return failed(r.error());
    rec.Format.DiagramXY = asInteger(xy);
    rec.Format.Fov2Degree = asInteger(fov2);
    // The table holds 100 points; a count outside it is refused where the
    // point that does not fit would be read.
    if (count < 0) return failed(ErrSubscriptRange);
    for (int i = 1; i <= count; ++i) {
        if (i > kMaxStock) return failed(ErrSubscriptRange);
        auto& v = rec.Points[size_t(i)];
        if (!r.readNumberRow(std::span(v).subspan(1, 3))) return failed(r.error());
    }
    // The program's own file holds as many point lines as it counts, and
    // nothing after them but blank lines: a point doubled or left over is no
    // point of the stock.
    if (header == headerOf(ed, kWrittenVersion) && !OnlyBlankLinesLeft(r)) return failed(ErrSubscriptRange);
    rec.Count = count;
    // out is written only on success, so a failed parse leaves the caller's record unchanged.
    out = rec;
    return StockParse::Ok;
}

bool LoadStockFile(Program& p, const std::string& path) {
    const StockTexts& t = stockTexts(p.ed);
    std::string text;
    int err = ReadTextFile(path, p.ed.codePage, text);
    StockFileRecord rec;
    StockParse result = StockParse::Failed;
    // A read error skips the parse and reaches the generic message with the read error's number.
    if (!err) result = ParseStockText(p.ed, text, rec, err);
    switch (result) {
    case StockParse::Ok:
        TakeStock(p.m, rec);
        return true;
    case StockParse::NotStockFile:
        p.msg.MsgCall(std::string(t.loadError) + "\r\r" + StockHeader(p.ed) + t.notTheFile + "\r\r" + t.checkFile,
                      kStyleError, commonTexts(p.ed).errorTitle);
        return false;
    case StockParse::Failed:
        break;
    }
    ShowCommandError(p.msg, p.ed, err);
    return false;
}

bool SaveStockFile(Program& p, const std::string& path) {
    if (int err = SaveTextFileSafely(path, StockFileText(p.ed, StockOf(p.m)), p.ed.codePage)) {
        ShowCommandError(p.msg, p.ed, err);
        return false;
    }
    return true;
}

bool StockLoadCommand(Program& p) {
    FileDialogRequest req;
    req.filter = stockTexts(p.ed).filter;
    const std::optional<ChosenName> name = AskFileName(p, req);
    // False both when the dialog is cancelled and when the file fails to load.
    return name && LoadStockFile(p, name->typed);
}

bool StockSaveCommand(Program& p) {
    SaveSteps s;
    s.question = stockTexts(p.ed).fileExists;
    s.save = [&p](const std::string& path) { return SaveStockFile(p, path); };
    // The Load dialog lists stock files by their extension.
    return SaveAs(p, SaveDialogRequest(stockTexts(p.ed).filter, 1, DefaultExtension(".stc")), s) == SaveOutcome::Saved;
}

} // namespace mira
