// The program's file filters in the platform's file dialog: the operator
// reads each description once, as the program words it, and the dialog lists
// the files its pattern names.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>

#include "display/QtSeams.h"
#include "editions/ConfigTexts.h"
#include "editions/DataFileTexts.h"
#include "editions/RefSetDlgTexts.h"
#include "editions/StockTexts.h"

using namespace mira;

namespace {

// Builds a Qt-drawn file dialog from one of the program's filter strings so that its combo box and
// file model can be inspected; `filterIndex` counts from 1.
struct ShownDialog {
    explicit ShownDialog(const std::string& filter, int filterIndex = 1) : filters(qtNameFilters(filter)) {
        // A native dialog has no fileTypeCombo or QFileSystemModel children to read, so the
        // Qt-drawn one is required.
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        setNameFilters(dlg, filters, filterIndex);
    }
    // The descriptions listed in the filter combo, or an empty list when the dialog has no such
    // combo.
    QStringList shown() const {
        QStringList out;
        const auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; combo && i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // The patterns the file list currently filters by, which are those of the selected filter.
    QStringList patterns() const { return dlg.findChild<QFileSystemModel*>()->nameFilters(); }
    QFileDialog dlg;
    QStringList filters;
};

} // namespace

TEST(FileDialogFilters, TheOperatorSeesEachDescriptionOnceAndTheDialogFiltersByItsPattern) {
    // Each case gives a program filter string, the descriptions the combo must show and the
    // patterns of the first filter; the last case is a raw description|pattern string, whose
    // descriptions appear exactly as written.
    const struct {
        std::string filter;
        QStringList shown;
        QStringList firstPatterns;
    } cases[] = {
        {dataFileTexts(editionFor(Language::English, 380)).openFilter, {"Data file(*.csv,*.dat)"}, {"*.csv", "*.dat"}},
        {dataFileTexts(editionFor(Language::Japanese, 380)).openFilter,
         {QString::fromUtf8("ﾃﾞｰﾀ･ﾌｧｲﾙ(*.csv,*.dat)")},
         {"*.csv", "*.dat"}},
        {dataFileTexts(editionFor(Language::English, 380)).saveFilter,
         {"Data File(*.csv)", "Data File(*.dat)", "Data File(5)(*.dat)"},
         {"*.csv"}},
        {configTexts(editionFor(Language::Japanese, 380)).openFilter,
         {QString::fromUtf8("環境ﾃﾞｰﾀ･ﾌｧｲﾙ(*.env)"), QString::fromUtf8("全てのﾌｧｲﾙ(*.*)")},
         {"*.env"}},
        {stockTexts(editionFor(Language::English, 380)).filter, {"Stock file(*.stc)"}, {"*.stc"}},
        {refSetDlgTexts(editionFor(Language::English, 380)).dataFilter, {"Data file(*.csv,*.dat)"}, {"*.csv", "*.dat"}},
        {"Config|*.env|All|*.*|", {"Config", "All"}, {"*.env"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        ShownDialog d(c.filter);
        EXPECT_EQ(d.shown(), c.shown);
        EXPECT_EQ(d.patterns(), c.firstPatterns);
    }
}

TEST(FileDialogFilters, TheChosenFilterIsSelectedAndReadBackByItsNumber) {
    const std::string save = dataFileTexts(editionFor(Language::English, 380)).saveFilter;
    // Filter numbers are 1-based both when set and when read back, while the combo index is
    // 0-based: number 2 is combo entry 1 and lists *.dat.
    for (int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        ShownDialog d(save, index);
        EXPECT_EQ(chosenNameFilter(d.dlg, d.filters), index);
        EXPECT_EQ(d.dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentIndex(), index - 1);
        EXPECT_EQ(d.patterns(), QStringList{index == 1 ? "*.csv" : "*.dat"});
    }
    // A number out of range selects the first filter.
    ShownDialog d(save, 7);
    EXPECT_EQ(chosenNameFilter(d.dlg, d.filters), 1);

    // The operator's choice in the list is what the program reads back.
    ShownDialog picked(save, 1);
    // setCurrentIndex alone does not emit activated, which is what the operator's pick emits, so
    // the signal is raised by hand.
    picked.dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->setCurrentIndex(2);
    emit picked.dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->activated(2);
    // Combo entry 2 is read back as filter number 3.
    EXPECT_EQ(chosenNameFilter(picked.dlg, picked.filters), 3);
    EXPECT_EQ(picked.patterns(), QStringList{"*.dat"});
}
