#include "editions/WorkflowTexts.h"

namespace mira {

const WorkflowTexts& workflowTexts(const Edition& ed) {
    static const WorkflowTexts en{
        "Please lower Light intensity",
        "An error occurerd while getting data",
        "Measure background",
        "Measure reference",
        "An error occurred while calculating reflection.",
        "The point was already measured. Do you want to measure again?",
        "All data are cleared. Are you all right?",
    };
    static const WorkflowTexts ja{
        "取り込んだﾃﾞｰﾀが飽和しています。",
        "データ取得でエラーが発生しました。",
        "ﾊﾞｯｸｸﾞﾗﾝﾄﾞを測定して下さい。",
        "ﾘﾌｧﾚﾝｽを測定して下さい。",
        "反射率測定でエラーが発生しました。",
        "すでに測定されてます。上書きしてもよろしいですか？",
        "全てのデータをクリアします。よろしいですか？",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
