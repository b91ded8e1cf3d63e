#include "editions/ConfigTexts.h"

namespace mira {

const ConfigTexts& configTexts(const Edition& ed) {
    static const ConfigTexts en{
        "An error occurred while loading the startup file",
        "An error occurred while creating the startup file",
        "Startup filename",
        "The configuration file is set to default",
        "Configuration file version error",
        "Conf file versin",
        "An error occurred while loading the configuration file",
        "An error occurred while creating the configuration file",
        "Configuration filename",
        "The filename doesn't defined",
        "The file already exists. Do you replace it?",
        "Configuration file(*.env)|*.env|All files(*.*)|*.*|",
        "Enviroment File (*.env)|*.env",
        "Reference",
        "Index",
        "An error occurred. The changes don't apply",
        "The Refractive index file did not load",
        "The board refraction index data did not load",
        "err",
        "MIRA-LX",
        "Controller error",
        "Communication device error",
        "Save changes to the configuration file?",
        "An error occurred while loading the wavelength calibration file",
        "Calibration filename",
        "The wavelength calibration is",
        " setted",
    };
    static const ConfigTexts ja{
        "起動ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "起動ﾌｧｲﾙの書き込みでエラーが発生しました。",
        "起動ﾌｧｲﾙ名",
        "環境ﾊﾟﾗﾒｰﾀｰはﾃﾞﾌｫﾙﾄ値に設定されます。",
        "環境ﾌｧｲﾙのVerエラーが発生しました。",
        "環境ﾌｧｲﾙVer",
        "環境ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "環境ﾌｧｲﾙの書き込みでエラーが発生しました。",
        "環境ﾌｧｲﾙ名",
        "ﾌｧｲﾙ名が定義されていません。",
        "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
        "環境ﾃﾞｰﾀ･ﾌｧｲﾙ(*.env)|*.env|全てのﾌｧｲﾙ(*.*)|*.*|",
        "Enviroment File (*.env)|*.env",
        "ﾘﾌｧﾚﾝｽ",
        "ｲﾝﾃﾞｯｸｽ",
        "分散計算が発生しました。設定は無効となります。",
        "分散データが読み込まれていません。",
        "基板屈折率データが読み込まれていません。",
        "err",
        "MIRA-LX",
        "ｺﾝﾄﾛｰﾗｴﾗｰ",
        "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。",
        "現在の環境をｾｰﾌﾞしますか。",
        "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名",
        "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ値は ",
        "に設定されました。",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
