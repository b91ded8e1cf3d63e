#include <gtest/gtest.h>

#include "display/MainWindow.h"

using namespace mira;

TEST(MainWindow, CaptionsFollowTheEditionLanguage) {
    for (Language lang : {Language::English, Language::Japanese}) {
        Program p(editionFor(lang, 380));
        MainWindow w(p);
        w.SetCaptions();
        EXPECT_EQ(w.windowTitle(), "KESTREL MIRA-LX");
        const bool ja = lang == Language::Japanese;
        EXPECT_EQ(w.item("FILE_OPEN")->text(), ja ? QString::fromUtf8("ﾌｧｲﾙを開く(&O)") : QString("Open(&O)"));
        EXPECT_EQ(w.label("Label1")->text(), ja ? QString::fromUtf8("反射率") : QString("Reflectance"));
    }
}
