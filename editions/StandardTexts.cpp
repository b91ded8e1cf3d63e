/*
 * Picks the standard file's message texts for an edition. There are two constant tables, English
 * and Japanese, built once inside standardTexts, and the function returns a reference to one of
 * them.
 */
#include "editions/StandardTexts.h"

namespace mira {

const StandardTexts& standardTexts(const Edition& ed) {
    // The designated initializers must follow the member order of StandardTexts; a member left out
    // would be a null pointer.
    static const StandardTexts en{
        .standardFilename = "Standard filename",
        .notSupported = "This file format is not currently supported",
        .loadError = "An error occurred while loading the standard file",
        .saveError = "An error occurred while creating the standard file",
        .notSet = "The standard file isn't set",
        .saveQuestion = "Save changes to the standard file?",
        .fileExists = "The file already exists. Do you replace it?",
    };
    static const StandardTexts ja{
        .standardFilename = "規格ﾌｧｲﾙ名",
        .notSupported = "Ver1.10以前の規格ﾌｧｲﾙは読み込めません。",
        .loadError = "規格ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .saveError = "規格ﾌｧｲﾙの書き込みでエラーが発生しました。",
        .notSet = "規格は設定されません。",
        .saveQuestion = "規格ﾌｧｲﾙがｾｰﾌﾞされていません。ｾｰﾌﾞしますか。",
        .fileExists = "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
