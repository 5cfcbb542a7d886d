/*
 * Tests of the hall display that follows a draw. DrawFixture drives the operator's form, and the
 * tests check that the display opened with ButtonSalao mirrors each manual or electronic step in
 * its HallDisplayModel while the operator's window keeps the keyboard. They also check where
 * placeBeside puts a window, and what is painted at two large sizes. Painting is checked two ways:
 * as pixels of a QImage sampled at points from HallLayout, and through TextRecorder, which
 * captures each text item with its start and pixel size. Under the offscreen platform, main first
 * writes a single 1600 by 1000 screen for the platform to use.
 */
#include "DrawFixture.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "draw/HallDisplay.h"
#include "draw/HallDisplayModel.h"
#include "draw/HallLayout.h"
#include "draw/ScoringPass.h"
#include "platform/Random.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// A ground that keeps every text painted on it with where it starts and its size, so a test reads
// what the display wrote and where, not only its pixels.
class TextRecorder : public QPaintDevice
{
public:
    // One captured text: its string, the start point given to drawTextItem, and the font's pixel
    // size. QFont reports that size as -1 when the font was set in points.
    struct Text
    {
        QString text;
        QPointF start;
        int pixelSize;
    };

    explicit TextRecorder(const QSize &size) : m_size(size) {}
    // QPainter asks the device for its engine; handing out the single recording engine routes
    // every painted text into texts.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<Text> &texts() const { return m_engine.texts; }

protected:
    // Reports the given size, a depth of 32, a pixel ratio of 1 and 96 for every other metric, so
    // the fonts and layout come out as on a 96 DPI screen. The scaled ratio stays consistent with
    // a ratio of 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96;
        }
    }

private:
    // begin and end succeed so that QPainter works; every other drawing call is accepted and
    // dropped, and only drawTextItem records anything.
    struct Engine : QPaintEngine
    {
        QList<Text> texts;
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawTextItem(const QPointF &start, const QTextItem &item) override
        {
            texts << Text{item.text(), start, item.font().pixelSize()};
        }
        Type type() const override { return User; }
    };
    QSize m_size;
    // mutable because the const paintEngine must return a non-const pointer to it.
    mutable Engine m_engine;
};

bool litColour(QRgb pixel)
{
    // For example, (230, 200, 40) passes as yellow, while (230, 200, 120) fails on blue.
    return qRed(pixel) > 200 && qGreen(pixel) > 160 && qBlue(pixel) < 90; // yellow
}

bool darkColour(QRgb pixel)
{
    // Blue must exceed red by more than 40 and also exceed green; for example, (20, 30, 120)
    // passes.
    return qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel); // a navy disc or ground
}

// Inside a ball's disc, above where its digits stand.
QPoint discPoint(const QRectF &disc)
{
    // The point is centred and 15 percent of the height down from the top: for a disc from y 200
    // that is 100 high, y is 215.
    return QPointF(disc.center().x(), disc.top() + 0.15 * disc.height()).toPoint();
}

} // namespace

class TestHallDisplay : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        recordDrawSeams();
        Random::useSeedForTests(8);
    }
    // Clock goes back to real time after every test.
    void cleanup() { Clock::useRealTime(); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    void followsAManualDrawWhileTheDrawPanelKeepsTheKeyboard()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        auto *hall = fixture.get<HallDisplay>("PainelSalao");
        QVERIFY(!hall->isVisible());
        fixture.click("ButtonSalao");
        QVERIFY(hall->isVisible());
        // With a second screen (a projector) the hall gets it whole; alone, a window to move there.
        const QScreen *players = HallDisplay::hallScreen(fixture.form->screen());
        QCOMPARE(hall->isFullScreen(), players != nullptr);
        if (players) {
            QCOMPARE(hall->screen(), players);
        } else {
            // A window on the operator's own screen leaves every control of the draw in reach.
            QCOMPARE(fixture.form->screen()->geometry(), QRect(0, 0, 1600, 1000));
            const QWidget *panel = fixture.get("PanelSorteio");
            QList<QWidget *> controls;
            for (QWidget *control : panel->findChildren<QWidget *>()) {
                // Only visible buttons, line edits and scroll areas count as controls the operator
                // may need.
                if (control->isVisible() &&
                    (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
                     qobject_cast<QAbstractScrollArea *>(control)))
                    controls << control;
            }
            QVERIFY(controls.size() > 80); // the board's 75 squares and the follow-up area
            for (const QWidget *control : controls) {
                // Each control's rectangle is compared in global coordinates against the hall's
                // frame, which includes its title bar.
                const QRect place(control->mapToGlobal(QPoint()), control->size());
                QVERIFY2(!hall->frameGeometry().intersects(place), qPrintable(control->objectName()));
            }
        }
        // Checked after every step: the form stays the active window and EditSor keeps focus, so
        // typing still goes into the draw panel.
        const auto operatorKeepsTheKeyboard = [&] {
            QCOMPARE(QApplication::activeWindow(), fixture.form.get());
            QCOMPARE(QApplication::focusWidget(), fixture.get("EditSor"));
        };
        operatorKeepsTheKeyboard();

        const HallDisplayModel &model = hall->model();
        // Each row lists the typed text, the expected last ball, the earlier balls newest first,
        // and the drawn count. Typing a drawn ball takes it back: the second 7 leaves none, 33
        // again leaves 5 last with 12 before it, and -5 takes 5 back, leaving 12.
        const struct
        {
            const char *typed;
            int last;
            QList<int> previous;
            int drawn;
        } steps[] = {
            {"7", 7, {}, 1},       {"7", 0, {}, 0},    {"12", 12, {}, 1}, {"33", 33, {12}, 2},
            {"5", 5, {33, 12}, 3}, {"33", 5, {12}, 2}, {"-5", 12, {}, 1}, {"60", 60, {12}, 2},
        };
        for (const auto &step : steps) {
            fixture.type(QString::fromLatin1(step.typed));
            QCOMPARE(model.lastBall(), step.last);
            QCOMPARE(model.previousBalls(), step.previous);
            QCOMPARE(model.drawnCount(), step.drawn);
            QCOMPARE(fixture.text("LabelSorteadas"), QString::number(step.drawn));
            operatorKeepsTheKeyboard();
        }
        fixture.click("P60"); // a clicked ball taken back
        QVERIFY(!model.ballLit(60));
        QCOMPARE(model.lastBall(), 12);
        operatorKeepsTheKeyboard();

        hall->close(); // the hall's window goes; the draw stays as it was
        QCOMPARE(fixture.session->draw().drawnCount(), 1);
        QVERIFY(fixture.session->draw().isRunning());
        // Ctrl+Shift+S on the draw panel reopens the hall; pressing F11 twice switches full screen
        // and then back.
        QTest::keyClick(fixture.get("EditSor"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(hall->isVisible());
        const bool opensFull = hall->isFullScreen();
        QTest::keyClick(fixture.get("EditSor"), Qt::Key_F11);
        QCOMPARE(hall->isFullScreen(), !opensFull);
        QTest::keyClick(fixture.get("EditSor"), Qt::Key_F11);
        QCOMPARE(hall->isFullScreen(), opensFull);
        operatorKeepsTheKeyboard();
        // The hall never has the keyboard, so Esc on the draw panel leaves its full screen.
        fixture.get<QLineEdit>("EditSor")->setText("4");
        // The hall is forced into full screen whatever it opened as, so that Esc has a full screen
        // to leave.
        if (!hall->isFullScreen())
            QTest::keyClick(fixture.get("EditSor"), Qt::Key_F11);
        QVERIFY(hall->isFullScreen());
        QTest::keyClick(fixture.get("EditSor"), Qt::Key_Escape);
        QVERIFY(!hall->isFullScreen());
        QCOMPARE(fixture.get<QLineEdit>("EditSor")->text(), QString("4")); // the typed ball stays
        fixture.get<QLineEdit>("EditSor")->clear();
        operatorKeepsTheKeyboard();

        // Ending the draw changes the hall's status text.
        fixture.click("ButtonFim");
        QCOMPARE(model.statusText(), QString("Sorteio encerrado"));
    }

    // Alone on the operator's screen, the display takes the larger room beside the draw panel.
    void standsClearOfTheDrawPanel_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QRect>("panel");
        // Worked cases, with the panel's right edge at 957 and bottom at 697. On 1600 by 1000, the
        // 643-wide room on the right beats the 303-high room below. On 1280 by 1024, the room
        // below (1280 by 327) beats the 323-wide room on the right. On 1024 by 768, neither fits
        // 320 by 180, so the window goes to the bottom-right corner.
        const QRect panel(4, 30, 953, 667); // below the main window's title and menu
        QTest::newRow("1600x1000: at the right")
            << QRect(0, 0, 1600, 1000) << QRect(957, 0, 643, 1000) << panel;
        QTest::newRow("1280x1024: below") << QRect(0, 0, 1280, 1024) << QRect(0, 697, 1280, 327) << panel;
        QTest::newRow("second screen's coordinates")
            << QRect(1920, 0, 1600, 900) << QRect(2877, 0, 643, 900) << panel.translated(1920, 0);
        QTest::newRow("no room: the smallest window in the corner")
            << QRect(0, 0, 1024, 768) << QRect(704, 588, 320, 180) << panel;
    }
    void standsClearOfTheDrawPanel()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QFETCH(QRect, panel);
        // 320 by 180 is the smallest size the window may take; whatever is chosen must lie within
        // the screen.
        const QRect place = HallDisplay::placeBeside(screen, panel, QSize(320, 180));
        QCOMPARE(place, expected);
        QVERIFY(screen.contains(place));
    }

    void followsAnElectronicDraw()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonEletronico");
        fixture.click("ButtonSalao");
        auto *hall = fixture.get<HallDisplay>("PainelSalao");
        // Each pick should match the panel's last-ball label and lower the hall's count of balls
        // left by one, until all are lit.
        for (int pick = 1; pick <= Balls::kCount; ++pick) {
            fixture.click("ButtonAlea");
            QCOMPARE(Balls::twoDigit(hall->model().lastBall()), fixture.text("LabelUltima"));
            QCOMPARE(hall->model().leftCount(), Balls::kCount - pick);
            QCOMPARE(QApplication::activeWindow(), fixture.form.get());
        }
        for (int ball = 1; ball <= Balls::kCount; ++ball)
            QVERIFY(hall->model().ballLit(ball));
    }

    void columnTitlesReachTheDisplay()
    {
        DrawFixture fixture;
        fixture.start();
        // Titles announced through the session must reach the hall's model unchanged.
        fixture.session->columnTitles().announce({"Q", "U", "I", "N", "A"});
        QCOMPARE(fixture.get<HallDisplay>("PainelSalao")->model().columnTitles(),
                 (QStringList{"Q", "U", "I", "N", "A"}));
    }

    void rendersReadablyAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("720p projector") << QSize(1280, 720);
        QTest::newRow("4K television") << QSize(3840, 2160);
    }
    void rendersReadablyAtEverySize()
    {
        QFETCH(QSize, size);
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual");
        // Typing 18 a second time takes it back, so 3, 40 and 75 stay lit, with 75 last.
        for (const char *ball : {"3", "18", "40", "75", "18"})
            fixture.type(QString::fromLatin1(ball));
        auto *hall = fixture.get<HallDisplay>("PainelSalao");
        hall->resize(size);

        QImage image(size, QImage::Format_RGB32);
        hall->render(&image);
        // A layout built from the same size gives the points to sample, on the expectation that it
        // matches where the display drew.
        const HallLayout layout(size);
        const QList<int> lit = {3, 40, 75};
        for (int ball = 1; ball <= Balls::kCount; ++ball) {
            const QRgb pixel = image.pixel(discPoint(layout.ball(ball)));
            QVERIFY2(lit.contains(ball) ? litColour(pixel) : darkColour(pixel),
                     qPrintable(QString::number(ball)));
        }
        QVERIFY(litColour(image.pixel(discPoint(layout.lastBall()))));
        int redInLastBall = 0;
        const QRect last = layout.lastBall().toRect();
        // Counts the strongly red pixels in the last ball's box, as a measure of how much of it
        // the digits cover.
        for (int y = last.top(); y <= last.bottom(); ++y) {
            for (int x = last.left(); x <= last.right(); ++x)
                redInLastBall += qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 60;
        }
        // The digits fill a good part of the disc at any size: no text of a fixed pixel size.
        QVERIFY2(redInLastBall > last.width() * last.height() / 20,
                 qPrintable(QString::number(redInLastBall)));

        TextRecorder recorder(size);
        QPainter painter(&recorder);
        hall->paint(painter, size);
        painter.end();
        // Returns the pixel size of the first text equal to the given string that starts inside
        // the box, or 0 if there is none.
        const auto textIn = [&](const QString &text, const QRectF &box) {
            for (const TextRecorder::Text &written : recorder.texts()) {
                if (written.text == text && box.contains(written.start))
                    return written.pixelSize;
            }
            return 0;
        };
        // For example, for a last-ball box 200 pixels high, its digits need a pixel size above 80.
        QVERIFY(textIn("75", layout.lastBall()) > 0.4 * layout.lastBall().height());
        QVERIFY(textIn("40", layout.previousBall(0)) > 0);
        // Three of the balls are lit, so the count of balls left should read 72, and a 3 must not
        // appear there.
        QVERIFY(textIn("3", layout.leftCount()) == 0);
        QVERIFY(textIn("72", layout.leftCount()) > 0);
        QVERIFY(textIn("B", layout.letter(0)) > 0);
    }

    void aNewWinnerIsAnnouncedOverTheCountsUntilTheNextBall()
    {
        DrawFixture fixture;
        fixture.start();
        fixture.startDraw("ButtonManual", "CB5");
        // Enters the numbers at positions 1, 7, 13, 19 and 25 of card 45's face, so that card wins
        // with those five.
        for (int position : {1, 7, 13, 19, 25})
            fixture.type(QString::number(faceNumberValue(fixture.session->cardBank(), 45, position)));
        auto *hall = fixture.get<HallDisplay>("PainelSalao");
        const QSize size(1280, 720);
        const HallLayout layout(size);
        // Paints the hall into a recorder and keeps only the texts that start inside the banner.
        const auto written = [&] {
            TextRecorder recorder(size);
            QPainter painter(&recorder);
            hall->paint(painter, size);
            painter.end();
            QStringList texts;
            for (const TextRecorder::Text &text : recorder.texts()) {
                if (layout.banner().contains(text.start))
                    texts << text.text;
            }
            return texts;
        };
        // The card is written as its six-digit number, a hyphen and its check digit.
        const QString card = QStringLiteral("000045-") + checkDigit(qint64(45));
        QVERIFY2(written().contains(QStringLiteral("Cartela %1 - 5 dezenas").arg(card)),
                 qPrintable(written().join('|')));
        QVERIFY(!written().contains("Restam"));

        // The next ball clears the winner's line from the banner and brings back the remaining
        // count.
        fixture.type("74");
        QVERIFY(!written().join('|').contains(card));
        QVERIFY(written().contains("Restam"));
    }
};

int main(int argc, char **argv)
{
    // The operator's only screen, of the size of the hall's where the display once covered the
    // draw's controls.
    QTemporaryDir screens;
    // The file lives in a temporary directory that exists until main returns, and it must be
    // written before QApplication exists, since the platform reads it at start-up.
    const QString config = screens.filePath("tela.json");
    QFile file(config);
    // If the file cannot be opened or written, the run ends with 1 before any test.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "operador", "x": 0, "y": 0, "width": 1600, "height": 1000}]})") <
            0)
        return 1;
    file.close();
    // Only an offscreen run is pointed at the file; any other platform keeps its real screens.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    // Fixing 96 DPI keeps font and layout sizes independent of what the host reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestHallDisplay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_halldisplay.moc"
