/*
 * Gives each edition its GPIB error texts: one static table per language, built on the first call,
 * and a reference to whichever one the edition's language picks.
 */
#include "editions/GpibTexts.h"

namespace mira {

const GpibTexts& gpibTexts(const Edition& ed) {
    static const GpibTexts en{
        .caller = "Controller error",
        .srqError = "GP-IB communication SRQ error",
        .formatError = "GP-IB communication format error",
        .timeoutError = "GP-IB communication timeout error",
        .deviceError = "Communication device error",
        .overflowError = "GP-IB communication overflow error",
        .initError = "An error occurred while initializing GP-IB",
        .unexpected = "GP-IB unexpected error",
        .controllerText = "Controller error",
    };
    // In both tables, caller and controllerText hold the same words, and editing one leaves the
    // other as it was.
    static const GpibTexts ja{
        .caller = "ｺﾝﾄﾛｰﾗｴﾗｰ",
        .srqError = "GP-IB通信でSRQｴﾗｰ発生しました。",
        .formatError = "GP-IB通信でﾌｫｰﾏｯﾄ･ｴﾗｰ発生しました。",
        .timeoutError = "GP-IB通信でﾀｲﾑｱｳﾄ･ｴﾗｰ発生しました。",
        .deviceError = "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。",
        .overflowError = "GP-IB通信でｵﾊﾞｰﾌﾛｰ･ｴﾗｰ発生しました。",
        .initError = "コントロールボックスの初期化でｴﾗｰ発生しました。",
        .unexpected = "GP-IB通信で予期しないｴﾗｰ発生しました。",
        .controllerText = "ｺﾝﾄﾛｰﾗｴﾗｰ",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
