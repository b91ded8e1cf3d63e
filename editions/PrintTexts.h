#pragma once
// Texts of the print dialog, its messages, the printed text report and the
// printer set-up.
// "MIRA-LX", "Data", the colour-value names, "Print" and "Cancel" on the
// buttons and the number forms are the same in both languages.
#include "editions/Edition.h"

namespace mira {

struct PrintTexts {
    // Dialog captions.
    const char* window;        // "Print"
    const char* frameTitle;    // "TITLE"
    const char* labelTitle;    // "TITLE"
    const char* labelPerson;   // "PERSON"
    const char* labelDate;     // "DATE"
    const char* selectData;    // "Select print data"
    const char* selectedData;  // "Selected data"
    const char* allData;       // "All data"
    const char* printSelect;   // "Print select"
    const char* graph;         // "Graph"
    const char* text;          // "Text"
    const char* graphAndText;  // "Graph and text"
    const char* textStep;      // "Text step"
    const char* step1;         // "1nm step"
    const char* step10;        // "10nm step"
    const char* printButton;   // "Print"
    const char* cancelButton;  // "Cancel"
    const char* settingButton; // "Setting"

    // Messages.
    const char* noValidData;   // "There are no valid data"
    const char* printerError;  // "Printer error occurred. Check the printer"
    const char* messageTitle;  // "Print"
    const char* savedAsPdf;    // no printer: where the printout went

    // Words of the report.
    const char* reportTitle;   // "TITLE"
    const char* reportPerson;  // "PERSON"
    const char* averageRefl;   // "Average reflectance"
    const char* luminousRefl;  // "Luminous reflectance"
    const char* chroma;        // "Chroma"
    const char* hue;           // "Hue"
    const char* filmThickness; // "Film Thickness"
};

const PrintTexts& printTexts(const Edition& ed);

// Words of the printed graph pages. The units, "--[nm]", "--[%]", the
// number forms and the maker and model words are the same in both.
struct PrintPageTexts {
    const char* title;        // "Title"
    const char* person;       // "Person"
    const char* date;         // "Date"
    const char* reflectance;  // "Reflectance"
    const char* chromaticity; // "Chromaticity"
    const char* index;        // "Index"
    const char* light;        // "Light"
    const char* fov2;         // "FOV:2"
    const char* fov10;        // "FOV:10"
    const char* source[4];    // "SRC:A", "SRC:B", "SRC:C", "SRC:D65": index i is illuminant i + 1
};

const PrintPageTexts& printPageTexts(const Edition& ed);

// The printer set-up. Its title is the menu item's caption; its OK and
// Cancel are the toolkit's own buttons, in the language of its dialogs.
struct PrinterSetupTexts {
    const char* printer;     // "Printer"
    const char* name;        // "Name:"
    const char* pdfFile;     // "PDF file": the choice of writing the pages to a PDF file
    const char* file;        // "File:"
    const char* newFileEach; // shown in the empty file box when there is no printer
    const char* pdfFilter;   // the file dialog's filter of PDF files
    const char* fileExists;  // asked before a chosen PDF file that is there already is taken
    const char* paper;       // "Paper"
    const char* size;        // "Size:"
    const char* orientation; // "Orientation"
    const char* portrait;    // "Portrait"
    const char* landscape;   // "Landscape"
};

const PrinterSetupTexts& printerSetupTexts(const Edition& ed);

} // namespace mira
