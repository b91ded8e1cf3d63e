// The whole program against the simulated controller, as in the demo folder:
// start-up opens COM5 through its link, then Background, Reference and a
// sample measurement run over the serial link.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <optional>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "files/DispersionCurves.h"
#include "measure/Program.h"
#include "startup/Startup.h"
#include "sim/SimController.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"

using namespace mira;

namespace {

// A demo folder whose COM5 leads to the simulated controller, with the
// program's startup, configuration and calibration files for COM5 and the
// defaults, and the whole program started in it.
class SerialDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(test::LinkCom5ToSimulator(sim, dir.path().toStdString()));
        folder.emplace(dir.path().toStdString());
        ASSERT_NO_FATAL_FAILURE(test::WriteStartFiles(p.ed, 5));
        p.msg.setBackend(&box);
        p.seams.sleep = [](int) {};
        p.seams.now = [] { return 45000.5; };
        WireMainWindow(w);
        FormLoad(p);
        for (const auto& shown : box.shown) ADD_FAILURE() << "start-up showed: " << shown.text;
        box.shown.clear();
        ASSERT_EQ(p.m.ControllerError, 0);
    }

    sim::SimController sim;
    QTemporaryDir dir;
    std::optional<test::InFolder> folder;
    Program p{editionFor(Language::English, 380)};
    test::ScriptedMsgBox box;
    MainWindow w{p};
};

} // namespace

TEST_F(SerialDemo, MeasuresBackgroundReferenceAndASampleThroughComFive) {
    EXPECT_EQ(p.m.ControllerVersion, "H8-SIM Ver1.00");
    EXPECT_TRUE(w.Command1->isEnabled());

    w.Command1->click(); // background
    w.Command2->click(); // reference glass
    w.Mes_bt[1]->click(); // the first coated sample of the simulator: 450 nm of film
    for (const auto& shown : box.shown) ADD_FAILURE() << "measuring showed: " << shown.text;
    ASSERT_TRUE(p.m.BackgroundValid);
    ASSERT_TRUE(p.m.ReferenceValid);
    ASSERT_TRUE(p.m.SlotMeasured[1]);
    double worst = 0;
    for (int nm = 450; nm <= 750; ++nm) {
        const double expected = 100.0 * sim::optics::FilmReflectance(nm, 450);
        worst = std::max(worst, std::fabs(p.m.SlotReflectance[1][nm - 380] - expected));
    }
    EXPECT_LT(worst, 0.5) << "percent";
}

TEST_F(SerialDemo, AutomaticThicknessAfterASampleShowsTheFilmAndMarksItsExtrema) {
    // The simulator's coating follows n = 1.62 + 0.009 / L^2 (L in um), which the
    // Schott form holds exactly: n^2 = 2.6244 + 0.02916 / L^2 + 0.000081 / L^4.
    DispersionRecord film = p.m.Config.FilmDispersion;
    film.Kind = KindSchott;
    film.Schott = {2.6244, 0, 0.02916, 0.000081, 0, 0};
    ASSERT_EQ(GetBunsanArray(p, false, film, p.m.FilmIndex), DispersionOk);
    p.m.Config.FilmDispersion = film;
    p.m.Config.ThickEnabled = true;
    auto* autoBox = w.findChild<QCheckBox*>("AutoMesThickChk");
    ASSERT_NE(autoBox, nullptr);
    autoBox->setChecked(true);

    w.Command1->click();
    w.Command2->click();
    w.Mes_bt[1]->click(); // 450 nm of coating
    for (const auto& shown : box.shown) ADD_FAILURE() << "measuring showed: " << shown.text;
    EXPECT_NEAR(p.m.ThicknessData, 450.0, 10.0);
    EXPECT_EQ(p.m.SlotThickness[1], p.m.ThicknessData);
    EXPECT_GE(p.m.Extrema.size(), 2u);
    ASSERT_NE(w.label("ThicknessLab"), nullptr);
    EXPECT_NEAR(w.label("ThicknessLab")->text().toDouble(), 450.0, 10.0);
}
