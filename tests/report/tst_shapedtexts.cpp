// Texts drawn from glyphs shaped once must land exactly where QPainter::drawText puts them, pixel
// for pixel, at print resolution: the forms' geometry is checked against drawText's placement.
#include "platform/report/ReportFont.h"
#include "platform/report/ShapedTexts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

namespace {

// 300 dots per inch over ReportPixel, as printed pages are checked.
constexpr qreal kScale = 300.0 / 96.0;

// One text as drawn on a page: its box is in the painter's unscaled units, which paint()
// multiplies by kScale.
struct Drawn
{
    ReportFont font;
    QRectF box;
    int flags;
    QString text;
};

// Both paths share the image, the render hints, the scale and the per-text font and pen, so only
// the drawing call can make the pictures differ. 400 × 120 units become 1250 × 375 pixels.
QImage paint(const QList<Drawn> &texts, bool shaped)
{
    QImage image(int(400 * kScale), int(120 * kScale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(kScale, kScale);
    // A single ShapedTexts object serves all texts in a row, so a text repeated in the same font
    // reaches the same object again.
    ShapedTexts glyphs;
    for (const Drawn &drawn : texts) {
        // The font is made for the image itself, so both paths use the same font at the same
        // resolution.
        painter.setFont(toQFont(drawn.font, &image));
        painter.setPen(drawn.font.color);
        if (shaped)
            glyphs.draw(painter, drawn.box, drawn.flags, drawn.text);
        else
            painter.drawText(drawn.box, drawn.flags, drawn.text);
    }
    return image;
}

// Rows add their own horizontal or vertical alignment; TextDontClip lets a text wider than its box
// be drawn outside it.
constexpr int kOneLine = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;

ReportFont underlined()
{
    ReportFont font = ReportFont::pixels(QStringLiteral("Arial"), 14);
    font.underline = true;
    return font;
}

ReportFont italicBlue()
{
    ReportFont font = ReportFont::points(QStringLiteral("Times New Roman"), 11);
    font.italic = true;
    font.color = Qt::blue;
    return font;
}

} // namespace

// Needed for QTest::addColumn and QFETCH to carry QList<Drawn>.
Q_DECLARE_METATYPE(QList<Drawn>)

class TestShapedTexts : public QObject
{
    Q_OBJECT

private slots:
    void textsLandWhereDrawTextPutsThem_data()
    {
        const ReportFont mono = ReportFont::pixels(QStringLiteral("Courier New"), 12);
        const ReportFont boldArial = ReportFont::pixels(QStringLiteral("Arial"), 16, true);
        QTest::addColumn<QList<Drawn>>("texts");
        QTest::newRow("listing line") << QList<Drawn>{
            {mono, {2, 10, 60, 15}, kOneLine | Qt::AlignRight, "000001"},
            {mono, {64, 10, 21, 15}, kOneLine, "-9"},
            {mono, {97, 10, 20, 15}, kOneLine, "01"},
            {mono, {121, 10, 20, 15}, kOneLine, "13"},
            {mono, {97, 25, 20, 15}, kOneLine, "01"}, // the same text again, from the shaped glyphs
        };
        QTest::newRow("title with accents, bold and plain") << QList<Drawn>{
            {boldArial, {8, 8, 300, 20}, kOneLine, "Quinara Pro"},
            {ReportFont::pixels(QStringLiteral("Arial"), 16),
             {8, 32, 300, 20},
             kOneLine,
             "Relação das cartelas"},
        };
        QTest::newRow("the same text in two fonts") << QList<Drawn>{
            {mono, {10, 10, 100, 20}, kOneLine, "Cartela: 000123-4"},
            {boldArial, {10, 40, 100, 20}, kOneLine, "Cartela: 000123-4"},
            {mono, {10, 70, 100, 20}, kOneLine, "Cartela: 000123-4"},
        };
        QTest::newRow("right and centred, blanks at both ends") << QList<Drawn>{
            {italicBlue(), {10, 10, 150, 20}, kOneLine | Qt::AlignRight, "  AVATAR Wave  "},
            {italicBlue(), {10, 40, 150, 20}, kOneLine | Qt::AlignHCenter, " centro "},
            {boldArial, {10, 70, 33.3, 20}, kOneLine | Qt::AlignHCenter, "wider than its box"},
            {boldArial, {10.37, 95, 120, 20}, kOneLine | Qt::AlignRight, "at a fraction of a pixel"},
        };
        // Underline, tab and line break, right-to-left text, word wrap and vertical centring.
        // Pixel equality is demanded here as for the other rows.
        QTest::newRow("drawn by QPainter itself") << QList<Drawn>{
            {underlined(), {10, 10, 200, 20}, kOneLine, "sublinhado"},
            {mono, {10, 30, 200, 20}, kOneLine, "tab\tand\nline break"},
            {mono, {10, 50, 200, 20}, kOneLine, QString::fromUtf8("مرحبا 12")},
            {mono, {10, 70, 200, 40}, Qt::AlignTop | Qt::TextWordWrap, "a memo that wraps over lines"},
            {mono, {10, 90, 200, 20}, kOneLine | Qt::AlignVCenter, "middle"},
        };
    }
    void textsLandWhereDrawTextPutsThem()
    {
        QFETCH(QList<Drawn>, texts);
        const QImage byQPainter = paint(texts, false);
        QImage blank(byQPainter.size(), byQPainter.format());
        blank.fill(Qt::white);
        // A picture with no ink would match another empty picture, so the drawText picture must
        // differ from plain white before the comparison means anything.
        QVERIFY(byQPainter != blank);
        QCOMPARE(paint(texts, true), byQPainter);
    }
};

QTEST_MAIN(TestShapedTexts)
#include "tst_shapedtexts.moc"
