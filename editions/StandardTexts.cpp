#include "editions/StandardTexts.h"

namespace mira {

const StandardTexts& standardTexts(const Edition& ed) {
    static const StandardTexts en{
        "Standard filename",
        "This file format is not currently supported",
        "An error occurred while loading the standard file",
        "An error occurred while creating the standard file",
        "The standard file isn't set",
        "Save changes to the standard file?",
    };
    static const StandardTexts ja{
        "規格ﾌｧｲﾙ名",
        "Ver1.10以前の規格ﾌｧｲﾙは読み込めません。",
        "規格ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "規格ﾌｧｲﾙの書き込みでエラーが発生しました。",
        "規格は設定されません。",
        "規格ﾌｧｲﾙがｾｰﾌﾞされていません。ｾｰﾌﾞしますか。",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
