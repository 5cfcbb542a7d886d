/*
 * Drives DesignerLayout and HandleDrag straight from a model's description, with no window. Each
 * test builds a fresh layout for a model code (9, 23, 16, 25, 69 or 4), applies typed counts,
 * ticks, resets, emission starts or drag events, then reads back visibility, positions and sizes.
 * Expected visibility is compared as ordered name lists built by `shown`, so order matters too.
 * keyboardNudge is checked apart, as a function of key and modifier alone.
 */
#include "emission/designer/DesignerLayout.h"
#include "emission/designer/HandleDrag.h"

#include <QtTest>

// The rules of a designer without its window: counts and check boxes on the handles, the reset,
// the frames of the print run, the drag and the arrow keys.
namespace {

// Dereferences designerForModel's result without a check, so every model code passed here must
// have a description.
const DesignerDescription &designer(int model)
{
    return *designerForModel(model);
}

// The handles among `names` that show.
QStringList shown(const DesignerLayout &layout, const QStringList &names)
{
    QStringList visible;
    // Walks `names`, not the layout's own handles, so the result keeps the caller's order and
    // skips any handle the caller did not ask about.
    for (const QString &name : names) {
        if (layout.isVisible(name))
            visible << name;
    }
    return visible;
}

// The card-number handles of the A4 designer (model 9), in the order `shown` returns them; "the
// last n" counts from BC6 backwards.
const QStringList kSixCards = {"BC1", "BC2", "BC3", "BC4", "BC5", "BC6"};

} // namespace

// Every slot builds its own layout, so no state carries from one test to the next; the guiless
// main below means no widgets are created.
class TestDesignerLayout : public QObject
{
    Q_OBJECT

private slots:
    // A count shows the last n of its handles; a count its handles cannot show changes nothing, and
    // a text that is no whole number counts as 1.
    void aCountShowsTheLastHandles_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("typed"); // left one after the other
        QTest::addColumn<QStringList>("handles");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("A4: three") << 9 << "EditNN" << QStringList{"3"} << kSixCards
                                   << QStringList{"BC4", "BC5", "BC6"};
        QTest::newRow("A4: none") << 9 << "EditNN" << QStringList{"0"} << kSixCards << QStringList{};
        QTest::newRow("A4: all six") << 9 << "EditNN" << QStringList{" 6 "} << kSixCards << kSixCards;
        // Nine cannot be shown with six handles, so it is ignored and the earlier 2 still shows
        // BC5 and BC6.
        QTest::newRow("A4: nine keeps two")
            << 9 << "EditNN" << QStringList{"2", "9"} << kSixCards << QStringList{"BC5", "BC6"};
        // A negative count is ignored too, leaving the preceding 0 in force.
        QTest::newRow("A4: negative keeps none")
            << 9 << "EditNN" << QStringList{"0", "-1"} << kSixCards << QStringList{};
        // "três" is no whole number, so it counts as 1 and shows only the last handle, BC6,
        // replacing the earlier 4.
        QTest::newRow("A4: letters count as one")
            << 9 << "EditNN" << QStringList{"4", "três"} << kSixCards << QStringList{"BC6"};
        // A 22-digit text does not fit the parse, so it counts as 1 like letters, not as a huge
        // count that would be ignored.
        QTest::newRow("A4: past 18 digits counts as one")
            << 9 << "EditNN" << QStringList{"0", "9999999999999999999999"} << kSixCards << QStringList{"BC6"};
        QTest::newRow("2 or 3 cards: one")
            << 23 << "EditNN" << QStringList{"1"} << QStringList{"BC1", "BC2"} << QStringList{"BC2"};
        // Model 23 has only two card handles, so 3 is ignored and the earlier 0 keeps both hidden.
        QTest::newRow("2 or 3 cards: three changes nothing")
            << 23 << "EditNN" << QStringList{"0", "3"} << QStringList{"BC1", "BC2"} << QStringList{};
        QTest::newRow("2 or 3 cards: no matrix")
            << 23 << "EditMC" << QStringList{"0"} << QStringList{"BM"} << QStringList{};
        QTest::newRow("2 or 3 cards: matrix back")
            << 23 << "EditMC" << QStringList{"0", "1"} << QStringList{"BM"} << QStringList{"BM"};
        QTest::newRow("large frames: both") << 16 << "EditNN" << QStringList{"0", "2"}
                                            << QStringList{"BC1", "BC2"} << QStringList{"BC1", "BC2"};
        QTest::newRow("large frames: six changes nothing")
            << 16 << "EditNN" << QStringList{"1", "6"} << QStringList{"BC1", "BC2"} << QStringList{"BC2"};
    }
    void aCountShowsTheLastHandles()
    {
        QFETCH(int, model);
        QFETCH(QString, count);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, handles);
        DesignerLayout layout(designer(model));
        // Each text is set and then left in turn, as in the window, so a later text is judged
        // against the state the earlier one left.
        for (const QString &text : typed) {
            layout.setCountText(count, text);
            layout.leaveCount(count);
        }
        QTEST(shown(layout, handles), "visible");
        // The box keeps exactly what was typed, spaces and rejected texts included; only the
        // handles follow the rules above.
        QCOMPARE(layout.countText(count), typed.last());
    }

    void aCheckBoxShowsOrHidesItsHandle_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<bool>("visibleWhenTicked");
        QTest::newRow("A5: duplicated card number") << 69 << "CheckSC"
                                                    << "BC2" << true;
        QTest::newRow("4 per sheet: no extra code") << 4 << "CheckSBarras"
                                                    << "BC1" << false;
        QTest::newRow("single numbers: two numberings") << 25 << "Check2Cod"
                                                        << "BC2" << true;
        QTest::newRow("single numbers: no matrix") << 25 << "CheckSMatriz"
                                                   << "BM" << false;
    }
    void aCheckBoxShowsOrHidesItsHandle()
    {
        QFETCH(int, model);
        QFETCH(QString, check);
        QFETCH(QString, handle);
        QFETCH(bool, visibleWhenTicked);
        DesignerLayout layout(designer(model));
        // tick applies the box to its handle at once; for the 4-per-sheet row, ticking hides BC1,
        // hence visibleWhenTicked false.
        layout.tick(check, true);
        QCOMPARE(layout.isVisible(handle), visibleWhenTicked);
        layout.tick(check, false);
        QCOMPARE(layout.isVisible(handle), !visibleWhenTicked);
        // A box set from a stored layout leaves the handles to the creation's own step.
        layout.setTicked(check, true);
        QCOMPARE(layout.isVisible(handle), !visibleWhenTicked);
        layout.applyReadChecks();
        QCOMPARE(layout.isVisible(handle), visibleWhenTicked);
    }

    // Two single-number cards per sheet halve the card band; a stored layout gives it 558.
    void twoCardsPerSheetHalveTheBand()
    {
        DesignerLayout layout(designer(25));
        QCOMPARE(layout.cardBandHeight(), 1118);
        QCOMPARE(layout.pictureHeight(), 1116);
        // Ticking two cards per sheet takes the band from 1118 to 552 and the panel height from
        // 522 to 261; the picture stays two below the band each time.
        layout.tick("Check2Cart", true);
        QCOMPARE(layout.cardBandHeight(), 552);
        QCOMPARE(layout.pictureHeight(), 550);
        QCOMPARE(layout.panelSize(), QSize(359, 261));
        // Applying the checks as after a read gives 558 instead of 552, with the picture again two
        // less at 556.
        layout.applyReadChecks();
        QCOMPARE(layout.cardBandHeight(), 558);
        QCOMPARE(layout.pictureHeight(), 556);
        layout.tick("Check2Cart", false);
        QCOMPARE(layout.cardBandHeight(), 1118);
        QCOMPARE(layout.panelSize(), QSize(359, 522));
    }

    // The reset of the large-frames designer puts back its frames and nothing else.
    void theResetPutsBackWhatItCovers()
    {
        DesignerLayout large(designer(16));
        for (const char *name : {"BQuadro6", "BM", "BC1", "BC2"})
            large.setPosition(name, QPoint(-40, 700));
        // The large-frames reset restores only its frames: BQuadro6 returns to its default while
        // BM, BC1 and BC2 keep (-40, 700).
        large.resetHandles();
        QCOMPARE(large.position("BQuadro6"), QPoint(218, 349));
        for (const char *name : {"BM", "BC1", "BC2"})
            QCOMPARE(large.position(name), QPoint(-40, 700));

        DesignerLayout a4(designer(9));
        for (const char *name : {"BQuadro9", "BM", "BC1"})
            a4.setPosition(name, QPoint(3, 4));
        // The A4 reset differs: it restores the matrix (BM) and card number (BC1) along with the
        // frames.
        a4.resetHandles();
        QCOMPARE(a4.position("BQuadro9"), QPoint(250, 312));
        QCOMPARE(a4.position("BM"), QPoint(21, 450));
        QCOMPARE(a4.position("BC1"), QPoint(224, 527));
    }

    void theRunShowsTheFramesAskedFor()
    {
        DesignerLayout layout(designer(69));
        // Asking for 4 frames shows BQuadro1 to BQuadro4 and hides the other five; asking for 9
        // then shows all nine again.
        layout.startEmission(4, false);
        QStringList frames;
        for (int k = 1; k <= 9; ++k)
            frames << QStringLiteral("BQuadro%1").arg(k);
        QCOMPARE(shown(layout, frames), (QStringList{"BQuadro1", "BQuadro2", "BQuadro3", "BQuadro4"}));
        layout.startEmission(9, true);
        QCOMPARE(shown(layout, frames), frames);
    }

    // The 2-or-3-cards picture is one card wide; the designers without counted frames keep theirs.
    void theRunSetsThePictureOfTwoOrThreeCards()
    {
        DesignerLayout cards(designer(23));
        // One card gives a 280 x 407 picture with only the first frame; two cards narrow it to 185
        // while the height stays 407.
        cards.startEmission(1, true);
        QCOMPARE(cards.panelSize(), QSize(280, 407));
        QVERIFY(cards.isVisible("BQuadro1") && !cards.isVisible("BQuadro2"));
        cards.startEmission(2, false);
        QCOMPARE(cards.panelSize(), QSize(185, 407));
        DesignerLayout four(designer(4));
        // Model 4 keeps its 397 x 552 picture and its frame even when the run asks for zero
        // frames.
        four.startEmission(0, true);
        QVERIFY(four.isVisible("BQuadro1"));
        QCOMPARE(four.panelSize(), QSize(397, 552));
    }

    // The grab point stays under the pointer; nothing bounds the handle.
    void aDraggedHandleKeepsItsGrabPoint()
    {
        DesignerLayout layout(designer(9));
        HandleDrag drag(layout);
        const int frame1 = layout.description().handleIndex("BQuadro1");
        // A move with no press in progress is refused and leaves the handle at its default (18,
        // 6).
        QVERIFY(!drag.move({50, 50}));
        QCOMPARE(layout.position(frame1), QPoint(18, 6));

        // Grabbed at (5, 7) and moved to (15, 12): the pointer travelled (10, 5), so the handle
        // goes from (18, 6) to (28, 11).
        drag.press(frame1, {5, 7});
        QVERIFY(drag.move({15, 12}));
        QCOMPARE(layout.position(frame1), QPoint(28, 11));
        // The handle came along: the pointer is over the grab point again.
        QVERIFY(drag.release({5, 7}));
        QCOMPARE(layout.position(frame1), QPoint(28, 11));
        QVERIFY(!drag.capturing());

        // Grabbed at (0, 0) and released at (-5000, 9000), the handle moves by that whole offset,
        // far off the picture.
        drag.press(frame1, {0, 0});
        drag.release({-5000, 9000});
        QCOMPARE(layout.position(frame1), QPoint(28 - 5000, 11 + 9000));
    }

    void arrowKeysNudge_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("nudge");
        QTest::newRow("left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
        QTest::newRow("right") << int(Qt::Key_Right) << false << QPoint(1, 0);
        QTest::newRow("up") << int(Qt::Key_Up) << false << QPoint(0, -1);
        QTest::newRow("shift down") << int(Qt::Key_Down) << true << QPoint(0, 10);
        QTest::newRow("shift left") << int(Qt::Key_Left) << true << QPoint(-10, 0);
    }
    void arrowKeysNudge()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        // keyboardNudge returns an optional, and .value() is taken directly, so every row here
        // must be a key that nudges: one pixel plain, ten with Shift.
        QTEST(keyboardNudge(key, shift ? Qt::ShiftModifier : Qt::NoModifier).value(), "nudge");
    }

    void otherKeysDoNotNudge()
    {
        // Keys other than the arrows give an empty optional, with or without Shift.
        QVERIFY(!keyboardNudge(Qt::Key_Space, Qt::NoModifier));
        QVERIFY(!keyboardNudge(Qt::Key_A, Qt::ShiftModifier));
    }
};

QTEST_GUILESS_MAIN(TestDesignerLayout)
#include "tst_designerlayout.moc"
