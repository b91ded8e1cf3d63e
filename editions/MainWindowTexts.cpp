/*
 * Keeps the main window's menu and label texts and turns menu captions into window titles.
 * mainMenuEntries lists the menu bar in display order, each top-level menu followed by its items.
 * menuCaption searches that list by name, takes the edition's language and strips a trailing
 * access key. mainLabelTexts pairs controls of the main window with their two texts.
 */
#include "editions/MainWindowTexts.h"

#include <cstring>

namespace mira {

// The list is built once, on the first call, and the reference stays valid for the rest of the
// run.
const std::vector<MenuEntry>& mainMenuEntries() {
    // Names must stay unique because menuCaption stops at the first match. Separator rows carry
    // names of their own, so none of them clashes.
    static const std::vector<MenuEntry> entries = {
        {"FILE_MAIN", "File(&F)", "ﾌｧｲﾙ(&F)", true},
        {"FILE_OPEN", "Open(&O)", "ﾌｧｲﾙを開く(&O)", false},
        {"FILE_NAME", "Save as(&A)", "ﾌｧｲﾙの名前を付けて保存(&A)", false},
        {"Null1", "-", "-", false},
        {"ENVIRON_OPEN", "Open config file(&W)", "環境ﾌｧｲﾙを開く(&W)", false},
        {"ENVIRON_SAVE", "Replace config file(&S)", "環境ﾌｧｲﾙの上書き保存(&S)", false},
        {"ENVIRON_NAME", "Save config file as(&L)", "環境ﾌｧｲﾙの名前を付けて保存(&L)", false},
        {"NULL2", "-", "-", false},
        {"PRINT_SET", "Printer setup(&U)", "印刷設定(&U)", false},
        {"PRINT_OUT", "Print(&P)", "印刷(&P)", false},
        {"NULL3", "-", "-", false},
        {"FILE_END", "Quit(&X)", "ﾌﾟﾛｸﾞﾗﾑの終了(&X)", false},
        {"DISP_MAIN", "Display(&V)", "表示(&V)", true},
        {"REF_GRAPH", "Reflectance graph", "反射率ｸﾞﾗﾌ", false},
        {"REF_TEXT", "Reflectance text", "反射率ﾃｷｽﾄ", false},
        {"IND_GRAPH", "Refractive index graph", "屈折率ｸﾞﾗﾌ", false},
        {"LIGHT_COUNT_G", "Light graph", "光量ｸﾞﾗﾌ", false},
        {"LIGHT_COUNT_T", "Light text", "光量ﾃｷｽﾄ", false},
        {"CHROM_G", "Chromaticity diagram", "色度図", false},
        {"RECIPROCAL_T", "Reciprocal wavelength", "1/λ", false},
        {"NULL7", "-", "-", false},
        {"GRAPH_SET", "Graph setting(&G)", "ｸﾞﾗﾌ設定(&G)", false},
        {"NULL4", "-", "-", false},
        {"LOOK_DISP", "Setting list(&C)", "設定一覧表示(&C)", false},
        {"NULL10", "-", "-", false},
        {"ADD_DISP", "Additional data", "付加ﾃﾞｰﾀ", false},
        {"STD_MAIN", "Standard(&K)", "規格(&K)", true},
        {"STD_SET", "Standard setting(&S)", "規格設定(&S)", false},
        {"THICK_MAIN", "Analyze(&T)", "解析(&T)", true},
        {"THICK_SET", "Film thickness setting(&T)", "膜厚測定設定(&T)", false},
        {"WAVE_LIST", "Wavelength list(&L)", "膜厚波長ﾘｽﾄ(&L)", false},
        {"THICK_GRAPH", "Film thickness graph(&G)", "膜厚ｸﾞﾗﾌ(&G)", false},
        {"NULL8", "-", "-", false},
        {"E_CAL", "Color difference", "色差測定", false},
        {"SYSTEM_MAIN", "System(&S)", "ｼｽﾃﾑ設定(&S)", true},
        {"REF_DISP", "Reference setting(&R)", "ﾘﾌｧﾚﾝｽ設定(&R)", false},
        {"SAMPLE_SET", "Sampling(&S)", "ｻﾝﾌﾟﾘﾝｸﾞ設定(&S)", false},
        {"NULL5", "-", "-", false},
        {"CAL_SET", "Calibration(&C)", "ｷｬﾘﾌﾞﾚｰｼｮﾝ(&C)", false},
        {"HELP_MAIN", "Help(&H)", "ﾍﾙﾌﾟ(&H)", true},
        {"VERSION", "Version(&A)", "ﾊﾞｰｼﾞｮﾝ(&A)", false},
    };
    return entries;
}

std::string menuCaption(const Edition& ed, const char* name) {
    for (const MenuEntry& e : mainMenuEntries()) {
        // The comparison is exact and case-sensitive; a name not in the table falls through to an
        // empty string.
        if (std::strcmp(e.name, name) != 0) continue;
        std::string text = ed.pick(e.en, e.ja);
        // The access key ends the caption as "(&X)".
        const size_t key = text.rfind("(&");
        // Only a one-character key at the very end is stripped. For "Printer setup(&U)", which has
        // 17 characters, "(&" sits at 13 and 13 + 4 = 17, so erase(13) leaves "Printer setup".
        // "Reflectance graph" has no key and stays whole.
        if (key != std::string::npos && key + 4 == text.size() && text.back() == ')') text.erase(key);
        return text;
    }
    return {};
}

const std::vector<NamedText>& mainLabelTexts() {
    // Label1 and Label7 share their texts but remain separate rows, one per control.
    static const std::vector<NamedText> texts = {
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
    };
    return texts;
}

} // namespace mira
