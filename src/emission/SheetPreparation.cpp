/*
 * Keeps one preparation per sheet model in a table and applies it to a ReportForm. A caller finds
 * the model's preparation by code with sheetPreparation, brings the typed frame or line count into
 * the model's range with countOf, and hands both to the placing functions. dressSheetForm puts the
 * appearance on the form and placeCountedElements moves or resizes elements for the count. Every
 * change looks an element up by name and leaves the form alone when the form has no such element.
 */
#include "emission/SheetPreparation.h"

#include "carddata/appearance/AppearanceSettings.h"
#include "platform/NumberInput.h"
#include "platform/StoredColour.h"
#include "platform/report/ReportForm.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Builds prefix1 to prefixcount, so numbered("Quadro", 3) gives Quadro1, Quadro2 and Quadro3; a
// count of zero gives an empty list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << prefix + QString::number(i);
    return names;
}

// The table is a function-local static, built on the first call, so the pointers sheetPreparation
// returns stay valid. Fields follow SheetPreparation's declaration order, and fields left out keep
// their defaults. For model 6, an empty box gives the default 9, which is clamped into 4..6, so it
// prints 6 lines.
const std::vector<SheetPreparation> &preparations()
{
    using Output = SheetOutput;
    using Count = CountSetting;
    const QStringList shape1{QStringLiteral("QRShape1")};
    static const std::vector<SheetPreparation> table = {
        {1, true, true, shape1},
        {2, true, true, {"QRShape1", "QRShape6"}, 2},
        {3, true, true, {"QRShape1", "QRShape6", "QRShape21"}, 3},
        {4, true, true, {"Quadro1"}, 0, Output::Designer},
        {6, true, false, {}, 0, Output::Preview, Count::Lines, 9, 4, 6},
        {9, true, true, numbered("Quadro", 9), 9, Output::Designer, Count::FrameHandles, 9, 1, 9},
        {10, true, true, numbered("Quadro", 12), 12, Output::Preview, Count::SpareFrameCover, 12, 10, 12},
        {12, true, true, shape1},
        {15, true, true, shape1},
        {16, true, true, numbered("Quadro", 6), 6, Output::Designer, Count::FrameHandles, 6, 1, 6},
        {23, true, true, numbered("Quadro", 2), 2, Output::Designer, Count::FrameHandles, 1, 1, 2, true},
        {25, false, false, {}, 0, Output::Designer},
        {26, true, true, shape1},
        {27, true, true, shape1},
        {40, true, true, shape1},
        {44, true, true, shape1},
        {55, true, true, numbered("QRShape", 5)},
        {66, false, true, shape1},
        {69, true, true, numbered("Quadro", 9), 9, Output::Designer, Count::FrameHandles, 9, 1, 9},
        {1212, false, true, shape1, 0, Output::ConfirmedPrint},
        {2525, false, true, shape1, 0, Output::ConfirmedPrint},
    };
    return table;
}

// Tops, in 1/96 inch, of the strips 2 to 6 and their prize labels for 4, 5 and 6 lines; the
// strips a sheet does not use go below the band, where they print nowhere.
constexpr int kBelowBand = 1000;
// The row is picked by lines - 4 and the column by line - 2. With 5 lines, strips 2 to 5 go to 64,
// 116, 168 and 220, and strip 6 goes to kBelowBand.
constexpr std::array<std::array<int, 5>, 3> kLineTops = {{
    {82, 152, 222, kBelowBand, kBelowBand},
    {64, 116, 168, 220, kBelowBand},
    {54, 96, 138, 180, 220},
}};

void placeLines(ReportForm &form, int lines)
{
    // Needs lines from 4 to 6, which is the range model 6 clamps its count into.
    const auto &tops = kLineTops[size_t(lines - 4)];
    for (int line = 2; line <= 6; ++line) {
        for (const char *prefix : {"Linha", "LP"}) {
            if (ReportElement *element = form.element(QLatin1String(prefix) + QString::number(line)))
                element->box.moveTop(tops[size_t(line - 2)]);
        }
    }
}

// The cover rectangle and the picture on it hide the frame places a 10 or 11 frame sheet leaves
// empty at the end of its bottom row; with 12 frames both shrink to nothing.
void coverSpareFrames(ReportForm &form, int frames)
{
    struct Cover
    {
        qreal shapeLeft, shapeWidth, pictureLeft, pictureWidth;
    };
    // The cover is picked by frames - 10, so 10 frames take the first cover and 11 frames take the
    // narrower one. Only 10 to 12 are expected, which is model 10's range.
    static constexpr std::array<Cover, 2> kCovers = {{{258, 530, 261, 524}, {523, 265, 526, 262}}};
    ReportElement *shape = form.element(QStringLiteral("ShapeText"));
    ReportElement *picture = form.element(QStringLiteral("Imagem"));
    if (!shape || !picture)
        return;
    // The height is set before the 12-frame branch, so it is set for every count.
    picture->box.setHeight(262);
    if (frames == 12) {
        shape->box.setWidth(0);
        picture->box.setWidth(0);
        return;
    }
    const Cover &cover = kCovers[size_t(frames - 10)];
    shape->box = QRectF(cover.shapeLeft, shape->box.top(), cover.shapeWidth, shape->box.height());
    picture->box = QRectF(cover.pictureLeft, picture->box.top(), cover.pictureWidth, picture->box.height());
}

void titleGrids(ReportForm &form, const QStringList &titles)
{
    // The grids are numbered from 1; a form has as many as its title labels go on.
    static const QStringList prefixes = {"Lb", "Li", "Ln", "Lg", "Lo"};
    // Grids are tried as Lb1, Li1 and so on, then Lb2, until a grid has none of its titles. With
    // an empty title list, nothing is found on grid 1 and nothing is set.
    for (int grid = 1;; ++grid) {
        bool found = false;
        for (int column = 0; column < prefixes.size() && column < titles.size(); ++column) {
            if (ReportElement *title = form.element(prefixes[column] + QString::number(grid))) {
                title->text = titles[column];
                found = true;
            }
        }
        if (!found)
            return;
    }
}

} // namespace

// Starts from the struct's defaults and overwrites each one. The kNoColour sentinel leaves the
// frames with no fill. Exactly twelve prize texts are always added, even when a setting is empty.
SheetAppearance SheetAppearance::from(const AppearanceSettings &settings)
{
    SheetAppearance appearance;
    appearance.backgroundPicture = settings.backgroundPicture();
    appearance.numberColour = colourFromStored(settings.numberColour());
    if (settings.squareColour() == AppearanceSettings::kNoColour)
        appearance.frameFill.reset();
    else
        appearance.frameFill = colourFromStored(settings.squareColour());
    for (int prize = 1; prize <= 12; ++prize)
        appearance.prizeTexts << settings.value(QStringLiteral("premio%1").arg(prize)).toString();
    appearance.columnTitles = settings.columnTitles();
    return appearance;
}

int SheetPreparation::countOf(const QString &frameCountText) const
{
    // With model 10, "11" gives 11, "abc" gives the default 12 and "20" gives 12. The clamp runs
    // in qint64, so a huge typed number is brought into range before it is narrowed to int.
    const std::optional<qint64> typed = parseWholeNumber(frameCountText);
    const qint64 count = typed ? *typed : defaultCount;
    return int(std::clamp<qint64>(count, minCount, maxCount));
}

const SheetPreparation *sheetPreparation(int modelCode)
{
    // Returns the first entry with the code, or null for a code such as 5 that the table lacks.
    for (const SheetPreparation &preparation : preparations()) {
        if (preparation.modelCode == modelCode)
            return &preparation;
    }
    return nullptr;
}

void dressSheetForm(ReportForm &form, const SheetPreparation &preparation, const SheetAppearance &appearance)
{
    if (preparation.picture) {
        if (ReportElement *picture = form.element(QStringLiteral("Imagem")))
            picture->loadPicture(appearance.backgroundPicture);
    }
    if (preparation.numberColour) {
        if (ReportBand *detail = form.band(QStringLiteral("DetailBand1")))
            detail->font.color = appearance.numberColour;
    }
    for (const QString &name : preparation.frameShapes) {
        if (ReportElement *frame = form.element(name))
            frame->fill = appearance.frameFill;
    }
    // Labels are limited both by the model's count and by the number of texts the appearance
    // holds.
    for (int prize = 1; prize <= preparation.prizeLabels && prize <= appearance.prizeTexts.size(); ++prize) {
        if (ReportElement *label = form.element(QStringLiteral("LabelP%1").arg(prize)))
            label->text = appearance.prizeTexts[prize - 1];
    }
    // Runs for every model, whatever its preparation says.
    titleGrids(form, appearance.columnTitles);
}

void placeCountedElements(ReportForm &form, const SheetPreparation &preparation, int count)
{
    // None and FrameHandles change nothing here.
    if (preparation.countSetting == CountSetting::Lines)
        placeLines(form, count);
    else if (preparation.countSetting == CountSetting::SpareFrameCover)
        coverSpareFrames(form, count);
}

void placeCardsPerSheet(ReportForm &form, bool twoCardsPerSheet)
{
    form.page().columns = twoCardsPerSheet ? 2 : 3;
    if (ReportElement *picture = form.element(QStringLiteral("Imagem")))
        picture->box.setWidth(twoCardsPerSheet ? 561 : 371);
}
