/*
 * Tests the per-model SheetPreparation rules on their own. countOf turns a typed count into a
 * bounded number. placeCountedElements moves the strips, the cover and the picture for a count.
 * dressSheetForm applies a SheetAppearance. SheetAppearance::from reads the stored settings. The
 * forms come from preparedForm rather than from a sheet file, and hold only the elements these
 * functions address.
 */
#include "TestFolder.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "emission/SheetPreparation.h"
#include "platform/report/ReportForm.h"

#include <QtTest>

namespace {

// A form with the elements the preparation addresses, under their sheet names.
ReportForm preparedForm()
{
    ReportForm form(QStringLiteral("Folha"));
    // One detail band 400 high, so any element placed at 1000 lies below it.
    ReportBand &detail = form.addBand(ReportBand::Kind::Detail, QStringLiteral("DetailBand1"), 400);
    detail.add(ReportElement::image(QStringLiteral("Imagem"), {0, 0, 100, 100}));
    for (const char *frame : {"QRShape1", "QRShape6", "QRShape21"})
        detail.add(ReportElement::rectangle(QLatin1String(frame), {0, 0, 50, 50}));
    for (int line = 1; line <= 6; ++line) {
        // The Linha and LP labels start 12 apart, at 12 times the line number; the LabelP labels
        // all start with the text "antes".
        detail.add(ReportElement::label(QStringLiteral("Linha%1").arg(line), {55, 12.0 * line, 300, 15}, {}));
        detail.add(ReportElement::label(QStringLiteral("LP%1").arg(line), {2, 12.0 * line, 50, 15}, {}));
        detail.add(ReportElement::label(QStringLiteral("LabelP%1").arg(line), {0, 0, 50, 10},
                                        QStringLiteral("antes")));
    }
    detail.add(ReportElement::rectangle(QStringLiteral("ShapeText"), {257, 791, 502, 257}));
    return form;
}

// Blue numbers, yellow frame fill and twelve prize texts "Prêmio 1" to "Prêmio 12", with an
// optional background picture path.
SheetAppearance appearance(const QString &picture = {})
{
    SheetAppearance look;
    look.backgroundPicture = picture;
    look.numberColour = Qt::blue;
    look.frameFill = QColor(Qt::yellow);
    for (int prize = 1; prize <= 12; ++prize)
        look.prizeTexts << QStringLiteral("Prêmio %1").arg(prize);
    return look;
}

// Dereferences the element, so the name must exist in the form.
qreal top(ReportForm &form, const QString &name)
{
    return form.element(name)->box.top();
}

} // namespace

class TestSheetPreparation : public QObject
{
    Q_OBJECT

private slots:
    void countOfTheBox_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        // The lines model keeps counts between 4 and 6, and gives 6 for text that is not a number.
        QTest::newRow("lines: too few") << 6 << "3" << 4;
        QTest::newRow("lines: too many") << 6 << "7" << 6;
        QTest::newRow("lines: letters") << 6 << "x" << 6;
        QTest::newRow("12 frames: empty") << 10 << "" << 12;
        // Spaces around the number are accepted.
        QTest::newRow("12 frames: ten") << 10 << " 10 " << 10;
        // Zero frames is raised to one.
        QTest::newRow("9 frames: none") << 9 << "0" << 1;
        QTest::newRow("9 frames: fifteen") << 9 << "15" << 9;
        QTest::newRow("A5: letters") << 69 << "x" << 9;
        QTest::newRow("large frames: letters") << 16 << "x" << 6;
        QTest::newRow("2 or 3 per sheet: letters") << 23 << "x" << 1;
        QTest::newRow("2 or 3 per sheet: negative") << 23 << "-5" << 1;
        // A number too large for an int gives the model's maximum, as "15" does.
        QTest::newRow("huge") << 9 << "99999999999999999999999" << 9;
    }
    void countOfTheBox()
    {
        QFETCH(int, model);
        QFETCH(QString, typed);
        // Dereferences the model's preparation, so every model in the rows must have one.
        QTEST(sheetPreparation(model)->countOf(typed), "count");
    }

    // The first strip stays where the sheet has it; unused strips go below the band.
    void theLinesModelMovesItsStrips()
    {
        ReportForm form = preparedForm();
        const SheetPreparation &lines = *sheetPreparation(6);
        // Four strips are spaced 70 apart from the first: 12, 82, 152 and 222. Strips 5 and 6 go
        // to 1000, below the 400-high band.
        placeCountedElements(form, lines, 4);
        QCOMPARE(top(form, "Linha1"), 12.0);
        QCOMPARE(top(form, "Linha2"), 82.0);
        QCOMPARE(top(form, "LP4"), 222.0);
        QCOMPARE(top(form, "Linha5"), 1000.0);
        QCOMPARE(top(form, "LP6"), 1000.0);
        // The same form placed again with six strips brings 5 and 6 back above the band, closer
        // together.
        placeCountedElements(form, lines, 6);
        QCOMPARE(top(form, "LP2"), 54.0);
        QCOMPARE(top(form, "Linha6"), 220.0);
    }

    void theCoverHidesTheUnusedFramePlaces()
    {
        ReportForm form = preparedForm();
        const SheetPreparation &frames = *sheetPreparation(10);
        // Ten of twelve frames leave two places unused, which the picture covers at 524 wide, 262
        // per place.
        placeCountedElements(form, frames, 10);
        const ReportElement &cover = *form.element("ShapeText");
        const ReportElement &picture = *form.element("Imagem");
        QCOMPARE(cover.box, QRectF(258, 791, 530, 257));
        QCOMPARE(picture.box, QRectF(261, 0, 524, 262));
        // The cover and picture references stay valid across calls, which re-place the same
        // elements; one unused place narrows the picture to 262.
        placeCountedElements(form, frames, 11);
        QCOMPARE(cover.box.left(), 523.0);
        QCOMPARE(picture.box.width(), 262.0);
        // With all twelve places used, both the cover and the picture shrink to zero width.
        placeCountedElements(form, frames, 12);
        QCOMPARE(cover.box.width(), 0.0);
        QCOMPARE(picture.box.width(), 0.0);
    }

    // Colour, fill and prize texts reach the elements the model names, and no others; a picture
    // that cannot be read leaves the sheet without one rather than with the last run's.
    void theAppearanceDressesTheSheet()
    {
        TestFolder home;
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString png = home.filePath("fundo.png");
        QVERIFY(red.save(png));
        // A file that is named like a JPEG but holds text, to give an unreadable picture.
        home.write("falsa.jpg", "não é uma imagem");

        ReportForm form = preparedForm();
        const SheetPreparation &twoFrames = *sheetPreparation(2);
        dressSheetForm(form, twoFrames, appearance(png));
        QCOMPARE(form.element("Imagem")->picture.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(form.band("DetailBand1")->font.color, QColor(Qt::blue));
        // QRShape6 takes the yellow fill, while QRShape21 is filled white instead.
        QCOMPARE(form.element("QRShape6")->fill, std::optional<QColor>(Qt::yellow));
        QCOMPARE(form.element("QRShape21")->fill, std::optional<QColor>(Qt::white));
        QCOMPARE(form.element("LabelP2")->text, QString("Prêmio 2"));
        // LabelP2 takes prize 2, but LabelP3 keeps its earlier text.
        QCOMPARE(form.element("LabelP3")->text, QString("antes"));

        SheetAppearance transparent = appearance(home.filePath("falsa.jpg"));
        transparent.frameFill.reset();
        // The same form is dressed a second time, so the checks below show that the earlier red
        // picture and yellow fill are replaced.
        dressSheetForm(form, twoFrames, transparent);
        QVERIFY(form.element("Imagem")->picture.isNull());
        QVERIFY(!form.element("QRShape1")->fill);
    }

    // The stored colours: red numbers by default, and the value for "no colour" leaves the frames
    // unfilled.
    void theSettingsGiveTheAppearance()
    {
        TestFolder home;
        AppearanceSettings settings(home.folder());
        QVERIFY(settings.open());
        // kNoColour stored under "CorFundo" must leave frameFill empty; "premio12" sets the
        // twelfth prize text.
        QVERIFY(settings.setValue("CorFundo", AppearanceSettings::kNoColour));
        QVERIFY(settings.setValue("premio12", "Moto 0 km"));
        const SheetAppearance look = SheetAppearance::from(settings);
        // The number colour was never stored, so it falls back to red.
        QCOMPARE(look.numberColour, QColor(Qt::red));
        QVERIFY(!look.frameFill);
        QCOMPARE(look.prizeTexts.size(), 12);
        QCOMPARE(look.prizeTexts.last(), QString("Moto 0 km"));
    }
};

QTEST_MAIN(TestSheetPreparation)
#include "tst_sheetpreparation.moc"
