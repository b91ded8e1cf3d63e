/*
 * Builds the test-information dialog: a heading row and one row of four boxes per slot, refilled
 * from the model each time the program shows it. OK checks the rows with CheckTestInfo. When the
 * check fails, OK shows the message and puts the focus on that slot's date box. Otherwise it
 * stores the rows, sets the tag "OK" and accepts. Cancel sets "CANCEL" and rejects, the close box
 * clears the tag, and Esc is swallowed.
 */
#include "display/dialogs/AddinpFrm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "display/QtHelpers.h"
#include "editions/CommonTexts.h"
#include "settings/TestInfo.h"

namespace mira {

namespace {
// Each box carries its slot number in the "index" property and selects its whole text on focus; a
// limit of 0 leaves the box without a typing limit.
LimitedLineEdit* rowBox(QWidget* parent, const char* name, int slot, int limit, int width) {
    auto* b = new LimitedLineEdit(parent, limit);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("index", slot);
    b->setFixedWidth(width);
    SelectAllOnFocus(b);
    return b;
}

} // namespace

AddinpFrm::AddinpFrm(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), prog(p) {
    setObjectName("AddinpFrm");
    setModal(true);

    auto* grid = new QGridLayout;
    const struct {
        QLabel** label;
        const char* name;
    } headings[] = {{&Label11, "Label11"}, {&Label12, "Label12"}, {&Label14, "Label14"}, {&Label15, "Label15"}};
    // The headings fill columns 1 to 4 of row 0; column 0 holds the row labels "Data1", "Data2"
    // and so on below them.
    int column = 1;
    for (const auto& h : headings) {
        *h.label = new QLabel(this);
        (*h.label)->setObjectName(QString::fromLatin1(h.name));
        grid->addWidget(*h.label, 0, column++);
    }
    // Slot s sits in grid row s and at index s of each box array; index 0 of every array stays
    // null.
    for (int s = 1; s <= kSlots; ++s) {
        auto* rowLabel = new QLabel(QStringLiteral("Data%1").arg(s), this);
        grid->addWidget(rowLabel, s, 0);
        SampNo_txt[s] = rowBox(this, "SampNo_txt", s, kSlotNameChars, 110);
        MesPoint_txt[s] = rowBox(this, "MesPoint_txt", s, 0, 140);
        DevNo_txt[s] = rowBox(this, "DevNo_txt", s, 0, 140);
        MesDate_txt[s] = rowBox(this, "MesDate_txt", s, 0, 140);
        // The test number and the notes go into the additional-data file as
        // text: only what its code page holds. The date box is read as a date.
        for (LimitedLineEdit* b : {SampNo_txt[s], MesPoint_txt[s], DevNo_txt[s]}) b->setCodePage(p.ed.codePage);
        grid->addWidget(SampNo_txt[s], s, 1);
        grid->addWidget(MesPoint_txt[s], s, 2);
        grid->addWidget(DevNo_txt[s], s, 3);
        grid->addWidget(MesDate_txt[s], s, 4);
    }

    OK_b = new QPushButton(this);
    OK_b->setObjectName("OK_b");
    Cansel_b = new QPushButton(this);
    Cansel_b->setObjectName("Cansel_b");
    // Enter presses neither button.
    for (QPushButton* b : {OK_b, Cansel_b}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK_b);
    buttons->addWidget(Cansel_b);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    // The dialog takes exactly the size its layout asks for, so the operator cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(OK_b, &QPushButton::clicked, this, [this] { OK_b_Click(); });
    connect(Cansel_b, &QPushButton::clicked, this, [this] { Cansel_b_Click(); });

    SetCaptions();
}

void AddinpFrm::SetCaptions() { SetDialogCaptions(this, prog.ed, testInfoCaptions()); }

void AddinpFrm::Activate() {
    const TestInfoRows rows = TestInfoFromModel(prog.m);
    for (int s = 1; s <= kSlots; ++s) {
        SampNo_txt[s]->setText(qs(rows[s].TestNo));
        MesPoint_txt[s]->setText(qs(rows[s].Notes1));
        DevNo_txt[s]->setText(qs(rows[s].Notes2));
        MesDate_txt[s]->setText(qs(rows[s].Date));
    }
}

void AddinpFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Refilled whenever it is shown, so cancelled edits do not come back.
    if (!e->spontaneous()) Activate();
}

void AddinpFrm::OK_b_Click() {
    TestInfoRows rows;
    for (int s = 1; s <= kSlots; ++s)
        rows[s] = {boxText(SampNo_txt[s]), boxText(MesPoint_txt[s]), boxText(DevNo_txt[s]), boxText(MesDate_txt[s])};
    // check.slot is 0 when every row passes; otherwise it is the slot whose date box takes the
    // focus.
    const TestInfoCheck check = CheckTestInfo(prog.ed, prog.m, rows);
    if (check.slot != 0) {
        // Nothing is stored; the dialog stays open on the box to correct.
        prog.msg.MsgCall(check.message, kStyleError, commonTexts(prog.ed).errorTitle);
        FocusAndSelectAll(MesDate_txt[check.slot]);
        return;
    }
    StoreTestInfo(prog.m, rows);
    Tag = QStringLiteral("OK");
    accept();
}

void AddinpFrm::Cansel_b_Click() {
    Tag = QStringLiteral("CANCEL");
    reject();
}

void AddinpFrm::closeEvent(QCloseEvent* e) {
    // The close box unloads the dialog: it comes back with an empty tag.
    Tag.clear();
    QDialog::closeEvent(e);
}

void AddinpFrm::keyPressEvent(QKeyEvent* e) {
    // Esc presses neither button.
    if (e->key() == Qt::Key_Escape) {
        // Accepted here and not passed on, because QDialog's own Esc handling would reject the
        // dialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mira
