/*
 * Builds and runs the reference / film refractive-index dialog. The constructor makes a tab bar
 * and seven frames stacked in one place; buildPages fills them, setCaptions labels them from the
 * edition's texts, and fill loads the boxes from Config through loaded_. Changing tab first checks
 * the page being left (validateLeavingTab), then shows the frame pageOfTab maps the new tab to.
 * The kind options decide which boxes are open. OK and Save both read the boxes through form() and
 * build curve_ from them; OK then stores the form into Config and copies curve_ into RefSetCurve.
 */
#include "display/dialogs/RefSetDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "display/MainWindow.h"
#include "display/QtHelpers.h"
#include "display/Twips.h"
#include "editions/RefSetDlgTexts.h"
#include "measure/Bunsan.h"
#include "measure/SaveAs.h"

namespace mira {

namespace {

// Tab frames all sit on the tab control's client area; it is at least
// kFrameWidth wide, wider where the tab captions need it.
constexpr int kFrameLeft = 120, kFrameTop = 480, kFrameWidth = 4215, kFrameHeight = 3135;

// An exclusive QButtonGroup keeps its checked button checked, so exclusivity is switched off while
// each button is set. Only the button whose id equals `id` ends checked; for example, id 7 in the
// five-button kind group checks none.
void checkOnly(QButtonGroup* g, int id) {
    // A value with no option (a hand-edited configuration) leaves none selected.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(g->id(b) == id);
    g->setExclusive(true);
}

} // namespace

// The order of steps matters. Tabs are added before the strip's width is measured. The frames
// exist before buildPages asks frame() for them. OpenBn and OpenId are created in buildPages
// before they are connected. The boxes are filled before the tab and kind signals are connected.
RefSetDlg::RefSetDlg(Program& p, bool isRefOrThick, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p), IsRefOrThick(isRefOrThick) {
    setObjectName("RefSetDlg");
    setModal(true);
    UseDialogFont(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setDrawBase(true);
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(false);
    addTabs();
    // The strip's pixel width is converted to twips; the page takes the wider of that and
    // kFrameWidth. For example, a hint of 300 pixels gives 300 × kTwipsPerPixel twips, which is
    // used only when it exceeds 4215.
    pageWidth_ = std::max(kFrameWidth, TabStrip1->sizeHint().width() * kTwipsPerPixel);
    // The page width plus the kFrameLeft margin on both sides.
    const int width = pageWidth_ + 2 * kFrameLeft;
    setFixedSize(tw(width), tw(4440));
    TabStrip1->setGeometry(tw(kFrameLeft), tw(120), tw(pageWidth_), tw(360));
    // One frame for each RefSetPage, all at the same spot and hidden; showTabFrame makes the right
    // one visible.
    for (int i = 0; i < 7; ++i) {
        TabFrame[size_t(i)] = place(new QFrame(this), "TabFrame", kFrameLeft, kFrameTop, pageWidth_, kFrameHeight);
        TabFrame[size_t(i)]->setProperty("index", i);
        TabFrame[size_t(i)]->hide();
    }
    buildPages();

    // Spreads three 1335-twip buttons across the page width. With pageWidth_ 4215 the gap is (4215
    // − 4005) / 2 = 105, so the buttons start at 120, 1560 and 3000. The last one ends at 4335,
    // the page's right edge.
    const int gap = (pageWidth_ - 3 * 1335) / 2;
    OkBn = place(new QPushButton(QStringLiteral("OK"), this), "OkBn", kFrameLeft, 3840, 1335, 375);
    CancelBn = place(new QPushButton(QStringLiteral("Cancel"), this), "CancelBn", kFrameLeft + 1335 + gap, 3840, 1335, 375);
    SaveAsBn = place(new QPushButton(QStringLiteral("Save"), this), "SaveAsBn", kFrameLeft + 2 * (1335 + gap), 3840, 1335, 375);
    OkBn->setDefault(true);
    connect(OkBn, &QPushButton::clicked, this, [this] { OkBn_Click(); });
    connect(CancelBn, &QPushButton::clicked, this, [this] { reject(); });
    connect(SaveAsBn, &QPushButton::clicked, this, [this] { SaveDispersionFileAs(); });
    // OpenBn and OpenId exist only once buildPages has run above; connecting earlier would connect
    // null pointers.
    connect(OpenBn, &QPushButton::clicked, this, [this] { OpenDispersionFile(); });
    connect(OpenId, &QPushButton::clicked, this, [this] { OpenBoardDataFile(); });

    // Load.
    setCaptions();
    arrangeTabs();
    // shownTab_ is the tab whose page validateLeavingTab checks when the tab changes.
    shownTab_ = 0;
    showTabFrame(0);
    // loaded_ is kept so that form() carries over the fields the dialog does not show or cannot
    // select.
    loaded_ = RefSetFormFromConfig(prog.m.Config, IsRefOrThick);
    fill(loaded_);
    // Called after fill so the open boxes match the loaded kind. When that kind has no option,
    // checkedId is -1 and all kind boxes stay closed.
    EnableKindControls();

    // Connected only now: setCurrentIndex(0) in addTabs would otherwise have run validation on
    // boxes that did not exist yet.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int tab) {
        // The page being left is checked first; the tab changes whatever it finds.
        validateLeavingTab(shownTab_);
        shownTab_ = tab;
        showTabFrame(tab);
    });
    // idClicked fires only on a click, not on fill's setChecked; the explicit call above covers
    // loading.
    connect(kindGroup_, &QButtonGroup::idClicked, this, [this] { EnableKindControls(); });
}

// Coordinates are twips relative to each group or frame. groupWidth leaves 120 twips on each side
// of the page. Each radio button's group id is its index, so checkedId can be compared with the
// Kind and type values.
void RefSetDlg::buildPages() {
    const int groupWidth = pageWidth_ - 240;
    // Measurement.
    QFrame* f = frame(RefSetPage::Measurement);
    Frame2 = place(new QGroupBox(f), "Frame2", 120, 120, groupWidth, 735);
    ThickMesChk = place(new QCheckBox(Frame2), "ThickMesChk", 240, 300, 3615, 300);
    Frame3 = place(new QGroupBox(f), "Frame3", 120, 960, groupWidth, 735);
    typeGroup_ = new QButtonGroup(this);
    const char* types[] = {"Type A", "Type B", "Type C"};
    for (int i = 0; i < 3; ++i) {
        ThickTypeRad[size_t(i)] = place(new QRadioButton(qs(types[i]), Frame3), "ThickTypeRad", 240 + 1200 * i, 300, 1095, 300);
        ThickTypeRad[size_t(i)]->setProperty("index", i);
        typeGroup_->addButton(ThickTypeRad[size_t(i)], i);
    }
    Frame1 = place(new QGroupBox(f), "Frame1", 120, 1800, groupWidth, 735);
    // Ids 0 and 1; form() reads only whether ThickTani[0] is checked.
    unitGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        ThickTani[size_t(i)] = place(new QRadioButton(Frame1), "ThickTani", 240 + 1800 * i, 300, 1695, 300);
        ThickTani[size_t(i)]->setProperty("index", i);
        unitGroup_->addButton(ThickTani[size_t(i)], i);
    }

    // Dispersion.
    f = frame(RefSetPage::Dispersion);
    // The five kind options, ids 0 to 4, matched against KindFixed … KindBoard in
    // EnableKindControls.
    Frame5 = place(new QGroupBox(f), "Frame5", 120, 120, groupWidth, 2295);
    kindGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        BunsanChk[size_t(i)] = place(new QRadioButton(Frame5), "BunsanChk", 240, 300 + 390 * i, 3615, 300);
        BunsanChk[size_t(i)]->setProperty("index", i);
        kindGroup_->addButton(BunsanChk[size_t(i)], i);
    }

    // Fixed value.
    f = frame(RefSetPage::FixedValue);
    Frame6 = place(new QGroupBox(f), "Frame6", 120, 120, groupWidth, 1095);
    FixedRefLab = place(new QLabel(Frame6), "FixedRefLab", 240, 480, 1335, 255);
    FixedTxt = place(new LimitedLineEdit(Frame6), "FixedTxt", 1680, 420, 1455, 315);
    PercentLab = place(new QLabel(Frame6), "PercentLab", 3240, 480, 615, 255);

    // Schott.
    f = frame(RefSetPage::Schott);
    Frame7 = place(new QGroupBox(f), "Frame7", 120, 120, groupWidth, 2775);
    // The Schott labels are numbered A0 to A5, while the Sellmeier labels below start at 1.
    for (int i = 0; i < 6; ++i) {
        place(new QLabel(QStringLiteral("A%1").arg(i), Frame7), QStringLiteral("IndLab%1").arg(i), 360, 345 + 390 * i, 495, 255);
        IndTxt[size_t(i)] = place(new LimitedLineEdit(Frame7), "IndTxt", 960, 300 + 390 * i, 2055, 315);
        IndTxt[size_t(i)]->setProperty("index", i);
    }

    // Sellmeier.
    f = frame(RefSetPage::Sellmeier);
    Frame8 = place(new QGroupBox(f), "Frame8", 120, 120, groupWidth, 2775);
    for (int i = 0; i < 3; ++i) {
        place(new QLabel(QStringLiteral("A%1").arg(i + 1), Frame8), QStringLiteral("SellALab%1").arg(i), 360, 345 + 390 * i, 495, 255);
        SellmeierATxt[size_t(i)] = place(new LimitedLineEdit(Frame8), "SellmeierATxt", 960, 300 + 390 * i, 2055, 315);
        SellmeierATxt[size_t(i)]->setProperty("index", i);
        place(new QLabel(QStringLiteral("B%1").arg(i + 1), Frame8), QStringLiteral("SellBLab%1").arg(i), 360, 1515 + 390 * i, 495, 255);
        SellmeierBTxt[size_t(i)] = place(new LimitedLineEdit(Frame8), "SellmeierBTxt", 960, 1470 + 390 * i, 2055, 315);
        SellmeierBTxt[size_t(i)]->setProperty("index", i);
    }

    // File.
    f = frame(RefSetPage::DispersionFile);
    Frame10 = place(new QGroupBox(f), "Frame10", 120, 120, groupWidth, 1575);
    FileLab = place(new QLabel(Frame10), "FileLab", 240, 300, 1215, 255);
    // Sunken and word-wrapped so that a long path shows in full inside the fixed-size label.
    BunsanFileLab = place(new QLabel(Frame10), "BunsanFileLab", 240, 600, 3495, 495);
    BunsanFileLab->setFrameShape(QFrame::Panel);
    BunsanFileLab->setFrameShadow(QFrame::Sunken);
    BunsanFileLab->setWordWrap(true);
    OpenBn = place(new QPushButton(QStringLiteral("Load"), Frame10), "OpenBn", 2640, 1140, 1095, 315);

    // Board.
    f = frame(RefSetPage::Board);
    Frame4 = place(new QGroupBox(f), "Frame4", 120, 120, groupWidth, 1575);
    FileLab2 = place(new QLabel(Frame4), "FileLab2", 240, 300, 1215, 255);
    IndexFileLab = place(new QLabel(Frame4), "IndexFileLab", 240, 600, 3495, 495);
    IndexFileLab->setFrameShape(QFrame::Panel);
    IndexFileLab->setFrameShadow(QFrame::Sunken);
    IndexFileLab->setWordWrap(true);
    OpenId = place(new QPushButton(QStringLiteral("Load"), Frame4), "OpenId", 2640, 1140, 1095, 315);

    // The boxes that take only the characters of a number, and that show
    // their value in its pattern once left.
    FixedTxt->installEventFilter(this);
    for (QLineEdit* e : IndTxt) e->installEventFilter(this);
    for (QLineEdit* e : SellmeierATxt) e->installEventFilter(this);
    // Left without the filter on purpose: the Sellmeier B1..B3 boxes
    // (SellmeierBTxt) have always taken every key and keep what is typed when
    // the box is left; they are put into the number pattern only when the
    // dialog fills them and when the Sellmeier page is left
    // (validateLeavingTab). That is how the dialog has always behaved, not an
    // oversight; the test KeyFilterOnTheFixedSchottAndSellmeierABoxesOnly
    // holds it.
}

// Captions come from the edition's texts (prog.ed); `ref` chooses the reference or film variant.
// The unit label reads "[%]" for the reference and "[n]" for film.
void RefSetDlg::setCaptions() {
    const RefSetDlgTexts& t = refSetDlgTexts(prog.ed);
    const bool ref = IsRefOrThick;
    setWindowTitle(qs(ref ? t.titleRef : t.titleFilm));
    Frame2->setTitle(qs(t.measureFrame));
    ThickMesChk->setText(qs(t.thickMesChk));
    Frame3->setTitle(qs(t.typeFrame));
    Frame1->setTitle(qs(t.unitFrame));
    ThickTani[0]->setText(qs(t.physical));
    ThickTani[1]->setText(qs(t.optical));
    Frame5->setTitle(qs(ref ? t.kindFrameRef : t.kindFrameFilm));
    for (int i = 0; i < 5; ++i) BunsanChk[size_t(i)]->setText(qs(t.kinds[i]));
    Frame6->setTitle(qs(ref ? t.fixedFrameRef : t.fixedFrameFilm));
    FixedRefLab->setText(qs(ref ? t.fixedLabelRef : t.fixedLabelFilm));
    PercentLab->setText(ref ? QStringLiteral("[%]") : QStringLiteral("[n]"));
    Frame7->setTitle(qs(t.schottFrame));
    Frame8->setTitle(qs(t.sellmeierFrame));
    Frame10->setTitle(qs(t.fileFrame));
    FileLab->setText(qs(t.fileLabel));
    Frame4->setTitle(qs(t.boardFrame));
    FileLab2->setText(qs(t.fileLabel));
}

// The mode's tab captions are added in order; pageOfTab maps each tab index onto a RefSetPage.
// setCurrentIndex runs before currentChanged is connected, so it triggers no validation.
void RefSetDlg::addTabs() {
    const RefSetDlgTexts& t = refSetDlgTexts(prog.ed);
    if (IsRefOrThick)
        for (const char* c : t.tabsRef) TabStrip1->addTab(qs(c));
    else
        for (const char* c : t.tabsFilm) TabStrip1->addTab(qs(c));
    TabStrip1->setCurrentIndex(0);
}

// Only the option is hidden; its button stays in kindGroup_ with its id.
void RefSetDlg::arrangeTabs() {
    // The reference has no thickness measurement and no board of its own.
    if (IsRefOrThick) BunsanChk[KindBoard]->hide();
}

// Exactly one frame is visible. In reference mode tab 0 maps to page 1 (Dispersion), because
// pageOfTab adds one.
void RefSetDlg::showTabFrame(int tab) {
    const RefSetPage shown = pageOfTab(tab);
    for (size_t i = 0; i < TabFrame.size(); ++i) TabFrame[i]->setVisible(RefSetPage(i) == shown);
}

// In reference mode the measurement options and the board path are left as created.
void RefSetDlg::fill(const RefSetForm& f) {
    if (!IsRefOrThick) {
        ThickMesChk->setChecked(f.thickEnabled);
        checkOnly(typeGroup_, f.thickType);
        checkOnly(unitGroup_, f.thickUnit);
        IndexFileLab->setText(qs(f.boardPath));
    }
    checkOnly(kindGroup_, f.kind);
    FixedTxt->setText(qs(f.fixedText));
    for (size_t i = 0; i < 6; ++i) IndTxt[i]->setText(qs(f.schottText[i]));
    for (size_t i = 0; i < 3; ++i) {
        SellmeierATxt[i]->setText(qs(f.sellmeierAText[i]));
        SellmeierBTxt[i]->setText(qs(f.sellmeierBText[i]));
    }
    BunsanFileLab->setText(qs(f.dispersionPath));
}

// Starts from loaded_, so fields with no control in this mode keep their loaded values. A kind or
// type with no option checked (checkedId −1) also keeps its loaded value. The unit reads as
// optical whenever ThickTani[0] is not checked, including when neither option is checked.
RefSetForm RefSetDlg::form() const {
    RefSetForm f = loaded_;
    f.isRef = IsRefOrThick;
    if (kindGroup_->checkedId() >= 0) f.kind = kindGroup_->checkedId();
    f.fixedText = FixedTxt->text().toStdString();
    for (size_t i = 0; i < 6; ++i) f.schottText[i] = IndTxt[i]->text().toStdString();
    for (size_t i = 0; i < 3; ++i) {
        f.sellmeierAText[i] = SellmeierATxt[i]->text().toStdString();
        f.sellmeierBText[i] = SellmeierBTxt[i]->text().toStdString();
    }
    f.dispersionPath = BunsanFileLab->text().toStdString();
    if (!IsRefOrThick) {
        f.boardPath = IndexFileLab->text().toStdString();
        f.thickEnabled = ThickMesChk->isChecked();
        if (typeGroup_->checkedId() >= 0) f.thickType = ThickTypeValue(typeGroup_->checkedId());
        f.thickUnit = ThickTani[0]->isChecked() ? ThickUnitPhysical : ThickUnitOptical;
    }
    return f;
}

// Closes every kind control first, then opens only those of the checked kind. With no kind checked
// (-1) all stay closed and Save stays open.
void RefSetDlg::EnableKindControls() {
    FixedTxt->setEnabled(false);
    for (QLineEdit* e : IndTxt) e->setEnabled(false);
    for (QLineEdit* e : SellmeierATxt) e->setEnabled(false);
    for (QLineEdit* e : SellmeierBTxt) e->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(FileLab), static_cast<QWidget*>(BunsanFileLab), static_cast<QWidget*>(OpenBn),
                       static_cast<QWidget*>(FileLab2), static_cast<QWidget*>(IndexFileLab), static_cast<QWidget*>(OpenId)})
        w->setEnabled(false);
    SaveAsBn->setEnabled(true);
    switch (kindGroup_->checkedId()) {
    case KindFixed: FixedTxt->setEnabled(true); break;
    case KindSchott:
        for (QLineEdit* e : IndTxt) e->setEnabled(true);
        break;
    case KindSellmeier:
        for (QLineEdit* e : SellmeierATxt) e->setEnabled(true);
        for (QLineEdit* e : SellmeierBTxt) e->setEnabled(true);
        break;
    case KindFile:
        FileLab->setEnabled(true);
        BunsanFileLab->setEnabled(true);
        OpenBn->setEnabled(true);
        break;
    case KindBoard:
        FileLab2->setEnabled(true);
        IndexFileLab->setEnabled(true);
        OpenId->setEnabled(true);
        // The board's curve comes from a data file; it is not a curve to save.
        SaveAsBn->setEnabled(false);
        break;
    default: break;
    }
}

// Installed on FixedTxt and on the Schott and Sellmeier A boxes; events for any other object pass
// untouched.
bool RefSetDlg::eventFilter(QObject* obj, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return false;
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Keys that type nothing (arrows, Delete) and the dialog's own keys pass.
        if (text.isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape ||
            k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Delete)
            return false;
        // A single disallowed character drops the whole key event.
        for (const QChar c : text)
            if (!DispersionKeyAllowed(char32_t(c.unicode()))) {
                QApplication::beep(); // the key is dropped, and heard
                return true;
            }
        return false;
    }
    // On leaving a box, its text is rewritten in the number pattern (the fixed-value pattern for
    // FixedTxt, the coefficient pattern otherwise). The text is written back only when it changes,
    // and false is returned so the box still gets the focus-out.
    if (e->type() == QEvent::FocusOut) {
        const std::string now = box->text().toStdString();
        const std::string shown = box == FixedTxt ? ReformatFixedText(now) : ReformatCoefficientText(now);
        if (shown != now) box->setText(qs(shown));
    }
    return false;
}

// Schott and Sellmeier boxes are rewritten whatever kind is chosen. Only the fixed value goes
// through a range check. The tab changes in either case.
void RefSetDlg::validateLeavingTab(int tab) {
    switch (pageOfTab(tab)) {
    case RefSetPage::FixedValue: validateFixedValue(); break;
    case RefSetPage::Schott:
        for (QLineEdit* e : IndTxt) e->setText(qs(ReformatCoefficientText(e->text().toStdString())));
        break;
    case RefSetPage::Sellmeier:
        for (QLineEdit* e : SellmeierATxt) e->setText(qs(ReformatCoefficientText(e->text().toStdString())));
        for (QLineEdit* e : SellmeierBTxt) e->setText(qs(ReformatCoefficientText(e->text().toStdString())));
        break;
    default: break;
    }
}

// The range check runs only while the fixed-value box is open, with the kind forced to fixed. Any
// fault shows the out-of-range message. A closed box is only reformatted.
void RefSetDlg::validateFixedValue() {
    if (FixedTxt->isEnabled()) {
        RefSetForm f = form();
        f.kind = KindFixed;
        if (CheckFixedValue(f) != RefSetFault::None) {
            // The value stays as typed, for the operator to correct.
            showMessage(RefSetFaultMessage(prog.ed, RefSetFault::FixedOutOfRange, IsRefOrThick));
            return;
        }
    }
    FixedTxt->setText(qs(ReformatFixedText(FixedTxt->text().toStdString())));
}

// An empty message text shows nothing.
void RefSetDlg::showMessage(const SettingMessage& m) {
    if (!m.text.empty()) prog.msg.MsgCall(m.text, m.style, m.title);
}

// curve_ is written only through BuildRefSetCurve. On a fault the fault's message is shown and the
// caller stops.
bool RefSetDlg::buildCurve() {
    const RefSetFault fault = BuildRefSetCurve(prog, form(), curve_);
    if (fault == RefSetFault::None) return true;
    showMessage(RefSetFaultMessage(prog.ed, fault, IsRefOrThick));
    return false;
}

// The curve is built before anything is stored, so a form that fails leaves Config and RefSetCurve
// unchanged and keeps the dialog open. The tag is set before accept closes the dialog.
void RefSetDlg::OkBn_Click() {
    if (!buildCurve()) return;
    StoreRefSetForm(form(), prog.m.Config);
    prog.m.RefSetCurve = curve_;
    tag = QStringLiteral("OK");
    accept();
}

// Escape and the close box also come here through QDialog, so they set "CANCEL" as well.
void RefSetDlg::reject() {
    tag = QStringLiteral("CANCEL");
    QDialog::reject();
}

// dialogFileName_ takes the request's name before the question and the typed name after a choice.
// After a cancel it keeps the request's name, and the result is empty.
std::string RefSetDlg::fileDialog(const FileDialogRequest& req) {
    dialogFileName_ = req.fileName;
    const std::optional<ChosenName> name = AskFileName(prog, req);
    if (!name) return {};
    dialogFileName_ = name->typed;
    return name->typed;
}

std::string RefSetDlg::openDialog(const std::string& filter, const std::string& fileName) {
    FileDialogRequest req;
    req.filter = filter;
    req.fileName = fileName;
    return fileDialog(req);
}

// The filter and starting pattern depend on the mode. The path label changes only when the load
// succeeds; the load fills curve_.
void RefSetDlg::OpenDispersionFile() {
    const RefSetDlgTexts& t = refSetDlgTexts(prog.ed);
    const std::string path = openDialog(IsRefOrThick ? t.refFilter : t.indFilter, IsRefOrThick ? "*.ref" : "*.ind");
    if (path.empty()) return;
    if (LoadDispersionFileAt(prog, IsRefOrThick, path, curve_)) BunsanFileLab->setText(qs(path));
}

// Starts at dialogFileName_, the name last held by the shared dialog. This may be a name from the
// dispersion open or save.
void RefSetDlg::OpenBoardDataFile() {
    const std::string path = openDialog(refSetDlgTexts(prog.ed).dataFilter, dialogFileName_);
    if (path.empty()) return;
    if (LoadBoardDataFileAt(prog, path, curve_)) IndexFileLab->setText(qs(path));
}

// The curve is rebuilt from the boxes first, so a fault stops before the file dialog opens. On a
// successful save the file label shows the saved path.
void RefSetDlg::SaveDispersionFileAs() {
    if (!buildCurve()) return;
    const std::string path = fileDialog(DispersionSaveRequest(prog, IsRefOrThick));
    if (path.empty()) return;
    if (SaveDispersionFileAt(prog, IsRefOrThick, path, curve_)) BunsanFileLab->setText(qs(path));
}

} // namespace mira
