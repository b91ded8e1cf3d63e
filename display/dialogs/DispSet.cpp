/*
 * Builds the graph settings dialog in code: six tab pages of framed check boxes, entry boxes and
 * radio groups, with OK and Cancel beside them. The constructor builds the widgets, connects their
 * reactions, sets the captions, hides the chromaticity page when the edition has no colour, and
 * then loads the model through FillFromConfig. Check boxes and radio buttons write into the
 * working copy `work` as soon as they change. The entry boxes are read only when OK is pressed,
 * through boxes() and ReadGraphBoxes, and AcceptGraphSettings decides whether the dialog closes.
 * The reactions must be connected before FillFromConfig runs, because its ticks are what enable
 * and disable the dependent widgets.
 */
#include "display/dialogs/DispSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "display/QtHelpers.h"
#include "editions/SettingsDialogTexts.h"
#include "settings/GraphLimits.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace lim = graph_limits;

namespace {

// Sets the object name and returns the same pointer with its own type, so one expression can
// create, name and assign a widget.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QGroupBox* frame(QWidget* parent, const char* name) { return named(new QGroupBox(parent), name); }
QLabel* label(QWidget* parent, const char* name) { return named(new QLabel(parent), name); }
// Unlike label(), a unit label gets its fixed text here and no object name.
QLabel* unit(QWidget* parent, const char* text) { return new QLabel(QString::fromLatin1(text), parent); }

// Every entry box is 72 pixels wide. Its character limit and allowed characters go to
// LimitedLineEdit.
LimitedLineEdit* box(QWidget* parent, const char* name, int limit, const QString& allowed) {
    auto* b = named(new LimitedLineEdit(parent, limit, allowed), name);
    b->setFixedWidth(72);
    return b;
}


// One row of a frame: caption, box, unit (and whatever follows).
void row(QGridLayout* g, int r, QWidget* caption, QWidget* box, QWidget* unitLabel, QWidget* extra = nullptr) {
    g->addWidget(caption, r, 0);
    g->addWidget(box, r, 1);
    // With an extra widget, the extra takes column 2 and the unit moves to column 3. For example,
    // the text-step row is Label15, Text8, UpDown1, [nm].
    int c = 2;
    if (extra) g->addWidget(extra, r, c++);
    g->addWidget(unitLabel, r, c);
}

// The tab text is left empty for SetCaptions to fill. The page gets a vertical layout, which addTo
// and endPage depend on.
QWidget* page(QTabWidget* tabs, const char* name) {
    auto* w = named(new QWidget(tabs), name);
    tabs->addTab(w, QString());
    new QVBoxLayout(w);
    return w;
}

// The static_cast holds only for pages made by page(), whose layout is a QVBoxLayout.
void addTo(QWidget* pageWidget, QWidget* w) { static_cast<QVBoxLayout*>(pageWidget->layout())->addWidget(w); }
// Call this after the last addTo: the stretch keeps the frames packed at the top of the page.
void endPage(QWidget* pageWidget) { static_cast<QVBoxLayout*>(pageWidget->layout())->addStretch(); }

} // namespace

dispset::dispset(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("dispset");
    setModal(true);
    // build() must come first, because connectReactions and everything after it use the widgets it
    // creates.
    build();
    connectReactions();

    // Load: captions, the first tab, the fields.
    SetCaptions();
    // Index 4 is the chromaticity page, the fifth one built. Its radio buttons still exist and
    // stay connected; only the tab is hidden.
    if (!prog.ed.hasColour) SSTab1->setTabVisible(4, false);
    SSTab1->setCurrentIndex(0);
    // This runs after connectReactions, so every box it ticks raises its reaction and sets the
    // enabled state of the widgets that depend on it.
    FillFromConfig();
}

void dispset::build() {
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    // Every caption stays in view: without scroll arrows the tab control
    // asks for the whole width of its tab bar, and the dialog widens to it.
    SSTab1->setUsesScrollButtons(false);

    // Theory: the reference curve.
    QWidget* tab0 = page(SSTab1, "Tab0");
    QGroupBox* f14 = frame(tab0, "Frame14");
    Check2 = named(new QCheckBox(f14), "Check2");
    (new QVBoxLayout(f14))->addWidget(Check2);
    addTo(tab0, f14);
    endPage(tab0);

    // Wavelength: displayed range and grid pitch.
    QWidget* tab1 = page(SSTab1, "Tab1");
    QGroupBox* f10 = frame(tab1, "Frame10");
    Check3 = named(new QCheckBox(f10), "Check3");
    Label2 = label(f10, "Label2");
    Label3 = label(f10, "Label3");
    Text2 = box(f10, "Text2", lim::kWaveChars, kDigits);
    Text3 = box(f10, "Text3", lim::kWaveChars, kDigits);
    auto* g10 = new QGridLayout(f10);
    // The check box spans the three columns of the rows beneath it.
    g10->addWidget(Check3, 0, 0, 1, 3);
    row(g10, 1, Label2, Text2, unit(f10, "[nm]"));
    row(g10, 2, Label3, Text3, unit(f10, "[nm]"));
    QGroupBox* f11 = frame(tab1, "Frame11");
    Text4 = box(f11, "Text4", lim::kPitchChars, kDigits);
    auto* g11 = new QGridLayout(f11);
    row(g11, 0, label(f11, "Label6"), Text4, unit(f11, "[nm]"));
    addTo(tab1, f10);
    addTo(tab1, f11);
    endPage(tab1);

    // Reflectance: axis, grid interval, averaging band.
    QWidget* tab2 = page(SSTab1, "Tab2");
    QGroupBox* f8 = frame(tab2, "Frame8");
    Check4 = named(new QCheckBox(f8), "Check4");
    Label8 = label(f8, "Label8");
    Label9 = label(f8, "Label9");
    Label11 = label(f8, "Label11");
    Text5 = box(f8, "Text5", lim::kReflChars, kDigitsAndPoint);
    Text6 = box(f8, "Text6", lim::kReflChars, kDigitsAndPoint);
    auto* g8 = new QGridLayout(f8);
    g8->addWidget(Check4, 0, 0, 1, 3);
    g8->addWidget(Label8, 1, 0, 1, 3);
    row(g8, 2, Label9, Text5, unit(f8, "[%]"));
    row(g8, 3, Label11, Text6, unit(f8, "[%]"));
    QGroupBox* f9 = frame(tab2, "Frame9");
    Check5 = named(new QCheckBox(f9), "Check5");
    Label13 = label(f9, "Label13");
    Text7 = box(f9, "Text7", lim::kIntervalChars, kDigitsAndPoint);
    auto* g9 = new QGridLayout(f9);
    g9->addWidget(Check5, 0, 0, 1, 3);
    row(g9, 1, Label13, Text7, unit(f9, "[%]"));
    QGroupBox* fa = frame(tab2, "frmAverage");
    txtMinAve = box(fa, "txtMinAve", lim::kAverageChars, QString());
    txtMaxAve = box(fa, "txtMaxAve", lim::kAverageChars, QString());
    auto* ga = new QGridLayout(fa);
    row(ga, 0, label(fa, "lblMinAve"), txtMinAve, unit(fa, "[nm]"));
    row(ga, 1, label(fa, "lblMaxAve"), txtMaxAve, unit(fa, "[nm]"));
    addTo(tab2, f8);
    addTo(tab2, f9);
    addTo(tab2, fa);
    endPage(tab2);

    // Text: the step of the reflectance table.
    QWidget* tab3 = page(SSTab1, "Tab3");
    QGroupBox* f7 = frame(tab3, "Frame7");
    Text8 = box(f7, "Text8", lim::kTextStepChars, kDigits);
    UpDown1 = named(new UpDownButtons(f7), "UpDown1");
    auto* g7 = new QGridLayout(f7);
    row(g7, 0, label(f7, "Label15"), Text8, unit(f7, "[nm]"), UpDown1);
    addTo(tab3, f7);
    endPage(tab3);

    // Chromaticity: diagram kind, light source, observer, a*b* scale.
    QWidget* tab4 = page(SSTab1, "Tab4");
    // Each entry is one frame holding the radio buttons Option[first..last]. Buttons that share a
    // parent are auto-exclusive in Qt, so each frame is its own one-of-n group. Option[0] is never
    // filled.
    const struct {
        const char* frame;
        int first, last;
    } groups[] = {{"Frame1", 1, 2}, {"Frame2", 3, 6}, {"Frame3", 7, 8}, {"Frame6", 9, 11}};
    for (const auto& g : groups) {
        QGroupBox* f = frame(tab4, g.frame);
        auto* l = new QHBoxLayout(f);
        for (int i = g.first; i <= g.last; ++i) {
            // The names run Option1 to Option11, matching the array indexes.
            const QByteArray name = "Option" + QByteArray::number(i);
            Option[size_t(i)] = named(new QRadioButton(f), name.constData());
            l->addWidget(Option[size_t(i)]);
        }
        l->addStretch();
        addTo(tab4, f);
    }
    endPage(tab4);

    // Cursor.
    QWidget* tab5 = page(SSTab1, "Tab5");
    QGroupBox* f4 = frame(tab5, "Frame4");
    Check6 = named(new QCheckBox(f4), "Check6");
    (new QVBoxLayout(f4))->addWidget(Check6);
    QGroupBox* f5 = frame(tab5, "Frame5");
    Check7 = named(new QCheckBox(f5), "Check7");
    (new QVBoxLayout(f5))->addWidget(Check7);
    addTo(tab5, f4);
    addTo(tab5, f5);
    endPage(tab5);

    Command1 = named(new QPushButton(this), "Command1");
    // OK is the default button, so Enter presses it. Cancel is kept from becoming the default when
    // it has focus.
    Command1->setDefault(true);
    Command2 = named(new QPushButton(this), "Command2");
    Command2->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addWidget(SSTab1, 1);
    top->addLayout(buttons);
    // The dialog takes the size hint of its layout and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void dispset::connectReactions() {
    // The reactions run when a box changes, by a click or by FillFromConfig
    // ticking it; a box left clear at the start raises nothing.
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { work.ShowReference = on; });
    connect(Check6, &QCheckBox::toggled, this, [this](bool on) { work.CursorToMinimum = on; });
    connect(Check7, &QCheckBox::toggled, this, [this](bool on) { work.ShowCursor = on; });
    // Full scale disables both range boxes and their captions. Clearing the tick enables them,
    // then puts the focus in the minimum box with its text selected.
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
        work.WaveFullScale = on;
        for (QWidget* c : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                           static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3)})
            c->setEnabled(!on);
        if (!on) FocusAndSelectAll(Text2);
    });
    // Automatic scale disables the reflectance limit boxes. Clearing the tick enables them and
    // focuses Text5.
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        work.ReflAutoScale = on;
        for (QWidget* c : {static_cast<QWidget*>(Text5), static_cast<QWidget*>(Text6),
                           static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label11)})
            c->setEnabled(!on);
        if (!on) FocusAndSelectAll(Text5);
    });
    // Automatic interval disables the interval box. Clearing the tick enables it and focuses
    // Text7.
    connect(Check5, &QCheckBox::toggled, this, [this](bool on) {
        work.ReflAutoInterval = on;
        Label13->setEnabled(!on);
        Text7->setEnabled(!on);
        if (!on) FocusAndSelectAll(Text7);
    });
    // Connects radio button i so that apply writes to work only when that button becomes checked.
    // toggled also fires for the button losing the check, which is why `on` is tested.
    auto onOption = [this](int i, auto apply) {
        connect(Option[size_t(i)], &QRadioButton::toggled, this, [this, apply](bool on) {
            if (on) apply(work);
        });
    };
    onOption(1, [](GraphSettings& w) { w.DiagramXY = true; });
    onOption(2, [](GraphSettings& w) { w.DiagramXY = false; });
    // Options 3 to 6 give IlluminantValue 1 to 4; for example Option5 gives IlluminantValue(3).
    // FillFromConfig uses the inverse, Option[Illuminant + 2].
    for (int i = 3; i <= 6; ++i) onOption(i, [i](GraphSettings& w) { w.Illuminant = IlluminantValue(i - 2); });
    onOption(7, [](GraphSettings& w) { w.Fov2Degree = true; });
    onOption(8, [](GraphSettings& w) { w.Fov2Degree = false; });
    // Options 9 to 11 give LabScaleValue 0 to 2. FillFromConfig checks Option[LabScale + 9] for
    // the inverse.
    for (int i = 9; i <= 11; ++i) onOption(i, [i](GraphSettings& w) { w.LabScale = LabScaleValue(i - 9); });

    connect(UpDown1->up, &QToolButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1->down, &QToolButton::clicked, this, [this] { UpDown1_DownClick(); });

    // Tag becomes "OK" even when OKButton refuses the entries. In that case the dialog stays open
    // and work keeps the values read from the boxes.
    connect(Command1, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("OK");
        if (OKButton() == 0) accept();
    });
    // Cancel drops the working copy; nothing reaches the model.
    connect(Command2, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("CANCEL");
        reject();
    });
}

void dispset::SetCaptions() { SetDialogCaptions(this, prog.ed, graphSettingsCaptions()); }

void dispset::FillFromConfig() {
    // The working copy starts from the model at each fill, and the reactions below overwrite it
    // only with equal values.
    work = GraphSettingsFromModel(prog.m);
    const GraphSettings s = work; // the reactions below write the same values back
    // Only true values are ticked. The boxes start clear, so a false value needs nothing and
    // raises no reaction.
    if (s.ShowReference) Check2->setChecked(true);
    if (s.WaveFullScale) Check3->setChecked(true);
    if (s.ReflAutoScale) Check4->setChecked(true);
    if (s.ReflAutoInterval) Check5->setChecked(true);
    // Checking a radio button unchecks the others in its frame and raises onOption, which writes
    // the same value into work.
    Option[s.DiagramXY ? 1 : 2]->setChecked(true);
    // The 440-840 nm model has no chromaticity: its fields pass through unchanged.
    if (prog.ed.hasColour) {
        // An unknown illuminant leaves all four buttons clear, and work keeps the model's value
        // because no reaction fires.
        if (IsKnownIlluminant(s.Illuminant))
            Option[size_t(s.Illuminant + 2)]->setChecked(true);
        Option[s.Fov2Degree ? 7 : 8]->setChecked(true);
        // A scale outside LabScale10 to LabScale40 likewise leaves its group clear and its value
        // untouched in work.
        if (s.LabScale >= LabScale10 && s.LabScale <= LabScale40) Option[size_t(s.LabScale + 9)]->setChecked(true);
    }
    if (s.CursorToMinimum) Check6->setChecked(true);
    if (s.ShowCursor) Check7->setChecked(true);

    // The entry boxes have no reactions. Their text comes formatted from GraphBoxTexts and goes
    // back into work only through OKButton.
    const GraphBoxes b = GraphBoxTexts(s);
    Text2->setText(qs(b.Text2));
    Text3->setText(qs(b.Text3));
    Text4->setText(qs(b.Text4));
    Text5->setText(qs(b.Text5));
    Text6->setText(qs(b.Text6));
    Text7->setText(qs(b.Text7));
    Text8->setText(qs(b.Text8));
    txtMinAve->setText(qs(b.txtMinAve));
    txtMaxAve->setText(qs(b.txtMaxAve));
}

// Gathers the current text of all nine entry boxes for ReadGraphBoxes.
GraphBoxes dispset::boxes() const {
    GraphBoxes b;
    b.Text2 = boxText(Text2);
    b.Text3 = boxText(Text3);
    b.Text4 = boxText(Text4);
    b.Text5 = boxText(Text5);
    b.Text6 = boxText(Text6);
    b.Text7 = boxText(Text7);
    b.Text8 = boxText(Text8);
    b.txtMinAve = boxText(txtMinAve);
    b.txtMaxAve = boxText(txtMaxAve);
    return b;
}

// The box texts are parsed into work first, and only then is the whole copy offered to
// AcceptGraphSettings.
int dispset::OKButton() {
    ReadGraphBoxes(boxes(), work);
    return AcceptGraphSettings(prog, work);
}

// The box's current text is stepped by TextStepUp and rewritten with NumberText. The shown value
// is then read back, rounded to an integer with std::nearbyint, and stored in work.TextStep, so
// the box and work agree.
void dispset::UpDown1_UpClick() {
    Text8->setText(qs(NumberText(TextStepUp(boxText(Text8)))));
    work.TextStep = std::nearbyint(PlainNumber(boxText(Text8)));
}

// Same as the up click, stepping with TextStepDown.
void dispset::UpDown1_DownClick() {
    Text8->setText(qs(NumberText(TextStepDown(boxText(Text8)))));
    work.TextStep = std::nearbyint(PlainNumber(boxText(Text8)));
}

void dispset::keyPressEvent(QKeyEvent* e) {
    // Esc presses Cancel; the close box cancels without a tag (QDialog::reject).
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Command2->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mira
