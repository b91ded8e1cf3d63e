#pragma once
// The reference / coating refractive-index dialog. Reference mode sets how
// the reference sample's reflectance is obtained; film mode sets the
// coating's refractive index and the film-thickness measurement. The dialog
// edits its own boxes; on OK it builds the curve, stores the settings into
// Config, leaves the curve in RefSetCurve and "OK" in its tag.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <array>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"
#include "settings/RefSetting.h"

namespace mira {

// The dialog's pages as TabFrame holds them. Film mode has a tab for each;
// reference mode has neither the Measurement nor the Board page: its five
// tabs show Dispersion to DispersionFile.
enum class RefSetPage : int { Measurement, Dispersion, FixedValue, Schott, Sellmeier, DispersionFile, Board };

class RefSetDlg : public QDialog {
    Q_OBJECT
public:
    // isRefOrThick: true for reference mode, false for film mode.
    RefSetDlg(Program& p, bool isRefOrThick, QWidget* parent = nullptr);

    Program& prog;
    const bool IsRefOrThick;
    // "OK" after a confirmed OK, "CANCEL" after Cancel or Escape.
    QString tag;

    QTabBar* TabStrip1 = nullptr;
    std::array<QFrame*, 7> TabFrame{}; // indexed by RefSetPage
    // Measurement page.
    QGroupBox* Frame2 = nullptr;
    QCheckBox* ThickMesChk = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 3> ThickTypeRad{};
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> ThickTani{};
    // Dispersion page.
    QGroupBox* Frame5 = nullptr;
    std::array<QRadioButton*, 5> BunsanChk{};
    // Fixed value page.
    QGroupBox* Frame6 = nullptr;
    QLabel* FixedRefLab = nullptr;
    LimitedLineEdit* FixedTxt = nullptr;
    QLabel* PercentLab = nullptr;
    // Formula pages.
    QGroupBox* Frame7 = nullptr;
    std::array<LimitedLineEdit*, 6> IndTxt{};
    QGroupBox* Frame8 = nullptr;
    std::array<LimitedLineEdit*, 3> SellmeierATxt{};
    std::array<LimitedLineEdit*, 3> SellmeierBTxt{};
    // File page.
    QGroupBox* Frame10 = nullptr;
    QLabel* FileLab = nullptr;
    QLabel* BunsanFileLab = nullptr;
    QPushButton* OpenBn = nullptr;
    // Board page.
    QGroupBox* Frame4 = nullptr;
    QLabel* FileLab2 = nullptr;
    QLabel* IndexFileLab = nullptr;
    QPushButton* OpenId = nullptr;

    QPushButton* OkBn = nullptr;
    QPushButton* CancelBn = nullptr;
    QPushButton* SaveAsBn = nullptr;

    // The boxes and options as they stand.
    RefSetForm form() const;
    // The working curve: filled by the loads and by building the curve.
    const ReflSpectrum& curve() const { return curve_; }

    void EnableKindControls();
    void OkBn_Click();
    void OpenDispersionFile();
    void OpenBoardDataFile();
    void SaveDispersionFileAs();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void buildPages();
    void setCaptions();
    void addTabs();
    void arrangeTabs();
    void fill(const RefSetForm& f);
    QFrame* frame(RefSetPage page) const { return TabFrame[size_t(page)]; }
    // The page a tab shows.
    RefSetPage pageOfTab(int tab) const { return RefSetPage(IsRefOrThick ? tab + 1 : tab); }
    void showTabFrame(int tab);
    void validateLeavingTab(int tab);
    void validateFixedValue();
    bool buildCurve();
    void showMessage(const SettingMessage& m);
    // The dialog's one file dialog (its open and save dialogs share the name
    // last held): the name chosen, or empty.
    std::string fileDialog(const FileDialogRequest& req);
    std::string openDialog(const std::string& filter, const std::string& fileName);

    QButtonGroup* kindGroup_ = nullptr;
    QButtonGroup* typeGroup_ = nullptr;
    QButtonGroup* unitGroup_ = nullptr;
    RefSetForm loaded_; // what the dialog was filled with (a kind or type that has no option stays)
    ReflSpectrum curve_{};
    int shownTab_ = 0;
    int pageWidth_ = 0; // twips
    // The name the shared file dialog last held.
    std::string dialogFileName_;
};

} // namespace mira
