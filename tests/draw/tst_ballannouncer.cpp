/*
 * Exercises BallAnnouncer in a bare window that holds only the picture frame and an edit field,
 * with sound, message boxes, browser and clock all recording. Sounds and pictures are files in a
 * temporary folder, named by ball. Flights are driven by running the test clock's pending steps,
 * while FlightWatcher records every size the frame shows, so a whole growth can be compared at
 * once. Other tests cover flights cut short or replaced, keys held back during a flight, the
 * missing-media checks and the download offers.
 */
#include "DesktopInput.h"
#include "MainWindowPlace.h"
#include "TestFolder.h"
#include "draw/BallAnnouncer.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Sighting times are counted in milliseconds from this moment, which init sets as the test clock's
// start.
const QDateTime kDrawStart{QDate(2001, 3, 17), QTime(20, 30)};

// What the hall sees of the picture from one moment on: from when (on the test clock, counted
// from the flight's start), where, and whether the flight was still on.
struct Sighting
{
    qint64 from;
    QRect box;
    bool flying;
    bool operator==(const Sighting &) const = default;
};

// QCOMPARE prints mismatched sightings through this overload; a sighting taken when the announcer
// was not flying gets " (parado)".
char *toString(const Sighting &sighting)
{
    return QTest::toString(QStringLiteral("%1 ms: %2,%3 %4x%5%6")
                               .arg(sighting.from)
                               .arg(sighting.box.x())
                               .arg(sighting.box.y())
                               .arg(sighting.box.width())
                               .arg(sighting.box.height())
                               .arg(sighting.flying ? QString() : QStringLiteral(" (parado)")));
}

// A picture the test can recognise once stretched: red on the left half, blue on the right.
QByteArray twoColourJpeg()
{
    // 40 by 20 with a hard split at x 20, so once the picture is stretched, any point left of the
    // frame's middle should read red and any point right of it blue.
    QImage picture(40, 20, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 20, 20, Qt::red);
    painter.fillRect(20, 0, 20, 20, Qt::blue);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

// Each channel may be off by less than 40, since JPEG compression and stretching blur the exact
// colours.
bool near(QColor seen, QColor expected)
{
    return qAbs(seen.red() - expected.red()) < 40 && qAbs(seen.green() - expected.green()) < 40 &&
           qAbs(seen.blue() - expected.blue()) < 40;
}

} // namespace

// Records the picture frame's box each time the frame appears or changes size. Qt tells a hidden
// widget nothing of its changes until it shows, so only what the hall could see is recorded.
class FlightWatcher : public QObject
{
public:
    // Holds only a pointer and a reference, so the frame and the announcer must outlive the
    // watcher, which flight() ensures by keeping it local.
    FlightWatcher(QWidget *frame, const BallAnnouncer &announcer) : m_frame(frame), m_announcer(announcer)
    {
        frame->installEventFilter(this);
    }

    QList<Sighting> sightings;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            // Time comes from the test clock, so each sighting says how far the flight had been
            // stepped when Qt delivered the event.
            const Sighting seen{kDrawStart.msecsTo(Clock::now()), m_frame->geometry(),
                                m_announcer.isFlying()};
            // Showing sends the size a hidden frame was given, then the show itself.
            if (sightings.isEmpty() || sightings.back() != seen)
                sightings.append(seen);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_frame;
    const BallAnnouncer &m_announcer;
};

class TestBallAnnouncer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_dir;
    // The window owns the frame and, with it, the announcer made on the frame, so resetting the
    // window deletes both and m_announcer must not be used afterwards.
    std::unique_ptr<QWidget> m_window;
    QFrame *m_panelImagem = nullptr;
    QLineEdit *m_edit = nullptr;
    BallAnnouncer *m_announcer = nullptr;

    QString inFolder(const QString &name) const { return m_dir->filePath(name); }
    QLabel *imagem() const { return m_panelImagem->findChild<QLabel *>(QStringLiteral("Imagem")); }

private slots:
    // A stand-in for the main window with its picture frame where the window puts it, and a field
    // that has the keyboard.
    void init()
    {
        // Each test gets a new folder and window, so files written or flights started in one test
        // never reach the next.
        m_dir = std::make_unique<TestFolder>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(960, 680);
        m_edit = PlacedWidgets::edit(m_window.get(), "EditQualquer", {400, 640, 100, 24});
        m_panelImagem = PlacedWidgets::panel(m_window.get(), "PanelImagem", {});
        placeAsInMainWindow(m_panelImagem);
        m_announcer = new BallAnnouncer(m_dir->folder(), m_panelImagem);
        m_window->show();
        // The window must be active and the edit focused, so that the desktop key presses queued
        // in inputWaitsForTheEndOfTheFlight land in the edit.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_edit->setFocus();

        Sound::startRecording();
        MessageBox::startRecording();
        Browser::startRecording();
        Clock::useTestClock(kDrawStart);
    }

    void cleanup()
    {
        // The clock goes back to real time first, because a failing QCOMPARE returns from cleanup
        // at once. Any question that was shown without a prepared answer fails the test here.
        Clock::useRealTime();
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
        // The window goes before the folder, taking with it the announcer that uses that folder.
        m_window.reset();
        m_dir.reset();
    }

    void ballSound_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<int>("ball");
        QTest::addColumn<QStringList>("played");

        // Sounds are named spNN.wav, with the ball in two digits. A ball without its own file
        // falls back to sompedra.wav, and upper-case names are matched too.
        const QStringList all{"sp07.wav", "sp75.wav", "sompedra.wav"};
        QTest::newRow("som próprio da pedra") << all << true << 7 << QStringList{"sp07.wav"};
        QTest::newRow("pedra de dois algarismos") << all << true << 75 << QStringList{"sp75.wav"};
        QTest::newRow("pedra sem som próprio") << all << true << 8 << QStringList{"sompedra.wav"};
        QTest::newRow("nome sem o zero não conta")
            << QStringList{"sp7.wav", "sompedra.wav"} << true << 7 << QStringList{"sompedra.wav"};
        QTest::newRow("nome em maiúsculas")
            << QStringList{"SP07.WAV"} << true << 7 << QStringList{"SP07.WAV"};
        // The sound seam plays nothing for a missing file.
        QTest::newRow("pasta sem sons") << QStringList{} << true << 7 << QStringList{"sompedra.wav"};
        // Ball 0 gets the fallback even though other balls' files exist.
        QTest::newRow("pedra fora do globo") << all << true << 0 << QStringList{"sompedra.wav"};
        QTest::newRow("som desligado") << all << false << 7 << QStringList{};
    }
    void ballSound()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, soundOn);
        QFETCH(int, ball);
        QFETCH(QStringList, played);
        // Only the names matter: the sound seam records paths instead of playing, so the bytes
        // need not be a real sound.
        for (const QString &file : files)
            m_dir->write(file, "RIFF");

        m_announcer->setSoundOn(soundOn);
        m_announcer->playBallSound(ball);
        QStringList expected;
        // Played files are reported as full paths in the announcer's folder, in the order played.
        for (const QString &file : played)
            expected << inFolder(file);
        QCOMPARE(Sound::takePlayed(), expected);
    }

    void theSoundSwitchStartsOnAndComesBackOn()
    {
        m_dir->write("sp07.wav", "RIFF");
        const QStringList ballSeven{inFolder("sp07.wav")};
        // No setSoundOn call yet, so the switch starts on.
        m_announcer->playBallSound(7);
        QCOMPARE(Sound::takePlayed(), ballSeven);
        m_announcer->setSoundOn(false);
        m_announcer->playBallSound(7);
        QCOMPARE(Sound::takePlayed(), QStringList());
        m_announcer->setSoundOn(true);
        m_announcer->playBallSound(7);
        QCOMPARE(Sound::takePlayed(), ballSeven);
    }

    void aFilePlaysWhateverTheSoundSwitch()
    {
        m_announcer->setSoundOn(false);
        // playFile takes a bare name, resolves it in the folder and ignores the switch; the seam
        // records the path even though no such file was written.
        m_announcer->playFile(QStringLiteral("FimJogo.wav"));
        QCOMPARE(Sound::takePlayed(), QStringList{inFolder("FimJogo.wav")});
    }

    // The picture waits hidden for the ball to settle (electronic form only), shows small on the
    // square, then grows in ten steps, one after each pause.
    void flight_data()
    {
        QTest::addColumn<BallAnnouncer::Form>("form");
        QTest::addColumn<int>("settle");
        QTest::newRow("manual") << BallAnnouncer::Form::Manual << 0;
        // Only the electronic form waits 864 ms for the ball to settle before the frame appears;
        // the manual form shows it at once.
        QTest::newRow("eletrônico") << BallAnnouncer::Form::Electronic << 864;
    }
    void flight()
    {
        QFETCH(BallAnnouncer::Form, form);
        QFETCH(int, settle);
        m_dir->write("im61.jpg", twoColourJpeg());
        const QPoint square(8, 489);
        FlightWatcher watcher(m_panelImagem, *m_announcer);

        QSignalSpy landed(m_announcer, &BallAnnouncer::flightEnded);
        QVERIFY(m_announcer->flyBall(61, square, form));
        QVERIFY(m_announcer->isFlying());
        // Every pause is run. The manual form takes 259 + 10 × 43 = 689 ms, and the electronic
        // form adds the 864 ms settle, for 1553 ms.
        QCOMPARE(Clock::runPendingSteps(), settle + 259 + 10 * 43);
        QCOMPARE(landed.size(), 1);

        // One pause before the first growth step and one after each of the ten steps, eleven in
        // all, with the settle in front when there is one.
        QList<int> pauses{259, 43, 43, 43, 43, 43, 43, 43, 43, 43, 43};
        if (settle > 0)
            pauses.prepend(settle);
        QCOMPARE(Clock::takePauses(), pauses);

        // Shown small on the square when the ball has settled, then one step after each pause.
        const QList<QRect> boxes{{8, 525, 48, 48},    {11, 472, 131, 111}, {13, 420, 214, 173},
                                 {16, 367, 298, 236}, {18, 315, 381, 299}, {21, 262, 464, 362},
                                 {24, 210, 547, 424}, {26, 157, 630, 487}, {29, 105, 714, 550},
                                 {31, 52, 797, 612},  {34, 0, 880, 675}};
        // Each step moves the box roughly a tenth of the way from 48 by 48 at 8,525 to 880 by 675
        // at 34,0. The width, for example, goes from 48 to 131, about 48 + 832/10.
        QList<Sighting> expected{{settle, boxes[0], true}};
        for (int step = 1; step < boxes.size(); ++step)
            expected.append({settle + 259 + (step - 1) * 43, boxes[step], true});
        QCOMPARE(watcher.sightings, expected);

        QVERIFY(!m_announcer->isFlying());
        // The frame stays up at full size after landing; only a click or hidePicture takes it
        // down.
        QVERIFY(m_panelImagem->isVisible());
        QCOMPARE(m_panelImagem->geometry(), QRect(34, 0, 880, 675));
        // The picture fills the frame, stretched to its size.
        const QImage seen = m_panelImagem->grab().toImage();
        // The 40 by 20 picture is stretched to 880 by 675 without keeping its shape. So x 220 and
        // 30 fall in the red half and x 660 and 850 in the blue half, even near the corners.
        QVERIFY(near(seen.pixelColor(220, 337), Qt::red));
        QVERIFY(near(seen.pixelColor(660, 337), Qt::blue));
        QVERIFY(near(seen.pixelColor(30, 30), Qt::red));
        QVERIFY(near(seen.pixelColor(850, 645), Qt::blue));
    }

    void theFrameIsBlackWithoutAPicture()
    {
        m_panelImagem->show();
        const QImage seen = m_panelImagem->grab().toImage();
        QCOMPARE(seen.pixelColor(seen.rect().center()), QColor(Qt::black));
    }

    void noPictureNoFlight_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("sem arquivo") << QString() << QByteArray();
        // Bytes that do not decode as an image count as no picture.
        QTest::newRow("arquivo que não é imagem")
            << QStringLiteral("im07.jpg") << QByteArray("\x01\xff\x13lixo");
        // flyBall(7) looks only for im07.jpg: the picture of ball 70 and a name without the zero
        // are both ignored.
        QTest::newRow("imagem de outra pedra") << QStringLiteral("im70.jpg") << twoColourJpeg();
        QTest::newRow("nome sem o zero") << QStringLiteral("im7.jpg") << twoColourJpeg();
        QTest::newRow("jpg vazio") << QStringLiteral("im07.jpg") << QByteArray();
    }
    void noPictureNoFlight()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        if (!file.isEmpty())
            m_dir->write(file, bytes);
        const QRect before = m_panelImagem->geometry();

        // A refused flight starts nothing: the frame stays hidden and unmoved, and the clock
        // records no pause.
        QVERIFY(!m_announcer->flyBall(7, {8, 489}, BallAnnouncer::Form::Electronic));
        QVERIFY(!m_panelImagem->isVisible());
        QCOMPARE(m_panelImagem->geometry(), before);
        QCOMPARE(Clock::takePauses(), QList<int>());
        QVERIFY(!m_announcer->isFlying());
    }

    // The picture of the last ball stays over the draw panel until the operator clicks it or the
    // draw takes it away.
    void thePictureStaysUntilClickedOrHidden()
    {
        m_dir->write("im07.jpg", twoColourJpeg());
        QVERIFY(m_announcer->flyBall(7, {700, 100}, BallAnnouncer::Form::Manual));
        // Running every pending step lands the flight, so the frame is up for the click.
        Clock::runPendingSteps();
        QVERIFY(m_panelImagem->isVisible());

        // Clicking the picture label inside the frame hides the whole frame.
        QTest::mouseClick(imagem(), Qt::LeftButton, {}, {300, 300});
        QVERIFY(!m_panelImagem->isVisible());

        QVERIFY(m_announcer->flyBall(7, {700, 100}, BallAnnouncer::Form::Manual));
        Clock::runPendingSteps();
        QVERIFY(m_panelImagem->isVisible());
        m_announcer->hidePicture();
        QVERIFY(!m_panelImagem->isVisible());
    }

    // Keys that come during the flight wait for its end, then reach their control in the order
    // they came: a ball typed meanwhile is entered after the one flying.
    void inputWaitsForTheEndOfTheFlight()
    {
        m_dir->write("im07.jpg", twoColourJpeg());
        QList<bool> flyingWhenTyped;
        // Records whether the announcer was still flying at each edit the field receives.
        QObject::connect(m_edit, &QLineEdit::textEdited, [&] { flyingWhenTyped << m_announcer->isFlying(); });
        QVERIFY(m_announcer->flyBall(7, {8, 489}, BallAnnouncer::Form::Electronic));
        // 900 ms is past the 864 ms settle, so the keys arrive while the picture is growing.
        Clock::advanceTestClock(900);
        queueDesktopKeyPress(m_window->windowHandle(), Qt::Key_5, QStringLiteral("5"));
        queueDesktopKeyPress(m_window->windowHandle(), Qt::Key_2, QStringLiteral("2"));
        // Processing events delivers the two presses, but the flight holds them back, so the edit
        // stays empty.
        QCoreApplication::processEvents();
        QCOMPARE(m_edit->text(), QString());

        // Landing does not release the keys by itself. They come only on the next event
        // processing, in the order typed, giving 52.
        Clock::runPendingSteps();
        QCOMPARE(m_edit->text(), QString());
        QCoreApplication::processEvents();
        QCOMPARE(m_edit->text(), QStringLiteral("52"));
        QCOMPARE(flyingWhenTyped, (QList<bool>{false, false}));
    }

    // The program closing in mid-flight lands the picture at once, said once, and nothing of the
    // flight is left to run; a frame gone with its window in mid-flight leaves nothing to run either.
    void aFlightCutShort()
    {
        m_dir->write("im07.jpg", twoColourJpeg());
        QSignalSpy landed(m_announcer, &BallAnnouncer::flightEnded);
        QVERIFY(m_announcer->flyBall(7, {8, 489}, BallAnnouncer::Form::Electronic));
        // 1000 ms is past the settle, so the flight is cut in the middle of its growth.
        Clock::advanceTestClock(1'000);
        m_announcer->finishFlight();
        QCOMPARE(landed.size(), 1);
        QVERIFY(!m_announcer->isFlying());
        QVERIFY(m_panelImagem->isVisible());
        // finishFlight jumps straight to the full box, without stepping through the rest.
        QCOMPARE(m_panelImagem->geometry(), QRect(34, 0, 880, 675));
        // The cut flight leaves no steps for the clock to run.
        QCOMPARE(Clock::runPendingSteps(), 0);
        m_announcer->finishFlight(); // nothing flies: nothing said
        QCOMPARE(landed.size(), 1);

        QVERIFY(m_announcer->flyBall(7, {8, 489}, BallAnnouncer::Form::Manual));
        Clock::advanceTestClock(300);
        m_window.reset(); // the frame, and the announcer with it
        // The steps this flight had queued go with the announcer, so none of them run.
        QCOMPARE(Clock::runPendingSteps(), 0);
    }

    // A new flight while one is under way lands the first one before it starts.
    void aSecondFlightLandsTheFirst()
    {
        m_dir->write("im07.jpg", twoColourJpeg());
        m_dir->write("im08.jpg", twoColourJpeg());
        QSignalSpy landed(m_announcer, &BallAnnouncer::flightEnded);
        QVERIFY(m_announcer->flyBall(7, {8, 489}, BallAnnouncer::Form::Manual));
        Clock::advanceTestClock(300);
        // Starting flight 8 lands flight 7 at once, so its end is signalled before any step of the
        // new flight runs.
        QVERIFY(m_announcer->flyBall(8, {60, 489}, BallAnnouncer::Form::Manual));
        QCOMPARE(landed.size(), 1);
        QVERIFY(m_announcer->isFlying());
        Clock::runPendingSteps();
        QCOMPARE(landed.size(), 2);
    }

    void missingMediaFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("soundsMissing");
        QTest::addColumn<bool>("picturesMissing");
        QTest::newRow("pasta vazia") << QStringList{} << true << true;
        QTest::newRow("só os sons") << QStringList{"sp10.wav"} << false << true;
        QTest::newRow("só as imagens") << QStringList{"im10.jpg"} << true << false;
        QTest::newRow("nomes em maiúsculas") << QStringList{"SP10.WAV", "IM10.JPG"} << false << false;
        // In these rows, files for ball 10 satisfy the checks, while those of balls 1, 75, 9 and
        // 11 leave both sounds and pictures reported missing.
        QTest::newRow("outras pedras não contam")
            << QStringList{"sp01.wav", "sp75.wav", "im09.jpg", "im11.jpg"} << true << true;
    }
    void missingMediaFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, soundsMissing);
        QFETCH(bool, picturesMissing);
        for (const QString &file : files)
            m_dir->write(file, "x");
        // Both checks are static and look only at the folder; contents don't matter, since each
        // file written holds a single letter.
        QCOMPARE(BallAnnouncer::soundsMissing(m_dir->folder()), soundsMissing);
        QCOMPARE(BallAnnouncer::picturesMissing(m_dir->folder()), picturesMissing);
    }

    void downloadOffer_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QUrl>>("opened");

        const QString pictureCaption = QStringLiteral("Baixar arquivos de imagens da pedras");
        const QString pictureText = QStringLiteral(
            "Não detectamos os 75 arquivos de imagens das pedras. Veja se já não baixou o instalador "
            "im01a75pro.exe. Se não clique em Sim para baixar. Depois execute o im01a75pro.exe para "
            "efetivar a instalação dos 75 arquivos de imagem");
        const QString soundCaption = QStringLiteral("Baixar arquivos de sons da pedras");
        const QString soundText = QStringLiteral(
            "Não detectamos os 75 arquivos de som das pedras. Veja se já não baixou o instalador "
            "sompredrapro.exe. Se não clique em Sim para baixar. Depois execute o sompedrapro.exe para "
            "efetivar a instalação dos 75 arquivos de som");

        // Yes opens the installer's address under the site passed to the offer; No opens nothing.
        QTest::newRow("imagens, Sim")
            << true << MessageBox::Answer::Yes << pictureCaption << pictureText
            << QList<QUrl>{QUrl("https://www.exemplo.com.br/baixar/im01a75pro.exe")};
        QTest::newRow("imagens, Não")
            << true << MessageBox::Answer::No << pictureCaption << pictureText << QList<QUrl>{};
        QTest::newRow("sons, Sim") << false << MessageBox::Answer::Yes << soundCaption << soundText
                                   << QList<QUrl>{QUrl("https://www.exemplo.com.br/baixar/sompedrapro.exe")};
        QTest::newRow("sons, Não") << false << MessageBox::Answer::No << soundCaption << soundText
                                   << QList<QUrl>{};
    }
    void downloadOffer()
    {
        QFETCH(bool, pictures);
        QFETCH(MessageBox::Answer, answer);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QList<QUrl>, opened);
        const QString site = QStringLiteral("https://www.exemplo.com.br/baixar");

        // The answer is set before the offer, since the recording message box answers the next
        // question with it.
        MessageBox::setNextAnswer(answer);
        if (pictures)
            BallAnnouncer::offerPictureDownload(m_window.get(), site);
        else
            BallAnnouncer::offerSoundDownload(m_window.get(), site);

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, caption);
        QCOMPARE(shown[0].text, text);
        QCOMPARE(shown[0].icon, MessageBox::Icon::Question);
        QCOMPARE(Browser::takeOpened(), opened);
    }
};

QTEST_MAIN(TestBallAnnouncer)
#include "tst_ballannouncer.moc"
