#pragma once

#include "draw/FlightPath.h"
#include "platform/WorkingFolder.h"

#include <QObject>
#include <QPoint>

#include <memory>

class HeldInput;
class QFrame;
class QLabel;
class QWidget;
class StepTimer;

// The hall hears and sees each new ball: its recorded call, and its picture growing from the
// board. The media come in separate installers, so any of them may be missing or broken; a ball
// is never held up by that, it is just announced with less. Also offers those installers.
class BallAnnouncer : public QObject
{
    Q_OBJECT

public:
    // In the electronic form the balls come from the blower, and the picture waits for the ball to
    // settle before it flies.
    enum class Form
    {
        Manual,
        Electronic
    };

    // Takes over the main window's picture frame (placed and hidden by the window): it turns it
    // black and fills it with the picture "Imagem". Lives as long as the frame.
    BallAnnouncer(const WorkingFolder &folder, QFrame *panelImagem);
    ~BallAnnouncer() override;

    // The draw panel's sound switch; on at start.
    void setSoundOn(bool on);
    // The ball's own sound, or the common one when it has none; nothing when the sound is off.
    void playBallSound(int ball);
    // A sound of the working folder, whatever the sound switch says.
    void playFile(const QString &fileName);

    // Starts the flight of the ball's picture from the square whose top-left corner is given, in
    // the board's coordinates, which are taken as the main window's (the picture leaves from just
    // below the square); flightEnded() says when it has landed. Keys and clicks that come during
    // the flight wait until it ends. False, with nothing shown, when the ball has no picture or
    // its file is not a picture. A flight still under way lands first.
    bool flyBall(int ball, const QPoint &squareTopLeft, Form form);
    bool isFlying() const { return m_flight != nullptr; }
    // Lands the picture at once: the program is closing.
    void finishFlight();
    void hidePicture();

    // The 75 files come together from one installer; ball 10's file stands for all of them.
    static bool soundsMissing(const WorkingFolder &folder);
    static bool picturesMissing(const WorkingFolder &folder);
    // Asks whether to download the installer and, on "Sim", opens its address in the browser.
    static void offerPictureDownload(QWidget *parent, const QString &downloadSite);
    static void offerSoundDownload(QWidget *parent, const QString &downloadSite);

public slots:
    void ImagemClick();

signals:
    void flightEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Flight;
    void nextFlightStep();
    void land();

    WorkingFolder m_folder;
    QFrame *m_panelImagem;
    QLabel *m_imagem;
    bool m_soundOn = true;
    StepTimer *m_flightStep;
    std::unique_ptr<Flight> m_flight; // while the picture flies
};
