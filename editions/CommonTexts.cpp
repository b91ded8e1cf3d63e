#include "editions/CommonTexts.h"

namespace mira {

const CommonTexts& commonTexts(const Edition& ed) {
    static const CommonTexts en{"MIRA-LX Error", "MIRA-LX Warning", "MIRA-LX Message", "MIRA-LX Infomation",
                                "The path holds characters that the settings files cannot record. "
                                "Please choose another name or folder"};
    static const CommonTexts ja{"MIRA-LX ｴﾗｰ", "MIRA-LX ﾜｰﾆﾝｸﾞ", "MIRA-LX ﾒｯｾｰｼﾞ", "MIRA-LX 情報",
                                "ﾌｧｲﾙ名またはﾌｫﾙﾀﾞ名に設定ﾌｧｲﾙに記録できない文字が含まれています。"
                                "別の名前かﾌｫﾙﾀﾞを選んでください。"};
    return ed.japanese() ? ja : en;
}

} // namespace mira
