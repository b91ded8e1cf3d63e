/*
 * Returns the measurement workflow's messages for an edition, one of two static tables chosen by
 * japanese(); the fixed captions and titles shared by every edition live as constants beside the
 * struct instead.
 */
#include "editions/WorkflowTexts.h"

namespace mira {

const WorkflowTexts& workflowTexts(const Edition& ed) {
    static const WorkflowTexts en{
        .saturated = "Please lower Light intensity",
        .getDataError = "An error occurerd while getting data",
        .measureBackground = "Measure background",
        .measureReference = "Measure reference",
        .calcError = "An error occurred while calculating reflection.",
        .remeasure = "The point was already measured. Do you want to measure again?",
        .allClearQuestion = "All data are cleared. Are you all right?",
    };
    // Each table sets all seven members, so no pointer handed out is null.
    static const WorkflowTexts ja{
        .saturated = "取り込んだﾃﾞｰﾀが飽和しています。",
        .getDataError = "データ取得でエラーが発生しました。",
        .measureBackground = "ﾊﾞｯｸｸﾞﾗﾝﾄﾞを測定して下さい。",
        .measureReference = "ﾘﾌｧﾚﾝｽを測定して下さい。",
        .calcError = "反射率測定でエラーが発生しました。",
        .remeasure = "すでに測定されてます。上書きしてもよろしいですか？",
        .allClearQuestion = "全てのデータをクリアします。よろしいですか？",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
