#pragma once

#include <QColor>
#include <QStringList>

#include <optional>

class AppearanceSettings;
class ReportForm;

// What the operator's appearance settings put on a sheet: the background picture, the colour of
// the 25 numbers, the fill of the frames (none: transparent) and the twelve prize texts.
struct SheetAppearance
{
    QString backgroundPicture;
    QColor numberColour = Qt::red;
    std::optional<QColor> frameFill = QColor(Qt::white);
    QStringList prizeTexts;
    QStringList columnTitles{"B", "I", "N", "G", "O"};

    static SheetAppearance from(const AppearanceSettings &settings);
};

// How a model's sheets leave the program once its form is dressed.
enum class SheetOutput
{
    Preview,        // the preview, from which the operator prints or saves a PDF
    ConfirmedPrint, // the printer set-up, a confirmation, then straight to the printer
    Designer        // the model's layout designer, which prints later from the same card table
};

// The count typed in the request's frame or line box, as one model reads it.
enum class CountSetting
{
    None,
    Lines,           // the number strips of the lines model
    SpareFrameCover, // the frames the picture covers on the 10-to-12 frames sheet
    FrameHandles     // the frames a designer shows
};

// How the print run dresses one model's form: which appearance settings reach it, which frame
// shapes take the fill colour, how many prize labels take the prize texts, and what the frame or
// line box means for it.
struct SheetPreparation
{
    int modelCode = 0;
    bool picture = false;
    bool numberColour = false;
    QStringList frameShapes;
    int prizeLabels = 0;
    SheetOutput output = SheetOutput::Preview;
    CountSetting countSetting = CountSetting::None;
    // The count used when the box holds no whole number, and the range a count is brought into.
    int defaultCount = 0;
    int minCount = 0;
    int maxCount = 0;
    // Two or three cards across the page, as the request chose.
    bool cardsPerSheetChoice = false;

    // The count of the box as this model reads it: its default when the text is not a whole
    // number, then brought into the model's range.
    int countOf(const QString &frameCountText) const;
};

// The preparation of a model code; null for a code that prints nothing.
const SheetPreparation *sheetPreparation(int modelCode);

// Puts the appearance on a form as the model's preparation says: the picture (none when the file
// cannot be read), the band colour of the numbers, the frames' fill, the prize texts; and the
// column titles over every grid of the form.
void dressSheetForm(ReportForm &form, const SheetPreparation &preparation, const SheetAppearance &appearance);

// The count settings that move elements of the form itself: the number strips of the lines model
// and the cover of the unused frame places.
void placeCountedElements(ReportForm &form, const SheetPreparation &preparation, int count);

// Two or three cards across the page: the form's columns and the background picture's width.
void placeCardsPerSheet(ReportForm &form, bool twoCardsPerSheet);
