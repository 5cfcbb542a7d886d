/*
 * Builds the fixed table of the six layout designers. Each form function fills one
 * DesignerDescription with its start-up handles, its check and count boxes, and the record fields
 * of its layout file, using the small builders above it to place frames and card blocks and to
 * name fields. Handles, checks, counts and record fields refer to one another only by name, so
 * renaming a handle means renaming it in its position fields, counts and checks too.
 * designerDescriptions builds the table once, and the lookups hand out pointers into it that stay
 * valid for the rest of the run.
 */
#include "emission/designer/DesignerDescription.h"

namespace {

// The reset button's name and caption are shared by every designer here except FormVar4, which has
// its own pair.
const QString kResetAll = QStringLiteral("ButtonRecol");
const QString kResetAllCaption = QStringLiteral("Recoloca os quadros em sua posição original");
const QString kNumbersOnly = QStringLiteral("Emite somente as dezenas,numero das cartela e codigo de barras");
const QString kNumbersOnlyAndTitle =
    QStringLiteral("Emite somente as dezenas,numero das cartela e codigo de barras e título");
const QString kNoStub = QStringLiteral("Suprime canhoto com nome/endereço/telefone");
const QString kNoBarcodes = QStringLiteral("Suprime o código de barras");
const QString kNoMatrix = QStringLiteral("Suprime a matriz de conferência");
const QString kCardNumberCount =
    QStringLiteral("Número de exibições de numeração de cartela/Código de barras");

// Takes top before left, in the order the forms list them, but stores QPoint(left, top). With
// reset false, the reset button leaves the handle where the operator put it.
DesignerHandle handle(const QString &name, const QString &caption, int top, int left, QSize size,
                      bool reset = true)
{
    return {name, caption, QPoint(left, top), size, reset};
}

// Frames k = 1 .. count laid along rows of `columns.size()`, as "Quadro k".
QList<DesignerHandle> frameHandles(int count, const QList<int> &rowTops, const QList<int> &columnLefts,
                                   QSize size)
{
    QList<DesignerHandle> frames;
    for (int k = 1; k <= count; ++k) {
        // Frames fill a row from left to right before starting the next row. With three columns, k
        // = 5 gives row 4 / 3 = 1 and column 4 % 3 = 1, so FormVar's Quadro 5 starts at top 158,
        // left 137. columnLefts must not be empty, and rowTops needs one entry for each row
        // started, ceil(count / columns).
        const int row = (k - 1) / int(columnLefts.size()), column = (k - 1) % int(columnLefts.size());
        frames << handle(QStringLiteral("BQuadro%1").arg(k), QStringLiteral("Quadro %1").arg(k), rowTops[row],
                         columnLefts[column], size);
    }
    return frames;
}

// Builds prefix+from .. prefix+to, so ("BC", 1, 6) gives BC1 .. BC6. The list is empty when from >
// to.
QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i);
    return names;
}

// Integer fields are defined with size 0. With no binding given, the field is NeverWritten and has
// no target.
RecordField integerField(const QString &name, RecordBinding binding = RecordBinding::NeverWritten,
                         const QString &target = {})
{
    return {{name, FieldType::Integer, 0}, binding, target};
}

// size is the width of the String field in the record.
RecordField textField(const QString &name, int size, RecordBinding binding = RecordBinding::NeverWritten,
                      const QString &target = {})
{
    return {{name, FieldType::String, size}, binding, target};
}

// A Boolean field that stores whether the named check box is ticked.
RecordField checkField(const QString &name, const QString &check)
{
    return {{name, FieldType::Boolean, 0}, RecordBinding::Check, check};
}

// <prefix>Top and <prefix>Left of a handle; with no handle, two fields never written.
QList<RecordField> positionFields(const QString &prefix, const QString &handle = {})
{
    // For example, prefix Q1 with handle BQuadro1 gives Q1Top bound to that handle's top and
    // Q1Left bound to its left.
    if (handle.isEmpty())
        return {integerField(prefix + QStringLiteral("Top")), integerField(prefix + QStringLiteral("Left"))};
    return {integerField(prefix + QStringLiteral("Top"), RecordBinding::HandleTop, handle),
            integerField(prefix + QStringLiteral("Left"), RecordBinding::HandleLeft, handle)};
}

// Q1 .. Q<last> of the frame handles, then the positions up to Q<defined> that are never written.
QList<RecordField> framePositions(int last, int defined)
{
    QList<RecordField> fields;
    // A field pair exists for every k up to defined, but only those up to last are bound.
    // FormVarG's framePositions(6, 9) binds Q1 .. Q6 to BQuadro1 .. 6 and leaves Q7Top .. Q9Left
    // NeverWritten.
    for (int k = 1; k <= defined; ++k)
        fields << positionFields(QStringLiteral("Q%1").arg(k),
                                 k <= last ? QStringLiteral("BQuadro%1").arg(k) : QString());
    return fields;
}

QList<RecordField> cardPositions(int last, int defined)
{
    QList<RecordField> fields;
    // Works like framePositions, with Cart<i> fields bound to handle BC<i> for i up to last and
    // left NeverWritten after that.
    for (int i = 1; i <= defined; ++i)
        fields << positionFields(QStringLiteral("Cart%1").arg(i),
                                 i <= last ? QStringLiteral("BC%1").arg(i) : QString());
    return fields;
}

// The font fields that two designers define but never write.
QList<RecordField> unusedFontFields()
{
    return {textField(QStringLiteral("Cor"), 20), textField(QStringLiteral("Fonte"), 30),
            integerField(QStringLiteral("Tamanho")), textField(QStringLiteral("Negrito"), 3)};
}

void markMissing(DesignerDescription &description, const QStringList &fields, WhenMissing whenMissing)
{
    // Every record field whose name is in the list gets the mode. A listed name with no matching
    // field is ignored, so a misspelt name silently changes nothing.
    for (RecordField &field : description.record) {
        if (fields.contains(field.def.name))
            field.whenMissing = whenMissing;
    }
}

// Card-number blocks in columns beside the stub, three under one another, the last handles in the
// last column: the blocks a count shows first stand clear of the stub's lines, and every barcode
// keeps ten bars of white paper either side.
QList<DesignerHandle> stackedCardHandles(int count, int top, const QList<int> &columnLefts, QSize size)
{
    QList<DesignerHandle> cards;
    // Computes the rounded-up share of blocks per column: 6 blocks over two columns gives (6 + 1)
    // / 2 = 3. With count 0 the loop never runs, so the zero result is never divided by.
    const int perColumn = (count + int(columnLefts.size()) - 1) / int(columnLefts.size());
    for (int i = 1; i <= count; ++i) {
        const int fromLast = count - i;
        // Counting from the last block, each run of perColumn blocks moves one column to the left.
        // For FormVar (6 blocks, lefts 224 and 303, height 29): BC6 sits at left 303, top 467; BC4
        // at 303, 467 + 2 * 30 = 527; BC3 at 224, 467; BC1 at 224, 527.
        const int column = int(columnLefts.size()) - 1 - fromLast / perColumn;
        cards << handle(QStringLiteral("BC%1").arg(i), QStringLiteral("Cartela"),
                        top + fromLast % perColumn * (size.height() + 1), columnLefts[column], size);
    }
    return cards;
}

QList<DesignerHandle> cardHandles(int count, int top, const QList<int> &lefts, QSize size, bool reset = true)
{
    // All blocks share one top and one caption. lefts[i - 1] is the left of BC<i>, so lefts needs
    // count entries, and the reset flag applies to every block alike.
    QList<DesignerHandle> cards;
    for (int i = 1; i <= count; ++i)
        cards << handle(QStringLiteral("BC%1").arg(i), QStringLiteral("Cartela"), top, lefts[i - 1], size,
                        reset);
    return cards;
}

DesignerDescription formVar()
{
    DesignerDescription description{
        .name = QStringLiteral("FormVar"),
        .caption = QStringLiteral("Posicionamento dos quadros na cartela variavel tamanho A4 - 21 * 29,7cm"),
        .modelCode = 9,
        .panel = {397, 560},
        .layoutFile = QStringLiteral("Variantes.cds"),
        .obsoleteFile = QStringLiteral("Variaveis.cds"),
        .resetName = kResetAll,
        .resetCaption = kResetAllCaption,
        .framesFromRun = true};
    // Handles are indexed in this order: frames, then cards, then matrix. DesignerLayout keeps
    // positions and visibility in lists parallel to this order.
    description.handles << frameHandles(9, {6, 158, 312}, {18, 137, 250}, {96, 134})
                        << stackedCardHandles(6, 467, {224, 303}, {66, 29})
                        << handle(QStringLiteral("BM"), QStringLiteral("Matriz de conferência"), 450, 21,
                                  {328, 14});
    description.checks = {{QStringLiteral("CheckSN"), kNumbersOnly},
                          {QStringLiteral("CheckSC"), kNoStub},
                          {QStringLiteral("CheckSBarras"), kNoBarcodes},
                          {QStringLiteral("CheckSMatriz"), kNoMatrix}};
    // EditNN shows the last n of BC1 .. BC6, and stored counts from 0 to 6 are read back as they
    // are.
    description.counts = {
        {QStringLiteral("EditNN"), kCardNumberCount, QStringLiteral("1"), 6, numbered("BC", 1, 6)}};
    // Each check field names the box whose tick it stores, and NNCart stores EditNN's count.
    description.record << framePositions(9, 9) << cardPositions(6, 6)
                       << positionFields(QStringLiteral("Matriz"), QStringLiteral("BM"))
                       << checkField(QStringLiteral("CSN"), QStringLiteral("CheckSN"))
                       << checkField(QStringLiteral("CSB"), QStringLiteral("CheckSBarras"))
                       << checkField(QStringLiteral("CSC"), QStringLiteral("CheckSC"))
                       << checkField(QStringLiteral("CSM"), QStringLiteral("CheckSMatriz"))
                       << integerField(QStringLiteral("NNCart"), RecordBinding::Count,
                                       QStringLiteral("EditNN"));
    // Layouts written before the matrix could be suppressed place the blocks differently.
    markMissing(description, {QStringLiteral("CSM")}, WhenMissing::Obsolete);
    return description;
}

DesignerDescription formVar23()
{
    DesignerDescription description{
        .name = QStringLiteral("FormVar23"),
        .caption =
            QStringLiteral("Posicionamento dos quadros na cartela variavel tamanho Ofício 2 - 216 x 330"),
        .modelCode = 23,
        .panel = {213, 407},
        .layoutFile = QStringLiteral("Variantes23.cds"),
        .obsoleteFile = QStringLiteral("Variaveis23.cds"),
        .resetName = kResetAll,
        .resetCaption = kResetAllCaption,
        .framesFromRun = true,
        .panelWidthTwoCards = 280,
        .panelWidthThreeCards = 185};
    // Only two frames exist here, both placed directly rather than through frameHandles, so
    // startEmission can show at most BQuadro1 and BQuadro2.
    description.handles << handle(QStringLiteral("BQuadro1"), QStringLiteral("Quadro 1"), 40, 28, {94, 103})
                        << handle(QStringLiteral("BQuadro2"), QStringLiteral("Quadro 2"), 160, 28, {94, 103})
                        // Both numbers and their barcodes, with ten bars of white paper on either
                        // side, within a card a third of the page wide.
                        << cardHandles(2, 305, {14, 86}, {90, 40})
                        << handle(QStringLiteral("BM"), QStringLiteral("Matriz de conferência"), 360, 20,
                                  {110, 20});
    description.checks = {{QStringLiteral("CheckSN"), kNumbersOnlyAndTitle},
                          {QStringLiteral("CheckSBarras"), kNoBarcodes}};
    // EditMC counts the single handle BM: 0 hides the matrix and 1 shows it, while 2 is within
    // storedLimit but exceeds the handle count, so applyCount changes nothing.
    description.counts = {
        {QStringLiteral("EditNN"), kCardNumberCount, QStringLiteral("1"), 2, numbered("BC", 1, 2)},
        {QStringLiteral("EditMC"),
         QStringLiteral("Número de exibições de matriz de conferência"),
         QStringLiteral("1"),
         2,
         {QStringLiteral("BM")}}};
    // MatrizN has no handle, so its two position fields are NeverWritten, as are the font fields.
    description.record << framePositions(2, 2) << cardPositions(2, 2)
                       << positionFields(QStringLiteral("MatrizM"), QStringLiteral("BM"))
                       << positionFields(QStringLiteral("MatrizN"))
                       << checkField(QStringLiteral("CSN"), QStringLiteral("CheckSN"))
                       << checkField(QStringLiteral("CSB"), QStringLiteral("CheckSBarras"))
                       << unusedFontFields()
                       << integerField(QStringLiteral("NNCart"), RecordBinding::Count,
                                       QStringLiteral("EditNN"))
                       << integerField(QStringLiteral("MC"), RecordBinding::Count, QStringLiteral("EditMC"));
    return description;
}

DesignerDescription formVarA5()
{
    DesignerDescription description{
        .name = QStringLiteral("FormVarA5"),
        .caption = QStringLiteral("Posicionamento dos quadros na cartela variavel tamanho A5"),
        .modelCode = 69,
        .panel = {280, 400},
        .layoutFile = QStringLiteral("VariantesA5.cds"),
        .obsoleteFile = QStringLiteral("VariaveisA5.cds"),
        .resetName = kResetAll,
        .resetCaption = kResetAllCaption,
        .paper = DesignerPaper{QStringLiteral("RB2A4"), QStringLiteral("2 cartelas em folha A4 paisagem"),
                               QStringLiteral("RB1A5"), QStringLiteral("1 cartela em folha A5 retrato")},
        .framesFromRun = true};
    // Lays out nine frames in three rows of three; frame 5 starts at top 125, left 102.
    description.handles << frameHandles(9, {16, 125, 232}, {13, 102, 190}, {74, 107})
                        // The number beside the stub's lines, the second where the stub prints
                        // when it is suppressed: there is no other room under nine frames.
                        << cardHandles(2, 362, {210, 10}, {62, 31})
                        << handle(QStringLiteral("BM"), QStringLiteral("Matriz"), 339, 27, {225, 22});
    // Once the checks are applied, BC2 shows only while CheckSC is ticked, which it is not by
    // default.
    description.checks = {{QStringLiteral("CheckSN"), kNumbersOnlyAndTitle},
                          {QStringLiteral("CheckSBarras"), kNoBarcodes},
                          {QStringLiteral("CheckSMatriz"), kNoMatrix},
                          {QStringLiteral("CheckSC"), QStringLiteral("Número da cartela duplicado"), false,
                           CheckEffect::HandleVisibility, QStringLiteral("BC2")},
                          {QStringLiteral("CheckCanhoto"), kNoStub}};
    // Papel is a two-character String bound to the paper choice, written as A4 or A5 per its
    // binding.
    description.record << framePositions(9, 9)
                       << positionFields(QStringLiteral("Matriz"), QStringLiteral("BM"))
                       << cardPositions(2, 2) << checkField(QStringLiteral("CSN"), QStringLiteral("CheckSN"))
                       << checkField(QStringLiteral("CCA"), QStringLiteral("CheckCanhoto"))
                       << checkField(QStringLiteral("CSB"), QStringLiteral("CheckSBarras"))
                       << checkField(QStringLiteral("CSM"), QStringLiteral("CheckSMatriz"))
                       << checkField(QStringLiteral("CSC"), QStringLiteral("CheckSC")) << unusedFontFields()
                       << textField(QStringLiteral("Papel"), 2, RecordBinding::Paper);
    // Layouts from before the stub could be suppressed, or the paper chosen, keep the options' defaults.
    markMissing(description, {QStringLiteral("CCA"), QStringLiteral("Papel")}, WhenMissing::DefaultOptions);
    return description;
}

DesignerDescription formVarG()
{
    DesignerDescription description{
        .name = QStringLiteral("FormVarG"),
        .caption = QStringLiteral("Posicionamento dos quadros na cartela variavel de 16,5 x 24cm"),
        .modelCode = 16,
        .panel = {397, 590},
        .layoutFile = QStringLiteral("Variantes6.cds"),
        .obsoleteFile = QStringLiteral("Variaveis6.cds"),
        .resetName = kResetAll,
        .resetCaption = kResetAllCaption,
        .framesFromRun = true};
    // Its reset puts back the frames alone.
    // The rows close up enough for the barcode to print between the last frames and the matrix.
    description.handles << frameHandles(6, {11, 182, 349}, {31, 218}, {150, 166})
                        << cardHandles(2, 516, {224, 303}, {68, 27}, false)
                        << handle(QStringLiteral("BM"), QStringLiteral("Matriz"), 545, 31, {250, 14}, false);
    // None of these checks declares an effect, so ticking them only changes the stored value.
    description.checks = {{QStringLiteral("CheckSN"), kNumbersOnly},
                          {QStringLiteral("CheckSC"), kNoStub},
                          {QStringLiteral("CheckSBarras"), kNoBarcodes},
                          {QStringLiteral("CheckSMatriz"), kNoMatrix}};
    // This count covers only BC1 and BC2, so only 0, 1 or 2 change their visibility. The default
    // text 3, and any stored value from 3 to 6, leave both handles as they are.
    description.counts = {
        {QStringLiteral("EditNN"), kCardNumberCount, QStringLiteral("3"), 6, numbered("BC", 1, 2)}};
    // Frame fields run to Q9 and card fields to Cart6, though only six frames and two cards have
    // handles; the rest are NeverWritten.
    description.record << framePositions(6, 9)
                       << positionFields(QStringLiteral("Matriz"), QStringLiteral("BM"))
                       << cardPositions(2, 6) << checkField(QStringLiteral("CSN"), QStringLiteral("CheckSN"))
                       << checkField(QStringLiteral("CSB"), QStringLiteral("CheckSBarras"))
                       << checkField(QStringLiteral("CSM"), QStringLiteral("CheckSMatriz"))
                       << checkField(QStringLiteral("CSC"), QStringLiteral("CheckSC"))
                       << integerField(QStringLiteral("NNCart"), RecordBinding::Count,
                                       QStringLiteral("EditNN"));
    return description;
}

DesignerDescription formVar4()
{
    // scale 1 instead of the default 2. Without framesFromRun, startEmission never hides BQuadro1,
    // and with no panelWidthTwoCards the panel keeps its width.
    DesignerDescription description{.name = QStringLiteral("FormVar4"),
                                    .caption = QStringLiteral("Posicionamento do quadro na cartela"),
                                    .modelCode = 4,
                                    .scale = 1,
                                    .panel = {397, 552},
                                    .layoutFile = QStringLiteral("Variantes4.cds"),
                                    .obsoleteFile = QStringLiteral("Variaveis4.cds"),
                                    .resetName = QStringLiteral("ButtonRec"),
                                    .resetCaption = QStringLiteral("Recoloca os quadros na posição inicial")};
    description.handles << handle(QStringLiteral("BQuadro1"), QStringLiteral("Quadro com código da cartela"),
                                  96, 54, {286, 293})
                        << handle(QStringLiteral("BC1"), QStringLiteral("Código + Barras"), 488, 54,
                                  {139, 46})
                        << handle(QStringLiteral("BCodigo"), QStringLiteral("Código"), 400, 200, {117, 18});
    // The reversed flag means ticking CheckSBarras hides BC1, and unticking it shows BC1 again.
    description.checks = {{QStringLiteral("CheckSBarras"), QStringLiteral("Suprime o código extra +  barras"),
                           false, CheckEffect::HandleVisibility, QStringLiteral("BC1"), false}};
    // Label1 is shown in bold.
    description.texts = {
        {QStringLiteral("Label1"), QStringLiteral("4 cartelas em folha A4"), true},
        {QStringLiteral("Label2"),
         QStringLiteral("Clique e arraste o quadro ou o código de barras para a posição que desejar")}};
    // The record holds positions only: the check box here is not stored.
    description.record << positionFields(QStringLiteral("Q1"), QStringLiteral("BQuadro1"))
                       << positionFields(QStringLiteral("Cart1"), QStringLiteral("BC1"))
                       << positionFields(QStringLiteral("Codigo"), QStringLiteral("BCodigo"));
    // The code block came later: older layouts place the frame and the extra number only.
    markMissing(description, {QStringLiteral("CodigoTop"), QStringLiteral("CodigoLeft")},
                WhenMissing::KeepDefault);
    return description;
}

DesignerDescription formDVar()
{
    // The 25 number handles fill a five-by-five grid by columns: QD<i> starts at top 30 * ((i - 1)
    // % 5 + 1) and left 30 * ((i - 1) / 5 + 1). So QD5 is at top 150, left 30, and QD7 at top 60,
    // left 60, with a two-digit caption such as 07.
    DesignerDescription description{.name = QStringLiteral("FormDVar"),
                                    .caption =
                                        QStringLiteral("Posicionamento das dezenas na cartela variavel"),
                                    .modelCode = 25,
                                    .panel = {359, 522},
                                    .layoutFile = QStringLiteral("DVariantes.cds"),
                                    .obsoleteFile = QStringLiteral("DVariaveis.cds"),
                                    .resetName = kResetAll,
                                    .resetCaption = kResetAllCaption,
                                    .numberFont = true};
    // The 25 numbers start as the card shows them, N1 .. N5 down the first column.
    for (int i = 1; i <= 25; ++i)
        description.handles << handle(QStringLiteral("QD%1").arg(i), QString::asprintf("%02d", i),
                                      30 * ((i - 1) % 5 + 1), 30 * ((i - 1) / 5 + 1), {20, 18});
    // Both card blocks share top 220, and the matrix sits above them at top 180.
    description.handles << cardHandles(2, 220, {18, 100}, {43, 40})
                        << handle(QStringLiteral("BM"), QStringLiteral("Matriz"), 180, 70, {320, 12});
    // Check2Cod is ticked by default, so BC2 starts shown. CheckSMatriz is reversed, hiding BM
    // while ticked. Check2Cart switches the card band between a whole page and half a page.
    description.checks = {{QStringLiteral("CheckSBorda"), QStringLiteral("Suprime a borda das dezenas")},
                          {QStringLiteral("Check2Cod"), QStringLiteral("Duas numerações por cartela"), true,
                           CheckEffect::HandleVisibility, QStringLiteral("BC2")},
                          {QStringLiteral("CheckSBarras"), kNoBarcodes},
                          {QStringLiteral("CheckSMatriz"), kNoMatrix, false, CheckEffect::HandleVisibility,
                           QStringLiteral("BM"), false},
                          {QStringLiteral("Check2Cart"), QStringLiteral("Duas cartelas por folha A4"), false,
                           CheckEffect::HalvesTheCard}};
    // Each QD<i>Top and QD<i>Left is bound to the handle of the same name.
    for (int i = 1; i <= 25; ++i)
        description.record << positionFields(QStringLiteral("QD%1").arg(i), QStringLiteral("QD%1").arg(i));
    // C2C and C2D are String fields bound to checks, so they hold True or False rather than a
    // Boolean. The font and background fields carry the numberFont panel's settings.
    description.record << cardPositions(2, 2)
                       << positionFields(QStringLiteral("Matriz"), QStringLiteral("BM"))
                       << checkField(QStringLiteral("CSM"), QStringLiteral("CheckSMatriz"))
                       << checkField(QStringLiteral("CSD"), QStringLiteral("CheckSBorda"))
                       << checkField(QStringLiteral("CSB"), QStringLiteral("CheckSBarras"))
                       << textField(QStringLiteral("Cor"), 20, RecordBinding::FontColour)
                       << textField(QStringLiteral("C2C"), 20, RecordBinding::Check,
                                    QStringLiteral("Check2Cart"))
                       << textField(QStringLiteral("C2D"), 20, RecordBinding::Check,
                                    QStringLiteral("Check2Cod"))
                       << textField(QStringLiteral("Fundo"), 20, RecordBinding::CellBackground)
                       << textField(QStringLiteral("Fonte"), 30, RecordBinding::FontName)
                       << integerField(QStringLiteral("Tamanho"), RecordBinding::FontSize)
                       << textField(QStringLiteral("Negrito"), 3, RecordBinding::FontBold);
    return description;
}

} // namespace

// Scans linearly and returns the first handle with that name, or -1 when none matches.
int DesignerDescription::handleIndex(const QString &handle) const
{
    for (int i = 0; i < handles.size(); ++i) {
        if (handles[i].name == handle)
            return i;
    }
    return -1;
}

// Returns a pointer into checks, valid only while the description is not changed; the descriptions
// in the static table never are.
const DesignerCheck *DesignerDescription::check(const QString &name) const
{
    for (const DesignerCheck &c : checks) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

// Works like check: the first count with that name, or null.
const DesignerCount *DesignerDescription::count(const QString &name) const
{
    for (const DesignerCount &c : counts) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

const QList<DesignerDescription> &designerDescriptions()
{
    // Built on the first call and kept for the rest of the run. The C++ rules for function-local
    // statics make its initialisation happen once, even when several threads call first.
    static const QList<DesignerDescription> descriptions = {formVar4(),  formVar(),  formVarG(),
                                                            formVar23(), formDVar(), formVarA5()};
    return descriptions;
}

// Returns the first designer whose model code matches.
const DesignerDescription *designerForModel(int modelCode)
{
    for (const DesignerDescription &description : designerDescriptions()) {
        if (description.modelCode == modelCode)
            return &description;
    }
    return nullptr;
}
