/*
 * Supplies three pairs of language tables for printing: the print dialog with its messages and
 * report words, the words on printed graph pages, and the printer set-up window. Each accessor
 * holds an English and a Japanese static struct, built on the first call, and returns the one
 * ed.japanese() selects, so the wavelength model never changes the result.
 */
#include "editions/PrintTexts.h"

namespace mira {

const PrintTexts& printTexts(const Edition& ed) {
    // In English, the window and message titles share "Print", and frameTitle, labelTitle and
    // reportTitle share "TITLE"; each field can still be changed on its own.
    static const PrintTexts en{
        .window = "Print",
        .frameTitle = "TITLE",
        .labelTitle = "TITLE",
        .labelPerson = "PERSON",
        .labelDate = "DATE",
        .selectData = "Select print data",
        .selectedData = "Selected data",
        .allData = "All data",
        .printSelect = "Print select",
        .graph = "Graph",
        .text = "Text",
        .graphAndText = "Graph and text",
        .textStep = "Text step",
        .step1 = "1nm step",
        .step10 = "10nm step",
        .printButton = "Print",
        .cancelButton = "Cancel",
        .settingButton = "Setting",
        .noValidData = "There are no valid data",
        .printerError = "Printer error occurred. Check the printer",
        .messageTitle = "Print",
        .savedAsPdf = "No printer is installed. The printout was saved as a PDF file.",
        .reportTitle = "TITLE",
        .reportPerson = "PERSON",
        .averageRefl = "Average reflectance",
        .luminousRefl = "Luminous reflectance",
        .chroma = "Chroma",
        .hue = "Hue",
        .filmThickness = "Film Thickness",
    };
    // printButton and cancelButton stay in English here, as in the other table.
    static const PrintTexts ja{
        .window = "印刷",
        .frameTitle = "ﾀｲﾄﾙ",
        .labelTitle = "ﾀｲﾄﾙ",
        .labelPerson = "測定者",
        .labelDate = "日付",
        .selectData = "印刷データ選択",
        .selectedData = "選択データ",
        .allData = "全てのデータ",
        .printSelect = "印刷選択",
        .graph = "ｸﾞﾗﾌのみ印刷",
        .text = "ﾃｷｽﾄのみ印刷",
        .graphAndText = "ｸﾞﾗﾌ+ﾃｷｽﾄ",
        .textStep = "印刷ﾃｷｽﾄｽﾃｯﾌﾟ",
        .step1 = "1nmｽﾃｯﾌﾟ",
        .step10 = "10nmｽﾃｯﾌﾟ",
        .printButton = "Print",
        .cancelButton = "Cancel",
        .settingButton = "設定",
        .noValidData = "印刷ﾃﾞｰﾀがありません。",
        .printerError = "プリントエラーです。プリンタの設定、状態を確認してください。",
        .messageTitle = "印刷",
        .savedAsPdf = "プリンタがありません。印刷内容をPDFファイルに保存しました。",
        .reportTitle = "ﾀｲﾄﾙ",
        .reportPerson = "測定者",
        .averageRefl = "平均反射率",
        .luminousRefl = "視感反射率",
        .chroma = "クロマ",
        .hue = "色相角",
        .filmThickness = "膜厚",
    };
    return ed.japanese() ? ja : en;
}

const PrintPageTexts& printPageTexts(const Edition& ed) {
    // source[i] serves illuminant i + 1, so illuminant 4 reads source[3], "SRC:D65"; the
    // field-of-view words already carry their angle.
    static const PrintPageTexts en{
        .title = "Title",
        .person = "Person",
        .date = "Date",
        .reflectance = "Reflectance",
        .chromaticity = "Chromaticity",
        .index = "Index",
        .light = "Light",
        .fov2 = "FOV:2",
        .fov10 = "FOV:10",
        .source = {"SRC:A", "SRC:B", "SRC:C", "SRC:D65"},
    };
    // The Japanese source entries keep the illuminant letters and change only the prefix before
    // the colon.
    static const PrintPageTexts ja{
        .title = "ﾀｲﾄﾙ",
        .person = "測定者",
        .date = "日付",
        .reflectance = "反射率",
        .chromaticity = "色度図",
        .index = "屈折率",
        .light = "光量",
        .fov2 = "視野:2",
        .fov10 = "視野:10",
        .source = {"光源:A", "光源:B", "光源:C", "光源:D65"},
    };
    return ed.japanese() ? ja : en;
}

const PrinterSetupTexts& printerSetupTexts(const Edition& ed) {
    // pdfFilter is one description|pattern pair closed by a bar, and fileExists is worded as a
    // yes/no question.
    static const PrinterSetupTexts en{
        .printer = "Printer",
        .name = "Name:",
        .pdfFile = "PDF file",
        .file = "File:",
        .newFileEach = "(a new file for each print)",
        .pdfFilter = "PDF file(*.pdf)|*.pdf|",
        .fileExists = "The file already exists. Do you replace it?",
        .paper = "Paper",
        .size = "Size:",
        .orientation = "Orientation",
        .portrait = "Portrait",
        .landscape = "Landscape",
    };
    // The Japanese set-up texts use the same filter pattern; only its description is translated.
    static const PrinterSetupTexts ja{
        .printer = "ﾌﾟﾘﾝﾀ",
        .name = "名前:",
        .pdfFile = "PDFﾌｧｲﾙ",
        .file = "ﾌｧｲﾙ名:",
        .newFileEach = "(印刷ごとに新しいﾌｧｲﾙ)",
        .pdfFilter = "PDFﾌｧｲﾙ(*.pdf)|*.pdf|",
        .fileExists = "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
        .paper = "用紙",
        .size = "ｻｲｽﾞ:",
        .orientation = "印刷の向き",
        .portrait = "縦",
        .landscape = "横",
    };
    // As in the two functions above, the edition's language alone picks the table.
    return ed.japanese() ? ja : en;
}

} // namespace mira
