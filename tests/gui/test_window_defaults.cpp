// What start-up's defaults do to the main window: the slot swatches take the
// curve colours and the a*b* scale labels are put away.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "display/MainWindow.h"
#include "startup/Startup.h"
#include "support/RecordingLink.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"

using namespace mira;

TEST(WindowDefaults, SwatchesShowTheSlotColoursAndTheABScaleIsHidden) {
    const Rgb expected[11] = {{},           {0, 0, 255},     {255, 0, 0},  {10, 155, 155}, {220, 100, 50},
                              {170, 50, 70}, {100, 155, 255}, {0, 255, 0}, {255, 0, 255},  {255, 150, 180},
                              {70, 70, 70}};
    for (int start : {380, 440}) {
        SCOPED_TRACE(start);
        // An empty start folder, left again before it goes.
        test::TempDir dir;
        test::InFolder in(dir.path);
        Program p(editionFor(Language::English, start));
        test::ScriptedMsgBox box;
        p.msg.setBackend(&box);
        p.instrument = std::make_unique<test::RecordingLink>(0);
        MainWindow w(p);
        for (const char* n : {"Label32", "Label33", "Label34"}) w.label(n)->show();

        FormLoad(p);

        for (const char* n : {"Label32", "Label33", "Label34"}) EXPECT_TRUE(w.label(n)->isHidden()) << n;
        for (int s = 1; s <= kSlots; ++s) {
            const QImage img = w.LineColorDemo[s]->grab().toImage();
            ASSERT_FALSE(img.isNull());
            const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
            EXPECT_EQ((Rgb{c.red(), c.green(), c.blue()}), expected[s]) << "slot " << s;
        }
    }
}
