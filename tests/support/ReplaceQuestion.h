#pragma once
// The question a save asks before it replaces what is at the chosen name:
// its text and title in the edition's language, its buttons and icon.
#include <gtest/gtest.h>

#include <string>

#include "editions/Edition.h"
#include "support/ScriptedMsgBox.h"

namespace mira::test {

// OK and Cancel with the warning icon. The thickness trend's save asks with
// OK and Cancel alone (1).
constexpr long kReplaceStyle = 49;

// Whether `box` is the replace question, and what it is when it is not:
//   EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
inline ::testing::AssertionResult IsReplaceQuestion(const ShownBox& box, Language lang = Language::English,
                                                    long style = kReplaceStyle) {
    const bool ja = lang == Language::Japanese;
    const std::string text = ja ? "同ﾌｧｲﾙ名が存在します。上書き保存しますか？" : "The file already exists. Do you replace it?";
    const std::string title = ja ? "MIRA-LX ﾜｰﾆﾝｸﾞ" : "MIRA-LX Warning";
    if (box.text == text && box.dlgtype == style && box.title == title) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not the replace question (\"" << text << "\", " << style << ", \""
                                         << title << "\") but (\"" << box.text << "\", " << box.dlgtype << ", \""
                                         << box.title << "\")";
}

// How many of `shown` are the replace question.
inline size_t ReplaceQuestions(const std::vector<ShownBox>& shown, Language lang = Language::English) {
    size_t n = 0;
    for (const ShownBox& b : shown) n += bool(IsReplaceQuestion(b, lang));
    return n;
}

} // namespace mira::test
