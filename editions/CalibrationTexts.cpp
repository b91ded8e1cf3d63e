/*
 * Selects the calibration dialog's texts by the edition's language, from two tables built once on
 * first use.
 */
#include "editions/CalibrationTexts.h"

namespace mira {

const CalibrationTexts& calibrationTexts(const Edition& ed) {
    static const CalibrationTexts en{
        .windowTitle = "Calibration",
        .shiftLabel = "Shift value",
        .rangeError = "Please enter shift value between 0 and 7",
        .applyQuestion = "This changes aplly next measurement :and restart PC",
        .createError = "An error occurred while creating the wavelength calibration file",
    };
    static const CalibrationTexts ja{
        .windowTitle = "ｷｬﾘﾌﾞﾚｰｼｮﾝ",
        .shiftLabel = "ｼﾌﾄ値",
        .rangeError = "ｷｬﾘﾌﾞﾚｰｼｮﾝのｼﾌﾄ値が設定範囲を越えています。 (0 ≦ 設定値 ≦ 7)",
        .applyQuestion = "この設定は、再起動を含め次の測定から有効になります。",
        .createError = "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙの書き込みでエラーが発生しました。",
    };
    // Every edition that is not Japanese gets the English table, whatever its model.
    return ed.japanese() ? ja : en;
}

} // namespace mira
