/*
 * Holds the message-box titles and the path-refusal reasons in both languages, chosen by the
 * edition's language and built once as function-local statics.
 */
#include "editions/CommonTexts.h"

namespace mira {

const CommonTexts& commonTexts(const Edition& ed) {
    // Each path message is written as adjacent string literals, which the compiler joins into one
    // string.
    static const CommonTexts en{
        .errorTitle = "MIRA-LX Error",
        .warningTitle = "MIRA-LX Warning",
        .messageTitle = "MIRA-LX Message",
        .infoTitle = "MIRA-LX Infomation",
        .pathOutsideCodePage = "The path holds characters that the settings files cannot record. "
                               "Please choose another name or folder",
        .pathControlCharacter = "The path holds a line end or another control character, which the settings files "
                                "cannot record. Please choose another name or folder",
    };
    // The titles keep the same product prefix as the English ones, so only the word after it
    // changes.
    static const CommonTexts ja{
        .errorTitle = "MIRA-LX ｴﾗｰ",
        .warningTitle = "MIRA-LX ﾜｰﾆﾝｸﾞ",
        .messageTitle = "MIRA-LX ﾒｯｾｰｼﾞ",
        .infoTitle = "MIRA-LX 情報",
        .pathOutsideCodePage = "ﾌｧｲﾙ名またはﾌｫﾙﾀﾞ名に設定ﾌｧｲﾙに記録できない文字が含まれています。"
                               "別の名前かﾌｫﾙﾀﾞを選んでください。",
        .pathControlCharacter = "ﾌｧｲﾙ名またはﾌｫﾙﾀﾞ名に改行などの制御文字が含まれています。設定ﾌｧｲﾙに記録できません。"
                                "別の名前かﾌｫﾙﾀﾞを選んでください。",
    };
    // Any edition that is not Japanese gets the English table.
    return ed.japanese() ? ja : en;
}

} // namespace mira
