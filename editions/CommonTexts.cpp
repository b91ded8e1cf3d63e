#include "editions/CommonTexts.h"

namespace mira {

const CommonTexts& commonTexts(const Edition& ed) {
    static const CommonTexts en{"MIRA-LX Error", "MIRA-LX Warning", "MIRA-LX Message", "MIRA-LX Infomation"};
    static const CommonTexts ja{"MIRA-LX ｴﾗｰ", "MIRA-LX ﾜｰﾆﾝｸﾞ", "MIRA-LX ﾒｯｾｰｼﾞ", "MIRA-LX 情報"};
    return ed.japanese() ? ja : en;
}

} // namespace mira
