#include "editions/GpibTexts.h"

namespace mira {

const GpibTexts& gpibTexts(const Edition& ed) {
    static const GpibTexts en{
        "Controller error",
        "GP-IB communication SRQ error",
        "GP-IB communication format error",
        "GP-IB communication timeout error",
        "Communication device error",
        "GP-IB communication overflow error",
        "An error occurred while initializing GP-IB",
        "GP-IB unexpected error",
        "Controller error",
    };
    static const GpibTexts ja{
        "ｺﾝﾄﾛｰﾗｴﾗｰ",
        "GP-IB通信でSRQｴﾗｰ発生しました。",
        "GP-IB通信でﾌｫｰﾏｯﾄ･ｴﾗｰ発生しました。",
        "GP-IB通信でﾀｲﾑｱｳﾄ･ｴﾗｰ発生しました。",
        "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。",
        "GP-IB通信でｵﾊﾞｰﾌﾛｰ･ｴﾗｰ発生しました。",
        "コントロールボックスの初期化でｴﾗｰ発生しました。",
        "GP-IB通信で予期しないｴﾗｰ発生しました。",
        "ｺﾝﾄﾛｰﾗｴﾗｰ",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
