/*
 * Moves the elements of a designer's sheet form to where the layout's handles stand. composeSheets
 * picks the composer from the model code: code 4 and code 25 each have their own composer, and
 * every other code goes through any FrameSheetRule with a matching code. A code with no rule
 * leaves the form unchanged. Positions are a handle's place times the layout's scale, plus fixed
 * offsets in report pixels. Suppressed elements take kOff, either as their whole position or added
 * to their place. Every move goes through helpers that skip names the form lacks. Barcodes are
 * parked last, so parking them overrides the place their block gave them.
 */
#include "emission/designer/DesignerComposition.h"

#include "emission/designer/DesignerLayout.h"
#include "emission/forms/CardGrid.h"
#include "emission/forms/VariableForms.h"
#include "platform/report/ReportForm.h"

#include <array>

using sheetform::frameElement;

namespace {

// Serves both as a whole position and as an offset added to a handle's place.
constexpr int kOff = ParkedPosition;

// An element placed at an offset from its block: on the numbers-only sheets, `switched` parts
// leave the page with the block's frame while the others stay.
struct Part
{
    const char *name;
    int left = 0;
    int top = 0;
    bool switched = false;
};

// Matrix numbers first .. last side by side, `step` apart.
struct MatrixRow
{
    int first;
    int last;
    int top;
    int step;
    int left;
};

// Picks the extra step composeFrameSheet runs before it places anything.
enum class BeforeComposing
{
    Nothing,
    LoadPicture, // the sheet loads the background picture itself
    StubAndPaper // the A5 stub's captions, and the paper the operator chose
};

// Where the blocks of a frame sheet go from their handles, report pixels. One rule per designer of
// the family; each differs from the others only in these numbers.
struct FrameSheetRule
{
    int modelCode;
    BeforeComposing before;
    int blocks;
    // Each name gets the block number appended, as Cart1 or Num2, and is offset from that block's
    // BC handle.
    std::array<Part, 4> blockParts; // Cart, Num, Dig, ImB of each block
    // Names the layout check that, when ticked, moves every stub part off by kOff.
    const char *stubCheck;          // null: no stub
    QList<Part> stubParts;
    // When set, the stub's "Shape" element is parked after the stub parts are placed.
    bool stubRuleParked;
    // When set, the matrix shows unless CheckSMatriz is ticked; otherwise it shows when handle BM
    // is visible.
    bool matrixFromCheckBox; // else the matrix prints where its handle shows
    // When set, QuadroM copies Quadro1's fill.
    bool matrixTakesFrameFill;
    QList<MatrixRow> matrixRows;
    // When set, the matrix numbers take DetailBand1's font colour.
    bool matrixInNumberColour;
    int frames;
    QPoint prizeText; // from the prize label
    int frameTop;
    int titleTop;
    // When set, the column titles are placed from the frame's shifted place and leave with the
    // numbers-only switch; otherwise they are placed from the raw handle.
    bool titlesSwitched;
    std::array<int, 5> titleLefts;
    std::array<int, 5> rowRuleTops;
    int columnRuleTop;
    std::array<int, 4> columnRuleLefts;
    // Number l sits in column (l - 1) / 5 and row (l - 1) % 5, so the numbers run down each
    // column.
    int numberRowStep;
    int numberRowTop;
    int numberColumnStep;
    int numberColumnLeft;
};

const QList<FrameSheetRule> &frameSheetRules()
{
    // Built once as a static. composeSheets applies every rule whose code matches, so each code
    // appears once. In model 69's second matrix row, 32 * 13 - 382 is 34, so M14 sits 17 pixels
    // right of M1, which is at 17.
    static const QList<FrameSheetRule> rules = {
        {.modelCode = 9,
         .before = BeforeComposing::Nothing,
         .blocks = 6,
         .blockParts = {{{"Cart"}, {"Num", 55}, {"Dig", 114}, {"ImB", 0, 23}}},
         .stubCheck = "CheckSC",
         .stubParts = {{"LabelNome", 40, 992},
                       {"LabelEnd", 40, 1020},
                       {"LabelFone", 40, 1044},
                       {"Shape", 38, 974},
                       {"LabelCar", 38, 950},
                       {"NumCar", 102, 950},
                       {"Dig", 161, 950}},
         .stubRuleParked = false,
         .matrixFromCheckBox = true,
         .matrixTakesFrameFill = false,
         .matrixRows = {{1, 25, 2, 26, 2}},
         .matrixInNumberColour = true,
         .frames = 9,
         .prizeText = {0, 20},
         .frameTop = 40,
         .titleTop = 47,
         .titlesSwitched = true,
         .titleLefts = {7, 46, 83, 120, 158},
         .rowRuleTops = {78, 115, 154, 191, 230},
         .columnRuleTop = 78,
         .columnRuleLefts = {38, 76, 114, 152},
         .numberRowStep = 37,
         .numberRowTop = 86,
         .numberColumnStep = 38,
         .numberColumnLeft = 7},
        {.modelCode = 23,
         .before = BeforeComposing::LoadPicture,
         .blocks = 2,
         .blockParts = {{{"Cart"}, {"Num", 55}, {"Dig", 114}, {"ImB", 55, 23}}},
         .stubCheck = nullptr,
         .stubRuleParked = false,
         .matrixFromCheckBox = false,
         .matrixTakesFrameFill = true,
         .matrixRows = {{1, 13, 2, 16, 5}, {14, 25, 20, 16, 13}},
         .matrixInNumberColour = true,
         .frames = 2,
         .prizeText = {0, 16},
         .frameTop = 33,
         .titleTop = 35,
         .titlesSwitched = false,
         .titleLefts = {3, 40, 77, 114, 151},
         .rowRuleTops = {61, 92, 120, 148, 176},
         .columnRuleTop = 62,
         .columnRuleLefts = {35, 72, 109, 146},
         .numberRowStep = 28,
         .numberRowTop = 65,
         .numberColumnStep = 37,
         .numberColumnLeft = 3},
        {.modelCode = 69,
         .before = BeforeComposing::StubAndPaper,
         .blocks = 2,
         .blockParts = {{{"Cart", 0, 0, true}, {"Num", 40}, {"Dig", 99}, {"ImB", 0, 17}}},
         .stubCheck = "CheckCanhoto",
         // The lines start under their rule, which leaves beside them the room a barcode needs
         // with its white margins on the half page.
         .stubParts =
             {{"LabelNome", 10, 722}, {"LabelEnd", 10, 742}, {"LabelFone", 10, 762}, {"Shape", 10, 709}},
         .stubRuleParked = false,
         .matrixFromCheckBox = true,
         .matrixTakesFrameFill = false,
         // The second row starts half a step further right, under the gaps of the first.
         .matrixRows = {{1, 13, 2, 32, 17}, {14, 25, 22, 32, 32 * 13 - 382}},
         .matrixInNumberColour = false,
         .frames = 9,
         .prizeText = {0, 16},
         .frameTop = 34,
         .titleTop = 39,
         .titlesSwitched = false,
         .titleLefts = {6, 37, 66, 96, 126},
         .rowRuleTops = {60, 91, 121, 151, 181},
         .columnRuleTop = 62,
         .columnRuleLefts = {30, 60, 90, 120},
         .numberRowStep = 30,
         .numberRowTop = 66,
         .numberColumnStep = 30,
         .numberColumnLeft = 2},
        {.modelCode = 16,
         .before = BeforeComposing::Nothing,
         .blocks = 2,
         .blockParts = {{{"Cart", 0, 0, true}, {"Num", 55}, {"Dig", 118}, {"ImB", 0, 20}}},
         .stubCheck = "CheckSC",
         .stubParts = {{"LabelNome", 35, 1006},
                       {"LabelEnd", 35, 1034},
                       {"LabelFone", 35, 1058},
                       {"LabelCar", 35, 970},
                       {"NumCar", 84, 970},
                       {"Dig", 147, 970}},
         .stubRuleParked = true,
         .matrixFromCheckBox = true,
         .matrixTakesFrameFill = false,
         .matrixRows = {{1, 25, 2, 27, 5}},
         .matrixInNumberColour = true,
         .frames = 6,
         .prizeText = {68, 0},
         .frameTop = 19,
         .titleTop = 25,
         .titlesSwitched = true,
         .titleLefts = {5, 63, 124, 186, 245},
         .rowRuleTops = {67, 122, 172, 225, 278},
         .columnRuleTop = 69,
         .columnRuleLefts = {58, 118, 178, 239},
         .numberRowStep = 51,
         .numberRowTop = 79,
         .numberColumnStep = 60,
         .numberColumnLeft = 5},
    };
    return rules;
}

// This helper and the three after it look the element up by name and do nothing when the form
// lacks it.
void place(ReportForm &form, const QString &name, int left, int top)
{
    if (ReportElement *element = form.element(name))
        element->moveTo(left, top);
}

// Only the left edge changes; the top and the size stay.
void moveLeft(ReportForm &form, const QString &name, int left)
{
    if (ReportElement *element = form.element(name))
        element->box.moveLeft(left);
}

void park(ReportForm &form, const QString &name)
{
    if (ReportElement *element = form.element(name))
        element->park();
}

void setCaption(ReportForm &form, const QString &name, const QString &caption)
{
    if (ReportElement *element = form.element(name))
        element->text = caption;
}

void loadPicture(ReportForm &form, const QString &file)
{
    if (ReportElement *picture = form.element(QStringLiteral("Imagem")))
        picture->loadPicture(file);
}

// The handle's place on the sheet: DesignerScale times its place on the page picture, or off the
// page when it is hidden.
QPoint sheetPlace(const DesignerLayout &layout, const QString &handle)
{
    // A hidden handle gives kOff on both axes, and every element placed from it is offset from
    // there.
    if (!layout.isVisible(handle))
        return {kOff, kOff};
    // Scales both coordinates, so a handle at (10, 20) with scale 2 gives (20, 40).
    return layout.position(handle) * layout.description().scale;
}

void prepareA5(const DesignerLayout &layout, ReportForm &form)
{
    setCaption(form, QStringLiteral("LabelNome"),
               QStringLiteral("Nome:____________________________Vend:_________________"));
    setCaption(form, QStringLiteral("LabelEnd"),
               QStringLiteral("Cidade:________________________Telefone:_________________"));
    setCaption(form, QStringLiteral("LabelFone"),
               QStringLiteral("Endereço:______________________________________________"));
    ReportPage &page = form.page();
    // With twoOnA4 the page is A4 landscape in two columns; otherwise it is A5 portrait in one.
    page.paper = layout.twoOnA4() ? ReportPage::Paper::A4 : ReportPage::Paper::A5;
    page.orientation = layout.twoOnA4() ? QPageLayout::Landscape : QPageLayout::Portrait;
    page.columns = layout.twoOnA4() ? 2 : 1;
}

void composeMatrix(const FrameSheetRule &rule, const DesignerLayout &layout, ReportForm &form, int b)
{
    QPoint matrix(kOff, kOff);
    // Uses the raw handle place rather than sheetPlace, because the rule's own test decides
    // whether the matrix shows.
    if (rule.matrixFromCheckBox ? !layout.isTicked(QStringLiteral("CheckSMatriz")) : layout.isVisible("BM"))
        matrix = layout.position(QStringLiteral("BM")) * layout.description().scale;
    // Only the QuadroM frame takes b. The M numbers below are placed from the matrix alone, so
    // with the numbers-only switch the frame leaves while the numbers stay.
    place(form, QStringLiteral("QuadroM"), b + matrix.x(), b + matrix.y());
    if (rule.matrixTakesFrameFill) {
        ReportElement *frame = form.element(QStringLiteral("QuadroM"));
        const ReportElement *frame1 = form.element(QStringLiteral("Quadro1"));
        if (frame && frame1)
            frame->fill = frame1->fill;
    }
    // Looked up once; when the band is missing, the numbers keep their own colour.
    const ReportBand *card = form.band(QStringLiteral("DetailBand1"));
    for (const MatrixRow &row : rule.matrixRows) {
        for (int j = row.first; j <= row.last; ++j) {
            const QString name = QStringLiteral("M%1").arg(j);
            // For model 9's single row, M3 goes to matrix.x + 26 * 2 + 2 = matrix.x + 54, and to
            // matrix.y + 2.
            place(form, name, matrix.x() + row.step * (j - row.first) + row.left, matrix.y() + row.top);
            ReportElement *number = form.element(name);
            if (rule.matrixInNumberColour && number && number->font && card)
                number->font->color = card->font.color;
        }
    }
}

void composeFrame(const FrameSheetRule &rule, const DesignerLayout &layout, ReportForm &form, int b, int k)
{
    const QPoint at = sheetPlace(layout, QStringLiteral("BQuadro%1").arg(k));
    // c and d are the raw handle place, while left and top add b, the numbers-only shift.
    const int d = at.y(), c = at.x(), top = b + d, left = b + c;
    place(form, frameElement("LP", k), left, top);
    place(form, frameElement("LabelP", k), left + rule.prizeText.x(), top + rule.prizeText.y());
    // An empty prize text would leave a dangling "kº prêmio" caption over the frame.
    if (const ReportElement *prize = form.element(frameElement("LabelP", k));
        prize && prize->text.trimmed().isEmpty())
        moveLeft(form, frameElement("LP", k), kOff);
    place(form, frameElement("Quadro", k), left, top + rule.frameTop);
    static const char *const titles[] = {"lb", "li", "ln", "lg", "lo"};
    // Example for model 23, which is not switched: the titles sit at handle y + 35 even when b
    // moves the frame away.
    const int titleTop = (rule.titlesSwitched ? top : d) + rule.titleTop;
    const int titleLeft = rule.titlesSwitched ? left : c;
    for (int column = 0; column < 5; ++column)
        place(form, frameElement(titles[column], k), titleLeft + rule.titleLefts[column], titleTop);
    // The five row rules all start at the frame's left; the four column rules share columnRuleTop.
    for (int r = 1; r <= 5; ++r)
        place(form, frameElement("h", k, r), left, top + rule.rowRuleTops[r - 1]);
    for (int r = 1; r <= 4; ++r)
        place(form, frameElement("v", k, r), left + rule.columnRuleLefts[r - 1], top + rule.columnRuleTop);
    // The numbers stay on the page with the numbers-only switch: they go from the handle alone.
    for (int l = 1; l <= 25; ++l)
        place(form, sheetform::numberCellElement(k, l),
              c + (l - 1) / 5 * rule.numberColumnStep + rule.numberColumnLeft,
              d + (l - 1) % 5 * rule.numberRowStep + rule.numberRowTop);
}

void composeFrameSheet(const FrameSheetRule &rule, const DesignerLayout &layout, ReportForm &form,
                       const QString &backgroundPicture)
{
    // Runs before any placing, so the A5 stub captions and the paper are set first.
    if (rule.before == BeforeComposing::LoadPicture)
        loadPicture(form, backgroundPicture);
    else if (rule.before == BeforeComposing::StubAndPaper)
        prepareA5(layout, form);

    // b is kOff when CheckSN is ticked, and 0 otherwise.
    const int b = layout.isTicked(QStringLiteral("CheckSN")) ? kOff : 0;
    for (int i = 1; i <= rule.blocks; ++i) {
        const QPoint at = sheetPlace(layout, QStringLiteral("BC%1").arg(i));
        for (const Part &part : rule.blockParts) {
            // Only switched parts take b; the other parts of the block stay on the page.
            const int shift = part.switched ? b : 0;
            place(form, part.name + QString::number(i), shift + at.x() + part.left,
                  shift + at.y() + part.top);
        }
    }
    // Stub parts are placed at fixed offsets from the band's corner, not from a handle.
    if (rule.stubCheck) {
        const int s = layout.isTicked(QLatin1String(rule.stubCheck)) ? kOff : 0;
        for (const Part &part : rule.stubParts)
            place(form, QLatin1String(part.name), s + part.left, s + part.top);
        if (rule.stubRuleParked)
            park(form, QStringLiteral("Shape"));
    }
    composeMatrix(rule, layout, form, b);
    for (int k = 1; k <= rule.frames; ++k)
        composeFrame(rule, layout, form, b, k);
    // Comes after the blocks are placed, so the parking is not overwritten.
    if (layout.isTicked(QStringLiteral("CheckSBarras"))) {
        for (int i = 1; i <= rule.blocks; ++i)
            park(form, QStringLiteral("ImB%1").arg(i));
    }
}

// The four-per-sheet card at its own size (DesignerScale 1): its one frame, the code block with the
// authentication line before it, and the extra number with its barcode. The frame's parts keep the
// names the fixed form gives them.
void composeSingleFrame(const DesignerLayout &layout, ReportForm &form)
{
    using namespace sheetform;
    // The authentication line goes 172 pixels left of the code; the number and its check digit
    // follow at 46 and 97 pixels to the right.
    const QPoint code = sheetPlace(layout, QStringLiteral("BCodigo"));
    place(form, QStringLiteral("LabelSenha"), code.x() - 172, code.y());
    place(form, QStringLiteral("LabelCartela1"), code.x(), code.y());
    place(form, QStringLiteral("TextNum1"), code.x() + 46, code.y());
    place(form, QStringLiteral("TextDig1"), code.x() + 97, code.y());

    const QPoint extra = sheetPlace(layout, QStringLiteral("BC1"));
    place(form, QStringLiteral("TextNum2"), extra.x(), extra.y());
    place(form, QStringLiteral("TextDig2"), extra.x() + 51, extra.y());
    place(form, QStringLiteral("ImBarra"), extra.x(), extra.y() + 20);

    const QPoint frame = sheetPlace(layout, QStringLiteral("BQuadro1"));
    // Here b is the frame's y and d its x, which is the reverse of the names in composeFrame.
    const int b = frame.y(), d = frame.x();
    place(form, QStringLiteral("Quadro1"), d, b);
    static const char *const titles[] = {"Lb1", "Li1", "Ln1", "Lg1", "Lo1"};
    static const int titleLefts[] = {14, 67, 124, 181, 237};
    for (int column = 0; column < 5; ++column)
        place(form, QLatin1String(titles[column]), d + titleLefts[column], b + 3);
    // The first row rule and all four column rules start 45 pixels below the frame's top.
    place(form, QStringLiteral("h1"), d, b + 45);
    static const int rowRuleTops[] = {94, 144, 194, 244};
    static const int columnRuleLefts[] = {57, 115, 170, 227};
    for (int r = 1; r <= 4; ++r) {
        place(form, gridRowRuleName(1, r), d, b + rowRuleTops[r - 1]);
        place(form, gridColumnRuleName(1, r), d + columnRuleLefts[r - 1], b + 45);
    }
    // Number 7 goes to d + 57 + 8 = d + 65 and b + 50 + 50 = b + 100.
    for (int i = 1; i <= 25; ++i)
        place(form, gridNumberName(1, i), d + (i - 1) / 5 * 57 + 8, b + (i - 1) % 5 * 50 + 50);
}

// Each of the 25 numbers at its own handle, in the designer's font, on the band height the
// two-cards box gives.
void composePlacedNumbers(const DesignerLayout &layout, ReportForm &form, const QString &backgroundPicture)
{
    // Loads the picture for every layout of this model, before the band and the cells are sized.
    loadPicture(form, backgroundPicture);
    if (ReportBand *card = form.band(QStringLiteral("DetailBand1"))) {
        card->height = layout.cardBandHeight();
        const NumberFont font = layout.numberFont();
        card->font = ReportFont::points(font.family, font.size, font.bold);
        card->font.color = font.colour;
    }
    if (ReportElement *picture = form.element(QStringLiteral("Imagem")))
        picture->box.setHeight(layout.pictureHeight());

    const int scale = layout.description().scale;
    // Cells are outlined only when CheckSBorda is left unticked.
    const bool outlined = !layout.isTicked(QStringLiteral("CheckSBorda"));
    for (int i = 1; i <= 25; ++i) {
        ReportElement *cell = form.element(sheetform::numberCellElement(1, i));
        if (!cell)
            continue;
        // Uses the raw place, so a hidden QD handle does not move its cell away.
        const QPoint at = layout.position(QStringLiteral("QD%1").arg(i)) * scale;
        // The cell grows to its text: a low box takes the height of whatever font is chosen.
        cell->box = QRectF(at.x(), at.y(), cell->box.width(), 5);
        cell->background = layout.cellBackground();
        cell->frame = outlined ? ReportFrame::all(1) : ReportFrame();
    }
    for (int i = 1; i <= 2; ++i) {
        const QPoint at = layout.position(QStringLiteral("BC%1").arg(i)) * scale;
        // A second numbering that is not wanted goes off the page both ways.
        const bool shown = i == 1 || layout.isTicked(QStringLiteral("Check2Cod"));
        // The number and its digit move right by kOff, and the barcode moves left by the same
        // amount.
        const int away = shown ? 0 : kOff;
        place(form, QStringLiteral("NumCar%1").arg(i), at.x() + away, at.y());
        place(form, QStringLiteral("Dig%1").arg(i), at.x() + 59 + away, at.y());
        place(form, QStringLiteral("ImB%1").arg(i), at.x() - away, at.y() + 23);
    }
    const QPoint matrix = layout.position(QStringLiteral("BM")) * scale;
    const int matrixAway = layout.isTicked(QStringLiteral("CheckSMatriz")) ? kOff : 0;
    // M1 goes 25 pixels right of the matrix handle and M25 goes 625 pixels right; a ticked
    // CheckSMatriz adds kOff to each.
    for (int j = 1; j <= 25; ++j)
        place(form, QStringLiteral("M%1").arg(j), matrix.x() + 25 * j + matrixAway, matrix.y());
    if (layout.isTicked(QStringLiteral("CheckSBarras"))) {
        // Only the left edge moves, so the barcodes keep their top.
        for (const char *barcode : {"ImB1", "ImB2"})
            moveLeft(form, QLatin1String(barcode), kOff);
    }
}

} // namespace

void composeSheets(const DesignerLayout &layout, ReportForm &form, const QString &backgroundPicture)
{
    const int model = layout.description().modelCode;
    // Model 4 and model 25 have their own composers and no FrameSheetRule.
    if (model == 4) {
        composeSingleFrame(layout, form);
        return;
    }
    if (model == 25) {
        composePlacedNumbers(layout, form, backgroundPicture);
        return;
    }
    // The loop does not stop at a match, and a code with no rule leaves the form as it was.
    for (const FrameSheetRule &rule : frameSheetRules()) {
        if (rule.modelCode == model)
            composeFrameSheet(rule, layout, form, backgroundPicture);
    }
}
