/*
 * Gives each edition the platform's run-time error descriptions in its own language: errorTexts
 * keeps one static table per language and returns a reference to the matching one.
 */
#include "editions/ErrorTexts.h"

namespace mira {

const ErrorTexts& errorTexts(const Edition& ed) {
    // Both tables are function-local statics, built once on the first call and kept until exit, so
    // the returned reference stays valid for callers that hold on to it.
    static const ErrorTexts en{
        .overflow = "Overflow",
        .subscriptRange = "Subscript out of range",
        .typeMismatch = "Type mismatch",
        .badFileName = "Bad file name or number",
        .fileNotFound = "File not found",
        .deviceIO = "Device I/O error",
        .diskFull = "Disk full",
        .inputPastEnd = "Input past end of file",
        .permissionDenied = "Permission denied",
        .pathFileAccess = "Path/File access error",
        .pathNotFound = "Path not found",
        .badValue = "Invalid property value",
        .other = "Application-defined or object-defined error",
    };
    // The Japanese platform writes these in full-width characters, unlike the
    // program's own half-width captions.
    static const ErrorTexts ja{
        .overflow = "オーバーフローしました。",
        .subscriptRange = "インデックスが有効範囲にありません。",
        .typeMismatch = "型が一致しません。",
        .badFileName = "ファイル名または番号が不正です。",
        .fileNotFound = "ファイルが見つかりません。",
        .deviceIO = "デバイス I/O エラーです。",
        .diskFull = "ディスクの空き容量が不足しています。",
        .inputPastEnd = "ファイルにこれ以上データがありません。",
        .permissionDenied = "書き込みできません。",
        .pathFileAccess = "パス名が無効です。",
        .pathNotFound = "パスが見つかりません。",
        .badValue = "プロパティの値が不正です。",
        .other = "アプリケーション定義またはオブジェクト定義のエラーです。",
    };
    // Only the language decides, so a 380 and a 440 edition of the same language get the same
    // table.
    return ed.japanese() ? ja : en;
}

} // namespace mira
