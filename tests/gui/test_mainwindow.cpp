// The main window's controls: names, kinds, places and the captions of each edition.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <limits>

#include "display/MainWindow.h"

using namespace mira;

namespace {
// One edition: the language and the start value that editionFor takes.
struct EditionCase {
    Language lang;
    int start;
};
// Every pairing of the two languages with 380 and 440.
const EditionCase kEditions[] = {
    {Language::English, 380}, {Language::Japanese, 380}, {Language::English, 440}, {Language::Japanese, 440}};

// The captions are UTF-8 literals; decoding them with fromUtf8 lets the Japanese ones compare
// equal to the widget texts.
QString u(const char* s) { return QString::fromUtf8(s); }

// Text of a named control: a menu item, a label or a button.
QString textOf(MainWindow& w, const QString& name) {
    if (QAction* a = w.item(name)) return a->text();
    if (QLabel* l = w.label(name)) return l->text();
    if (auto* b = w.findChild<QAbstractButton*>(name)) return b->text();
    ADD_FAILURE() << "no control " << name.toStdString();
    return {};
}
} // namespace

TEST(MainWindow, CaptionsOfEveryEdition) {
    struct Caption {
        const char* name;
        const char* en;
        const char* ja;
    } captions[] = {
        {"FILE_MAIN", "File(&F)", "ﾌｧｲﾙ(&F)"},
        {"FILE_OPEN", "Open(&O)", "ﾌｧｲﾙを開く(&O)"},
        {"ENVIRON_SAVE", "Replace config file(&S)", "環境ﾌｧｲﾙの上書き保存(&S)"},
        {"FILE_END", "Quit(&X)", "ﾌﾟﾛｸﾞﾗﾑの終了(&X)"},
        {"LIGHT_COUNT_T", "Light text", "光量ﾃｷｽﾄ"},
        {"RECIPROCAL_T", "Reciprocal wavelength", "1/λ"},
        {"THICK_SET", "Film thickness setting(&T)", "膜厚測定設定(&T)"},
        {"E_CAL", "Color difference", "色差測定"},
        {"CAL_SET", "Calibration(&C)", "ｷｬﾘﾌﾞﾚｰｼｮﾝ(&C)"},
        {"VERSION", "Version(&A)", "ﾊﾞｰｼﾞｮﾝ(&A)"},
        {"Label1", "Reflectance", "反射率"},
        {"Label2", "Chromaticity", "色度図"},
        {"Label35", "FOV:", "視野:"},
        {"Label30", "Source:", "光源:"},
        {"stock_ck", "Addition", "累積"},
        {"stockdisp_bt", "Display", "累積表示"},
        {"Label45", "Average reflectance", "平均反射率"},
        {"Label44", "Luminous reflectance", "視感反射率"},
        {"Label7", "Reflectance", "反射率"},
        {"Label9", "Wavelength", "波長"},
        {"Label23", "Thick", "膜厚"},
        // Design captions, the same in both languages.
        {"Command1", "Background", "Background"},
        {"Command2", "Reference", "Reference"},
        {"Command4", "Data Clear", "Data Clear"},
        {"allclear_bt", "ALL Clear", "ALL Clear"},
        {"Light_bt", "Monitor", "Monitor"},
        {"Mes1_bt", "Measure1", "Measure1"},
        {"Mes9_bt", "Measure9", "Measure9"},
        {"Mes10_bt", " Measure10", " Measure10"},
        {"ThickBn", "Thickness", "Thickness"},
        {"AutoMesThickChk", "Auto", "Auto"},
        {"stockclear_bt", "Clear", "Clear"},
    };
    for (const EditionCase& e : kEditions) {
        Program p(editionFor(e.lang, e.start));
        MainWindow w(p);
        // Captions are compared after SetCaptions has set them for the edition.
        w.SetCaptions();
        const bool ja = e.lang == Language::Japanese;
        SCOPED_TRACE(testing::Message() << (ja ? "ja " : "en ") << e.start);
        // The title is the same in every edition.
        EXPECT_EQ(w.windowTitle(), "KESTREL MIRA-LX");
        // Streaming the control name into a failure shows which caption differs.
        for (const Caption& c : captions) EXPECT_EQ(textOf(w, c.name), u(ja ? c.ja : c.en)) << c.name;
    }
}

TEST(MainWindow, The440EditionsHideTheColourFunctionsFromConstruction) {
    const char* hiddenItems[] = {"CHROM_G", "NULL10", "ADD_DISP", "NULL8", "E_CAL"};
    const char* hiddenWidgets[] = {"SSPanel2", "Label44", "Rv_Lab"};
    const char* keptItems[] = {"REF_GRAPH", "RECIPROCAL_T", "NULL7", "LOOK_DISP", "THICK_GRAPH", "STD_SET"};
    const char* keptWidgets[] = {"Eff_Panel", "Label45", "Rm_lab", "SSPanel3", "SSPanel1"};
    for (const EditionCase& e : kEditions) {
        SCOPED_TRACE(testing::Message() << int(e.lang) << " " << e.start);
        Program p(editionFor(e.lang, e.start));
        MainWindow w(p);
        // Only the 380 editions show the colour functions; the kept controls stay visible in all
        // four editions.
        const bool colour = e.start == 380;
        // The first pass checks the state straight after construction and the second after
        // SetCaptions, so setting the captions must not show what construction hid.
        for (int pass = 0; pass < 2; ++pass) { // before and after the captions are set
            // A menu action reports its own visible flag without a shown window, so isVisible
            // works for actions.
            for (const char* n : hiddenItems) EXPECT_EQ(w.item(n)->isVisible(), colour) << n;
            // The window is never shown, so QWidget::isVisible would be false for every widget;
            // isHidden reports only what was hidden explicitly.
            for (const char* n : hiddenWidgets) EXPECT_EQ(w.findChild<QWidget*>(n)->isHidden(), !colour) << n;
            for (const char* n : keptItems) EXPECT_TRUE(w.item(n)->isVisible()) << n;
            for (const char* n : keptWidgets) EXPECT_FALSE(w.findChild<QWidget*>(n)->isHidden()) << n;
            w.SetCaptions();
        }
    }
}

TEST(MainWindow, ControlsExistUnderTheirNamesAndKinds) {
    Program p(editionFor(Language::English, 380));
    MainWindow w(p);
    // Each name has to resolve to a child of the kind that probe searches for; the kind and name
    // go into the failure.
    auto expectKind = [&](const char* kind, const QStringList& names, auto probe) {
        for (const QString& n : names) EXPECT_NE(probe(n), nullptr) << kind << " " << n.toStdString();
    };
    expectKind("label",
               {"Label1",   "Label29",  "Label15",  "Label16", "Label11",   "Label12",      "Label13", "Label14",
                "Label21",  "Label28",  "Label26",  "Label36", "Label38",   "Label2",       "Label3",  "Label5",
                "Label6",   "Label17",  "Label18",  "Label19", "Label20",   "Label42",      "Label43", "Label40",
                "h_Lab",    "Label46",  "c_Lab",    "Label37", "Label31",   "Label35",      "Label30", "Label32",
                "Label33",  "Label34",  "stockct",  "Rm_lab",  "Rv_Lab",    "Label45",      "Label44", "Label7",
                "Label8",   "Label4",   "Label9",   "Label10", "Label27",   "Label23",      "Ram1Lab", "Ram2Lab",
                "NLab",     "ThicknessLab", "DimLab", "lblN1", "lblN2",     "lblN1Data",    "lblN2data"},
               [&](const QString& n) { return w.findChild<QLabel*>(n); });
    expectKind("button",
               {"Command1", "Command2", "Command4", "allclear_bt", "Light_bt", "ThickBn", "stockclear_bt",
                "stockdisp_bt", "SSCommand1", "SSCommand2", "SSCommand3", "SSCommand4", "SSCommand5", "Mes1_bt",
                "Mes10_bt"},
               [&](const QString& n) { return w.findChild<QPushButton*>(n); });
    expectKind("check box", {"stock_ck", "AutoMesThickChk"}, [&](const QString& n) { return w.findChild<QCheckBox*>(n); });
    expectKind("option", {"Mes1_op", "Mes5_op", "Mes10_op"}, [&](const QString& n) { return w.findChild<QRadioButton*>(n); });
    expectKind("picture", {"Picture1", "Picture2", "Picture3"}, [&](const QString& n) { return w.findChild<ScaledCanvas*>(n); });
    expectKind("panel", {"SSPanel1", "SSPanel2", "SSPanel3", "Eff_Panel", "ThickPanel"},
               [&](const QString& n) { return w.findChild<QFrame*>(n); });
    EXPECT_NE(w.findChild<QPlainTextEdit*>("RefText"), nullptr);
    EXPECT_NE(w.findChild<PanelBar*>("StatusBar1"), nullptr);
    EXPECT_NE(w.findChild<PanelBar*>("StatusBar2"), nullptr);
    // The timer is not running after construction.
    EXPECT_FALSE(w.Timer1->isActive());

    // Indexed controls: one per slot, each on its own picture, hidden until used.
    struct Indexed {
        const char* name;
        const char* parent;
    } indexed[] = {{"Shape2", "Picture3"}, {"Shape7", "Picture2"}, {"LineColorDemo", nullptr}, {"SampNo_text", nullptr}};
    // Indexed controls share one object name and are told apart by their "index" property. Ten
    // must exist, carrying indices 1 to 10, and those given a parent sit on that picture and start
    // hidden.
    for (const Indexed& ix : indexed) {
        // findChildren returns every child with this name, at any depth.
        const auto found = w.findChildren<QWidget*>(ix.name);
        ASSERT_EQ(found.size(), 10) << ix.name;
        QSet<int> indices;
        for (QWidget* c : found) {
            indices.insert(c->property("index").toInt());
            if (ix.parent) {
                EXPECT_EQ(c->parentWidget()->objectName(), ix.parent);
                EXPECT_TRUE(c->isHidden());
            }
        }
        // Ten children with all ten indices present means no index is missing or repeated.
        for (int n = 1; n <= 10; ++n) EXPECT_TRUE(indices.contains(n)) << ix.name << " " << n;
    }
    // Shape1 is a single control on the graph picture.
    EXPECT_EQ(w.Shape1->parentWidget(), w.Picture1);
    EXPECT_TRUE(w.Shape1->isHidden());
    // Twelve characters typed at most; a longer name from a file is not cut.
    EXPECT_EQ(w.SampNo_text[4]->limit(), 12);
    // The typing limit lives in limit() and not in QLineEdit's maxLength, which would also cut
    // setText; maxLength stays at the largest int.
    EXPECT_EQ(w.SampNo_text[4]->maxLength(), std::numeric_limits<int>::max());
}

TEST(MainWindow, ControlsSitWhereTheTwipsPutThem) {
    Program p(editionFor(Language::English, 380));
    MainWindow w(p);
    // Measure buttons step 1680 twips per column from 600: Mes7_bt is the second button of the
    // second row at 8160, and Mes5_bt is the fifth of the first row at 7440.
    struct Place {
        const char* name;
        const char* parent;
        int leftTw, topTw, widthTw, heightTw;
    } places[] = {
        {"SSPanel1", nullptr, 120, 120, 9855, 6735},      {"SSPanel2", nullptr, 10200, 0, 3675, 4815},
        {"Eff_Panel", nullptr, 10200, 4800, 3675, 960},   {"SSPanel3", nullptr, 10200, 5760, 3675, 1335},
        {"ThickPanel", nullptr, 10200, 7080, 3675, 1455}, {"Picture1", "SSPanel1", 840, 240, 8655, 5895},
        {"Picture3", "SSPanel1", 1080, 240, 6015, 6015},  {"RefText", "SSPanel1", 120, 360, 9615, 5895},
        {"Picture2", "SSPanel2", 450, 600, 2775, 2775},   {"Command1", nullptr, 240, 6960, 1300, 375},
        {"Command2", nullptr, 1605, 6960, 1300, 375},     {"Light_bt", nullptr, 6960, 6960, 1300, 375},
        {"Mes1_op", nullptr, 360, 7440, 210, 375},        {"Mes7_bt", nullptr, 600 + 1680, 8160, 1300, 375},
        {"Mes5_bt", nullptr, 600 + 4 * 1680, 7440, 1300, 375},
        {"SSCommand1", "SSPanel3", 360, 840, 615, 375},   {"SSCommand5", "SSPanel3", 1320, 840, 375, 375},
        {"SSCommand4", "SSPanel3", 2040, 840, 615, 375},  {"StatusBar2", nullptr, 0, 8940, 13995, 345},
        {"StatusBar1", nullptr, 0, 9285, 13995, 345},
    };
    // Places are given in twips and turned into pixels with tw; a null parent means the window's
    // central widget.
    for (const Place& pl : places) {
        QWidget* c = w.findChild<QWidget*>(pl.name);
        ASSERT_NE(c, nullptr) << pl.name;
        // The parent is checked along with the geometry, since geometry is relative to the parent.
        EXPECT_EQ(c->parentWidget(), pl.parent ? w.findChild<QWidget*>(pl.parent) : w.centralWidget()) << pl.name;
        EXPECT_EQ(c->geometry(), QRect(tw(pl.leftTw), tw(pl.topTw), tw(pl.widthTw), tw(pl.heightTw))) << pl.name;
    }
    for (int n = 1; n <= 10; ++n) {
        // Slots 1 to 5 fill the first row at 7440 twips and 6 to 10 the second at 8160. For slot
        // 7, c = 2, so the name box sits at left 480 + 1680 = 2160 and top 8160 + 360 = 8520.
        const int c = n <= 5 ? n : n - 5, top = n <= 5 ? 7440 : 8160;
        EXPECT_EQ(w.SampNo_text[n]->geometry(), QRect(tw(480 + 1680 * (c - 1)), tw(top + 360), tw(1455), tw(270)));
        // The colour sample sits 240 twips right of the name box and 120 below the row's top; for
        // slot 7 that is left 2400, top 8280.
        EXPECT_EQ(w.LineColorDemo[n]->geometry(), QRect(tw(720 + 1680 * (c - 1)), tw(top + 120), tw(135), tw(135)));
    }
    // StatusBar1 ends at 9285 + 345 = 9630 twips, the bottom edge of the central widget.
    EXPECT_EQ(w.centralWidget()->size(), QSize(tw(13995), tw(9630)));
}

TEST(MainWindow, EveryControlLiesInsideItsContainer) {
    // Checked in every edition after its captions, since caption lengths differ by language.
    for (const EditionCase& e : kEditions) {
        Program p(editionFor(e.lang, e.start));
        MainWindow w(p);
        w.SetCaptions();
        // Shown and with events processed, so the geometry reflects the captions and any labels
        // that size themselves.
        w.show();
        QApplication::processEvents();
        for (QWidget* c : w.centralWidget()->findChildren<QWidget*>()) {
            // Unnamed helpers, separate windows and hidden controls are left out.
            if (c->objectName().isEmpty() || c->isWindow() || c->isHidden()) continue;
            const QWidget* parent = c->parentWidget();
            // Children of status bars and canvases are skipped; their places are not compared
            // here.
            if (qobject_cast<const PanelBar*>(parent) || qobject_cast<const ScaledCanvas*>(parent)) continue;
            // contains() with a rectangle needs the whole control inside the parent's own
            // rectangle.
            EXPECT_TRUE(parent->rect().contains(c->geometry()))
                << c->objectName().toStdString() << " outside " << parent->objectName().toStdString();
        }
    }
}

TEST(MainWindow, SelfSizingLabelsFollowTheirText) {
    Program p(editionFor(Language::English, 380));
    MainWindow w(p);
    w.show();
    // Label28 starts at 9240, 6480 twips; a longer text has to widen it to at least its size hint
    // without moving its top-left corner.
    QLabel* unit = w.label("Label28");
    unit->setText("[1/nm] and a much longer unit text");
    QApplication::processEvents();
    EXPECT_GE(unit->width(), unit->sizeHint().width());
    EXPECT_EQ(unit->pos(), QPoint(tw(9240), tw(6480)));
}

TEST(MainWindow, ViewMenuCheckFollowsTheView) {
    Program p(editionFor(Language::English, 380));
    MainWindow w(p);
    // REF_GRAPH is checked from construction; checking another view unchecks all the others.
    EXPECT_TRUE(w.item("REF_GRAPH")->isChecked());
    w.CheckViewMenu("LIGHT_COUNT_T");
    for (const char* v : {"REF_GRAPH", "REF_TEXT", "IND_GRAPH", "LIGHT_COUNT_G", "CHROM_G", "RECIPROCAL_T"})
        EXPECT_FALSE(w.item(v)->isChecked()) << v;
    EXPECT_TRUE(w.item("LIGHT_COUNT_T")->isChecked());
}

TEST(MainWindow, MenuBarKeepsItsMenusItemsAndSeparatorsInOrder) {
    // Each list is the menu's own name followed by its entries in order, separators included.
    const QStringList expected[] = {
        {"FILE_MAIN", "FILE_OPEN", "FILE_NAME", "Null1", "ENVIRON_OPEN", "ENVIRON_SAVE", "ENVIRON_NAME", "NULL2",
         "PRINT_SET", "PRINT_OUT", "NULL3", "FILE_END"},
        {"DISP_MAIN", "REF_GRAPH", "REF_TEXT", "IND_GRAPH", "LIGHT_COUNT_G", "LIGHT_COUNT_T", "CHROM_G", "RECIPROCAL_T",
         "NULL7", "GRAPH_SET", "NULL4", "LOOK_DISP", "NULL10", "ADD_DISP"},
        {"STD_MAIN", "STD_SET"},
        {"THICK_MAIN", "THICK_SET", "WAVE_LIST", "THICK_GRAPH", "NULL8", "E_CAL"},
        {"SYSTEM_MAIN", "REF_DISP", "SAMPLE_SET", "NULL5", "CAL_SET"},
        {"HELP_MAIN", "VERSION"},
    };
    // Exactly these entries are separators; every other entry is a command.
    const QStringList separators = {"Null1", "NULL2", "NULL3", "NULL7", "NULL4", "NULL10", "NULL8", "NULL5"};
    // Every edition has the same structure, so items the 440 editions hide keep their places in
    // the menus.
    for (const EditionCase& e : kEditions) {
        SCOPED_TRACE(testing::Message() << int(e.lang) << " " << e.start);
        Program p(editionFor(e.lang, e.start));
        MainWindow w(p);
        w.SetCaptions();
        const QList<QAction*> tops = w.menuBar()->actions();
        // Six top-level menus, in this order.
        ASSERT_EQ(tops.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QMenu* m = tops[i]->menu();
            ASSERT_NE(m, nullptr);
            QStringList names = {m->objectName()};
            for (QAction* a : m->actions()) {
                names << a->objectName();
                EXPECT_EQ(a->isSeparator(), separators.contains(a->objectName())) << a->objectName().toStdString();
                // item() finds each entry by its object name and gives back that same action.
                EXPECT_EQ(w.item(a->objectName()), a);
            }
            EXPECT_EQ(names, expected[i]);
            // For a menu's own name, item() gives the menu-bar action that opens it.
            EXPECT_EQ(w.item(m->objectName()), tops[i]);
        }
    }
}
