/*
 * Chooses the texts of the startup, configuration and calibration files and of start-up and
 * shut-down by the edition's language, from two tables built once on first use. The curve messages
 * repeat, word for word, the dispersion texts that BunsanTexts holds.
 */
#include "editions/ConfigTexts.h"

namespace mira {

const ConfigTexts& configTexts(const Edition& ed) {
    // The open filter pairs a description with its pattern, separated and ended by "|"; calIs and
    // calSetted are joined around a value, which is why calSetted starts with a space.
    static const ConfigTexts en{
        .startupLoadError = "An error occurred while loading the startup file",
        .startupSaveError = "An error occurred while creating the startup file",
        .startupFilename = "Startup filename",
        .setToDefault = "The configuration file is set to default",
        .configVersionError = "Configuration file version error",
        .configVersionLabel = "Conf file versin",
        .configLoadError = "An error occurred while loading the configuration file",
        .configSaveError = "An error occurred while creating the configuration file",
        .configFilename = "Configuration filename",
        .noFilename = "The filename doesn't defined",
        .fileExists = "The file already exists. Do you replace it?",
        .openFilter = "Configuration file(*.env)|*.env|All files(*.*)|*.*|",
        .saveFilter = "Enviroment File (*.env)|*.env",
        .reference = "Reference",
        .index = "Index",
        .curveFailed = "An error occurred. The changes don't apply",
        .indexFileNotLoaded = "The Refractive index file did not load",
        .boardNotLoaded = "The board refraction index data did not load",
        .otherCurveError = "err",
        .curveTitle = "MIRA-LX",
        .controllerTitle = "Controller error",
        .commError = "Communication device error",
        .saveQuestion = "Save changes to the configuration file?",
        .calLoadError = "An error occurred while loading the wavelength calibration file",
        .calFilename = "Calibration filename",
        .calIs = "The wavelength calibration is",
        .calSetted = " setted",
    };
    // saveFilter and the curve title and otherCurveError read the same as in English; here calIs
    // ends with the space and calSetted needs none.
    static const ConfigTexts ja{
        .startupLoadError = "起動ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .startupSaveError = "起動ﾌｧｲﾙの書き込みでエラーが発生しました。",
        .startupFilename = "起動ﾌｧｲﾙ名",
        .setToDefault = "環境ﾊﾟﾗﾒｰﾀｰはﾃﾞﾌｫﾙﾄ値に設定されます。",
        .configVersionError = "環境ﾌｧｲﾙのVerエラーが発生しました。",
        .configVersionLabel = "環境ﾌｧｲﾙVer",
        .configLoadError = "環境ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .configSaveError = "環境ﾌｧｲﾙの書き込みでエラーが発生しました。",
        .configFilename = "環境ﾌｧｲﾙ名",
        .noFilename = "ﾌｧｲﾙ名が定義されていません。",
        .fileExists = "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
        .openFilter = "環境ﾃﾞｰﾀ･ﾌｧｲﾙ(*.env)|*.env|全てのﾌｧｲﾙ(*.*)|*.*|",
        .saveFilter = "Enviroment File (*.env)|*.env",
        .reference = "ﾘﾌｧﾚﾝｽ",
        .index = "ｲﾝﾃﾞｯｸｽ",
        .curveFailed = "分散計算が発生しました。設定は無効となります。",
        .indexFileNotLoaded = "分散データが読み込まれていません。",
        .boardNotLoaded = "基板屈折率データが読み込まれていません。",
        .otherCurveError = "err",
        .curveTitle = "MIRA-LX",
        .controllerTitle = "ｺﾝﾄﾛｰﾗｴﾗｰ",
        .commError = "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。",
        .saveQuestion = "現在の環境をｾｰﾌﾞしますか。",
        .calLoadError = "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .calFilename = "ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名",
        .calIs = "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ値は ",
        .calSetted = "に設定されました。",
    };
    // Any edition that is not Japanese gets the English table.
    return ed.japanese() ? ja : en;
}

} // namespace mira
