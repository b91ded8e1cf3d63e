/*
 * Builds the standard dialog with fixed twip geometry, fills its boxes from the model's Standard,
 * ChromaStandard and HueStandard records through StandardFormFromRecords, and reads them back as a
 * StandardForm. OK passes that form to CheckedStandardCandidate and, only when the check succeeds,
 * TakeOverStandard writes the result into the model before the dialog closes. Save and Load work
 * through the files accessor and, on success, refill the boxes from the records. When a check
 * rejects a box, the StandardBox it names is mapped back to its line edit, which takes the focus
 * with its text selected. A mouse tick on a check box moves the focus to that criterion's first
 * box.
 */
#include "display/dialogs/StandardFrm.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "display/MainWindow.h"
#include "display/QtHelpers.h"
#include "display/Twips.h"
#include "editions/StandardFrmTexts.h"
#include "measure/SaveAs.h"

namespace mira {

namespace {

// Three digits typed at most into a wavelength box; a value from a file
// (450.5, a disabled condition at 1000) is shown whole and kept as it is.
constexpr int kWaveChars = 3;

// Every label made here is 255 twips tall; only its position, width and text vary.
QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* l = new QLabel(caption, parent);
    l->setGeometry(tw(left), tw(top), tw(width), tw(255));
    return l;
}

// The first row of a frame starts here, clear of the frame's title and top
// border line.
constexpr int kFirstRowTop = 285;

// Frames inside a frame stand this far in from its left and right borders,
// so that its border never runs through their captions.
constexpr int kInnerFrameInset = 120;

// A band's frame: its check box on the first row, "Min" and "Max" boxes on the second.
QGroupBox* bandFrame(QWidget* parent, const char* name, int left, int top, int width, TickCheckBox*& ck,
                     const char* ckName, LimitedLineEdit*& minBox, const char* minName, LimitedLineEdit*& maxBox,
                     const char* maxName) {
    // Band frames are 855 twips tall. The check box ends at 510, where the Min and Max boxes
    // start, and each caption sits 30 twips below the top of its box.
    auto* f = place(new QGroupBox(parent), name, left, top, width, 855);
    ck = place(new TickCheckBox(f), ckName, 120, kFirstRowTop, 2775, 510 - kFirstRowTop);
    label(f, QStringLiteral("Min"), 120, 540, 375);
    minBox = place(new LimitedLineEdit(f), minName, 480, 510, 1095, 285);
    label(f, QStringLiteral("Max"), 1800, 540, 375);
    maxBox = place(new LimitedLineEdit(f), maxName, 2160, 510, 1095, 285);
    return f;
}

} // namespace

// The base handler runs first, so isChecked() already gives the new state; only a click that
// leaves the box ticked calls onMouseTick. Toggling with the keyboard does not pass through this
// handler.
void TickCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    QCheckBox::mouseReleaseEvent(e);
    if (isChecked() && onMouseTick) onMouseTick();
}

StandardFrm::StandardFrm(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("StandardFrm");
    setModal(true);
    UseDialogFont(this);
    // The dialog is 10440 by 7080 twips and cannot be resized.
    setFixedSize(tw(10440), tw(7080));

    // Reflectance conditions, two columns of five.
    Frame1 = place(new QGroupBox(this), "Frame1", 120, 60, 5880, 6015);
    ref_ck = place(new QCheckBox(Frame1), "ref_ck", 240, kFirstRowTop, 3000, 255);
    // Entry 0 is empty so that the index equals the condition number; condition 10 gets Frame4.
    static const char* frameNames[] = {"", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9",
                                       "Frame10", "Frame11", "Frame12", "Frame13", "Frame4"};
    for (int i = 1; i <= 10; ++i) {
        // Conditions 1 to 5 fill the left column and 6 to 10 the right; for condition 7, col 1 and
        // row 1 place the frame at left 3000 and top 1665.
        const int col = (i - 1) / 5, row = (i - 1) % 5;
        auto* f = place(new QGroupBox(Frame1), frameNames[i], 120 + 2880 * col, 600 + 1065 * row, 2760, 975);
        CondFrame[size_t(i)] = f;
        IsUse[size_t(i)] = place(new TickCheckBox(f), "IsUse", 120, kFirstRowTop, 1095, 255);
        // setCaptions later finds this label by its object name inside the condition's frame.
        label(f, QString(), 1200, 300, 540)->setObjectName(QStringLiteral("WaveLab"));
        refwave_txt[size_t(i)] = place(new LimitedLineEdit(f, kWaveChars), "refwave_txt", 1740, kFirstRowTop, 555, 285);
        label(f, QStringLiteral("nm"), 2340, 300, 375);
        label(f, QStringLiteral("Min"), 120, 630, 375);
        Min_txt[size_t(i)] = place(new LimitedLineEdit(f), "Min_txt", 480, 600, 855, 285);
        label(f, QStringLiteral("Max"), 1440, 630, 375);
        Max_txt[size_t(i)] = place(new LimitedLineEdit(f), "Max_txt", 1800, 600, 855, 285);
        // Each of the four input widgets of a condition carries its number, 1 to 10, as the
        // "index" property.
        for (QWidget* w : {static_cast<QWidget*>(IsUse[size_t(i)]), static_cast<QWidget*>(refwave_txt[size_t(i)]),
                           static_cast<QWidget*>(Min_txt[size_t(i)]), static_cast<QWidget*>(Max_txt[size_t(i)])})
            w->setProperty("index", i);
    }

    // Average and wavelength bands.
    Frame18 = bandFrame(this, "Frame18", 6180, 60, 4095, averef_ck, "averef_ck", aveMin_txt, "aveMin_txt",
                        aveMax_txt, "aveMax_txt");
    Frame2 = place(new QGroupBox(this), "Frame2", 6180, 960, 4095, 1095);
    wave_ck = place(new TickCheckBox(Frame2), "wave_ck", 120, kFirstRowTop, 2055, 255);
    bottom_op = place(new QRadioButton(Frame2), "bottom_op", 2220, kFirstRowTop, 915, 255);
    peak_op = place(new QRadioButton(Frame2), "peak_op", 3180, kFirstRowTop, 855, 255);
    label(Frame2, QStringLiteral("Min"), 120, 660, 375);
    WaveMin_txt = place(new LimitedLineEdit(Frame2, kWaveChars), "WaveMin_txt", 480, 630, 735, 285);
    label(Frame2, QStringLiteral("Max"), 1560, 660, 375);
    WaveMax_txt = place(new LimitedLineEdit(Frame2, kWaveChars), "WaveMax_txt", 1920, 630, 735, 285);
    label(Frame2, QStringLiteral("nm"), 2760, 660, 375);

    // Colour criteria.
    constexpr int kSikidoWidth = 4095;
    // The inner frames are 4095 - 240 = 3855 twips wide; the two standard-value frames are (3855 -
    // 75) / 2 = 1890 each, so Frame15 starts at 2085 and ends at 3975, 120 in from the right
    // border.
    constexpr int kInnerLeft = kInnerFrameInset, kInnerWidth = kSikidoWidth - 2 * kInnerFrameInset;
    constexpr int kStandardGap = 75, kStandardWidth = (kInnerWidth - kStandardGap) / 2;
    SikidoFrame = place(new QGroupBox(this), "SikidoFrame", 6180, 2100, kSikidoWidth, 3975);
    // The inner frames start 885 twips apart (300, 1185, 2070, 2955), leaving 30 twips between
    // 855-tall bands; Frame14 and Frame15 end at 3945, inside the 3975-tall outer frame.
    Frame16 = bandFrame(SikidoFrame, "Frame16", kInnerLeft, 300, kInnerWidth, C_ck, "C_ck", CMin_txt, "CMin_txt",
                        CMax_txt, "CMax_txt");
    Frame17 = bandFrame(SikidoFrame, "Frame17", kInnerLeft, 1185, kInnerWidth, h_ck, "h_ck", hMin_txt, "hMin_txt",
                        hMax_txt, "hMax_txt");
    Frame19 = bandFrame(SikidoFrame, "Frame19", kInnerLeft, 2070, kInnerWidth, Rv_ck, "Rv_ck", RvMin_txt,
                        "RvMin_txt", RvMax_txt, "RvMax_txt");
    Frame14 = place(new QGroupBox(SikidoFrame), "Frame14", kInnerLeft, 2955, kStandardWidth, 990);
    CDisp_ck = place(new TickCheckBox(Frame14), "CDisp_ck", 120, kFirstRowTop, 1695, 255);
    Label27 = place(new QLabel(Frame14), "Label27", 120, 600, 795, 255);
    CStand_txt = place(new LimitedLineEdit(Frame14), "CStand_txt", 960, 570, 915, 285);
    Frame15 = place(new QGroupBox(SikidoFrame), "Frame15", kInnerLeft + kStandardWidth + kStandardGap, 2955,
                    kStandardWidth, 990);
    hDisp_ck = place(new TickCheckBox(Frame15), "hDisp_ck", 120, kFirstRowTop, 1695, 255);
    Label28 = place(new QLabel(Frame15), "Label28", 120, 600, 795, 255);
    hStand_txt = place(new LimitedLineEdit(Frame15), "hStand_txt", 960, 570, 915, 285);

    ok_bt = place(new QPushButton(QStringLiteral("OK"), this), "ok_bt", 6180, 6180, 975, 375);
    // Cancel only rejects and leaves the model's records as they are; changes already made by Save
    // or Load stay.
    cansel_bk = place(new QPushButton(QStringLiteral("Cancel"), this), "cansel_bk", 7215, 6180, 975, 375);
    save_bt = place(new QPushButton(QStringLiteral("Save"), this), "save_bt", 8250, 6180, 975, 375);
    load_bt = place(new QPushButton(QStringLiteral("Load"), this), "load_bt", 9285, 6180, 975, 375);
    ok_bt->setDefault(true);

    StatusBar1 = new PanelBar(1, this);
    StatusBar1->setObjectName("StatusBar1");
    // The status bar fills the dialog's full width from 6675 twips down to the bottom edge, 405
    // twips tall.
    StatusBar1->setGeometry(0, tw(6675), tw(10440), tw(7080) - tw(6675));

    connect(ok_bt, &QPushButton::clicked, this, [this] { ok_bt_Click(); });
    connect(cansel_bk, &QPushButton::clicked, this, [this] { reject(); });
    connect(save_bt, &QPushButton::clicked, this, [this] { save_bt_Click(); });
    connect(load_bt, &QPushButton::clicked, this, [this] { load_bt_Click(); });

    // Ticking a criterion with the mouse leads to its first box, with its whole text selected.
    for (int i = 1; i <= 10; ++i) {
        QLineEdit* box = refwave_txt[size_t(i)];
        // Each condition's lambda holds its own box pointer, captured by value.
        IsUse[size_t(i)]->onMouseTick = [box] { FocusAndSelectAll(box); };
    }
    const std::pair<TickCheckBox*, QLineEdit*> reactions[] = {
        {averef_ck, aveMin_txt}, {wave_ck, WaveMin_txt}, {C_ck, CMin_txt},         {h_ck, hMin_txt},
        {Rv_ck, RvMin_txt},      {CDisp_ck, CStand_txt}, {hDisp_ck, hStand_txt},
    };
    // A structured binding cannot be captured directly before C++20, so box is copied into an
    // init-capture.
    for (const auto& [ck, box] : reactions) ck->onMouseTick = [box = box] { FocusAndSelectAll(box); };

    setCaptions();
    // FillFromStandard also decides whether the colour frame is visible.
    FillFromStandard();
}

void StandardFrm::setCaptions() {
    const StandardFrmTexts& t = standardFrmTexts(prog.ed);
    setWindowTitle(qs(t.title));
    Frame1->setTitle(qs(t.reflFrame));
    ref_ck->setText(qs(t.refCk));
    for (int i = 1; i <= 10; ++i) {
        CondFrame[size_t(i)]->setTitle(qs(t.conditions[i - 1]));
        IsUse[size_t(i)]->setText(qs(t.isUse));
        CondFrame[size_t(i)]->findChild<QLabel*>(QStringLiteral("WaveLab"))->setText(qs(t.wave));
    }
    Frame18->setTitle(qs(t.averageFrame));
    averef_ck->setText(qs(t.averefCk));
    Frame2->setTitle(qs(t.waveFrame));
    wave_ck->setText(qs(t.waveCk));
    bottom_op->setText(qs(t.bottom));
    peak_op->setText(qs(t.peak));
    SikidoFrame->setTitle(qs(t.chromaticity));
    Frame16->setTitle(qs(t.judgeChroma));
    Frame17->setTitle(qs(t.judgeHue));
    Frame19->setTitle(qs(t.judgeLuminous));
    for (QCheckBox* ck : {C_ck, h_ck, Rv_ck}) ck->setText(qs(t.colourCk));
    Frame14->setTitle(qs(t.standardChroma));
    Frame15->setTitle(qs(t.standardHue));
    CDisp_ck->setText(qs(t.display));
    hDisp_ck->setText(qs(t.display));
    Label27->setText(qs(t.chromaValue));
    Label28->setText(qs(t.hueValue));
}

// The boxes take the model's records as they stand now; called at construction and after a
// successful Save or Load.
void StandardFrm::FillFromStandard() {
    const DataModel& m = prog.m;
    const StandardForm f = StandardFormFromRecords(prog.ed, m.Standard, m.ChromaStandard, m.HueStandard);
    ref_ck->setChecked(f.refUse);
    for (size_t i = 1; i <= 10; ++i) {
        IsUse[i]->setChecked(f.condUse[i]);
        refwave_txt[i]->setText(qs(f.wave[i]));
        Min_txt[i]->setText(qs(f.min[i]));
        Max_txt[i]->setText(qs(f.max[i]));
    }
    averef_ck->setChecked(f.average.use);
    aveMin_txt->setText(qs(f.average.min));
    aveMax_txt->setText(qs(f.average.max));
    wave_ck->setChecked(f.wavelength.use);
    WaveMin_txt->setText(qs(f.wavelength.min));
    WaveMax_txt->setText(qs(f.wavelength.max));
    // Exactly one of the two radio buttons ends up checked.
    bottom_op->setChecked(!f.peak);
    peak_op->setChecked(f.peak);
    // Without colour the frame is hidden and its boxes are not refilled, so they keep their
    // earlier texts, which form() still reads.
    SikidoFrame->setVisible(prog.ed.hasColour);
    if (prog.ed.hasColour) {
        // Each band's widgets are held as QObject pointers and cast back by position: check box,
        // then Min box, then Max box.
        const std::pair<const BandForm*, std::array<QObject*, 3>> bands[] = {
            {&f.chroma, {C_ck, CMin_txt, CMax_txt}},
            {&f.hue, {h_ck, hMin_txt, hMax_txt}},
            {&f.luminous, {Rv_ck, RvMin_txt, RvMax_txt}},
        };
        for (const auto& [b, w] : bands) {
            static_cast<QCheckBox*>(w[0])->setChecked(b->use);
            static_cast<QLineEdit*>(w[1])->setText(qs(b->min));
            static_cast<QLineEdit*>(w[2])->setText(qs(b->max));
        }
        CDisp_ck->setChecked(f.chromaShow);
        CStand_txt->setText(qs(f.chromaValue));
        hDisp_ck->setChecked(f.hueShow);
        hStand_txt->setText(qs(f.hueValue));
    }
    // Status panel 1 shows the file-name caption, a colon and the configured standard path.
    StatusBar1->setPanelText(1, qs(std::string(standardFrmTexts(prog.ed).statusFilename) + ":" + m.Config.StandardPath));
}

// Reads every box, including those of a hidden colour frame.
StandardForm StandardFrm::form() const {
    StandardForm f;
    f.refUse = ref_ck->isChecked();
    for (size_t i = 1; i <= 10; ++i) {
        f.condUse[i] = IsUse[i]->isChecked();
        f.wave[i] = boxText(refwave_txt[i]);
        f.min[i] = boxText(Min_txt[i]);
        f.max[i] = boxText(Max_txt[i]);
    }
    f.average = {averef_ck->isChecked(), boxText(aveMin_txt), boxText(aveMax_txt)};
    f.wavelength = {wave_ck->isChecked(), boxText(WaveMin_txt), boxText(WaveMax_txt)};
    // Peak is taken whenever Bottom is not checked, so a dialog with neither button checked reads
    // as peak.
    f.peak = !bottom_op->isChecked();
    f.chroma = {C_ck->isChecked(), boxText(CMin_txt), boxText(CMax_txt)};
    f.hue = {h_ck->isChecked(), boxText(hMin_txt), boxText(hMax_txt)};
    f.luminous = {Rv_ck->isChecked(), boxText(RvMin_txt), boxText(RvMax_txt)};
    f.chromaShow = CDisp_ck->isChecked();
    f.chromaValue = boxText(CStand_txt);
    f.hueShow = hDisp_ck->isChecked();
    f.hueValue = boxText(hStand_txt);
    return f;
}

LimitedLineEdit* StandardFrm::boxOf(const StandardBox& b) const {
    // The condition number matters only for Wave, Min and Max. Index 0 gives the unused null
    // entry, so nothing takes the focus, and an index above 10 makes at() throw std::out_of_range.
    const auto i = size_t(b.condition);
    switch (b.field) {
    case StandardBox::None: return nullptr;
    case StandardBox::Wave: return refwave_txt.at(i);
    case StandardBox::Min: return Min_txt.at(i);
    case StandardBox::Max: return Max_txt.at(i);
    case StandardBox::AverageMin: return aveMin_txt;
    case StandardBox::AverageMax: return aveMax_txt;
    case StandardBox::WavelengthMin: return WaveMin_txt;
    case StandardBox::WavelengthMax: return WaveMax_txt;
    case StandardBox::ChromaMin: return CMin_txt;
    case StandardBox::ChromaMax: return CMax_txt;
    case StandardBox::HueMin: return hMin_txt;
    case StandardBox::HueMax: return hMax_txt;
    case StandardBox::LuminousMin: return RvMin_txt;
    case StandardBox::LuminousMax: return RvMax_txt;
    case StandardBox::ChromaValue: return CStand_txt;
    case StandardBox::HueValue: return hStand_txt;
    }
    // Reached only for a field value outside the enumerators listed above.
    return nullptr;
}

void StandardFrm::focusBoxWithoutNumber(const StandardBox& wrong) {
    if (LimitedLineEdit* box = boxOf(wrong)) FocusAndSelectAll(box);
}

void StandardFrm::ok_bt_Click() {
    StandardCandidate c;
    StandardBox wrong;
    // A failed check leaves the model unchanged and the dialog open, with the named box focused.
    if (!CheckedStandardCandidate(prog, form(), c, &wrong)) {
        focusBoxWithoutNumber(wrong);
        return;
    }
    // The model changes only after the check has passed, and only then does the dialog close.
    TakeOverStandard(prog.m, c);
    accept();
}

void StandardFrm::save_bt_Click() {
    // A cancelled file dialog gives no name, and nothing is saved.
    const std::optional<ChosenName> name = AskFileName(prog, StandardSaveRequest());
    if (!name) return;
    StandardBox wrong;
    // After a successful save the boxes show the records as the save left them; on failure the
    // named box takes the focus.
    if (SaveStandardAs(prog, files, form(), name->typed, &wrong))
        FillFromStandard();
    else
        focusBoxWithoutNumber(wrong);
}

void StandardFrm::load_bt_Click() {
    FileDialogRequest req;
    req.filter = kStandardLoadFilter;
    // The file dialog opens on filter number 2 of kStandardLoadFilter.
    req.filterIndex = 2;
    const std::optional<ChosenName> name = AskFileName(prog, req);
    // After a cancelled or failed load the boxes keep what was typed.
    if (name && LoadStandardFrom(prog, files, name->typed)) FillFromStandard();
}

void StandardFrm::keyPressEvent(QKeyEvent* e) {
    // Escape does not close this dialog (only Cancel and the close box do).
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mira
