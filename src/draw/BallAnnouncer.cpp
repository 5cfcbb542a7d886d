#include "draw/BallAnnouncer.h"

#include "platform/Browser.h"
#include "platform/HeldInput.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/StepTimer.h"

#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The picture leaves from just below the top of the ball's square.
constexpr int kDropBelowSquare = 36;
// In the electronic form, the time the ball takes to settle in the blower's window.
constexpr int kSettleMs = 864;
// How long the small picture stays on the square before it flies.
constexpr int kTakeOffMs = 259;
constexpr int kStepMs = 43;

QString ballFileName(const char *prefix, int ball, const char *extension)
{
    return QStringLiteral("%1%2.%3")
        .arg(QLatin1String(prefix))
        .arg(ball, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(extension));
}

QString soundFileName(int ball)
{
    return ballFileName("sp", ball, "wav");
}

QString pictureFileName(int ball)
{
    return ballFileName("im", ball, "jpg");
}

// One of the installers of the maker's site that put the 75 media files in the working folder.
struct DownloadOffer
{
    const char *caption;
    const char *text;
    const char *installer;
};

constexpr DownloadOffer kPictureOffer{
    "Baixar arquivos de imagens da pedras",
    "Não detectamos os 75 arquivos de imagens das pedras. Veja se já não baixou o instalador "
    "im01a75pro.exe. Se não clique em Sim para baixar. Depois execute o im01a75pro.exe para "
    "efetivar a instalação dos 75 arquivos de imagem",
    "im01a75pro.exe"};

constexpr DownloadOffer kSoundOffer{
    "Baixar arquivos de sons da pedras",
    "Não detectamos os 75 arquivos de som das pedras. Veja se já não baixou o instalador "
    "sompredrapro.exe. Se não clique em Sim para baixar. Depois execute o sompedrapro.exe para "
    "efetivar a instalação dos 75 arquivos de som",
    "sompedrapro.exe"};

void offerDownload(QWidget *parent, const QString &downloadSite, const DownloadOffer &offer)
{
    const MessageBox::Answer answer =
        MessageBox::question(parent, QString::fromUtf8(offer.caption), QString::fromUtf8(offer.text));
    if (answer == MessageBox::Answer::Yes)
        Browser::open(QUrl(downloadSite + QLatin1Char('/') + QLatin1String(offer.installer)));
}

} // namespace

// The boxes still to come, and the operator's input held until the picture lands.
struct BallAnnouncer::Flight
{
    std::array<QRect, FlightPath::kStepCount> boxes;
    bool shown = false; // not while an electronic ball settles in the blower
    size_t next = 0;    // the box the next step shows
    HeldInput heldInput;
};

BallAnnouncer::BallAnnouncer(const WorkingFolder &folder, QFrame *panelImagem)
    : QObject(panelImagem), m_folder(folder), m_panelImagem(panelImagem), m_imagem(new QLabel(panelImagem)),
      m_flightStep(new StepTimer(this))
{
    connect(m_flightStep, &StepTimer::timeout, this, &BallAnnouncer::nextFlightStep);
    QPalette black = m_panelImagem->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_panelImagem->setPalette(black);
    m_panelImagem->setAutoFillBackground(true);

    m_imagem->setObjectName(QStringLiteral("Imagem"));
    m_imagem->setScaledContents(true);
    m_imagem->installEventFilter(this);
    auto *fill = new QVBoxLayout(m_panelImagem);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_imagem);
}

BallAnnouncer::~BallAnnouncer() = default;

void BallAnnouncer::setSoundOn(bool on)
{
    m_soundOn = on;
}

void BallAnnouncer::playBallSound(int ball)
{
    if (!m_soundOn)
        return;
    const QString own = soundFileName(ball);
    playFile(m_folder.exists(own) ? own : QStringLiteral("sompedra.wav"));
}

void BallAnnouncer::playFile(const QString &fileName)
{
    Sound::play(m_folder.resolve(fileName));
}

// The steps follow each other as an animation the operator watches: the window repaints at every
// step, and keys and clicks wait for the end so that nothing starts in the middle of the flight.
bool BallAnnouncer::flyBall(int ball, const QPoint &squareTopLeft, Form form)
{
    const QString fileName = pictureFileName(ball);
    if (!m_folder.exists(fileName))
        return false;
    const QImage picture = QImageReader(m_folder.resolve(fileName)).read();
    if (picture.isNull())
        return false;

    finishFlight();
    const QPoint start(squareTopLeft.x(), squareTopLeft.y() + kDropBelowSquare);
    m_flight = std::make_unique<Flight>();
    m_flight->boxes = FlightPath::steps(start);
    m_panelImagem->raise();
    m_imagem->setPixmap(QPixmap::fromImage(picture));
    m_panelImagem->setGeometry(FlightPath::startBox(start));
    if (form == Form::Electronic)
        m_flightStep->start(kSettleMs);
    else
        nextFlightStep();
    return true;
}

// Shows the settled picture small on its square, then each box in turn, each step followed by its
// wait; the step after the last box's wait lands the picture.
void BallAnnouncer::nextFlightStep()
{
    if (!m_flight->shown) {
        m_flight->shown = true;
        m_panelImagem->show();
        m_flightStep->start(kTakeOffMs);
    } else if (m_flight->next < m_flight->boxes.size()) {
        m_panelImagem->setGeometry(m_flight->boxes[m_flight->next++]);
        m_flightStep->start(kStepMs);
    } else {
        land();
    }
}

void BallAnnouncer::finishFlight()
{
    if (!m_flight)
        return;
    m_flightStep->stop();
    m_panelImagem->setGeometry(m_flight->boxes.back());
    m_panelImagem->show();
    land();
}

// The held keys and clicks go on to the window once the flight is over.
void BallAnnouncer::land()
{
    m_flight.reset();
    emit flightEnded();
}

void BallAnnouncer::hidePicture()
{
    m_panelImagem->hide();
}

void BallAnnouncer::ImagemClick()
{
    hidePicture();
}

bool BallAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imagem && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<const QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton && m_imagem->rect().contains(release->position().toPoint()))
            ImagemClick();
    }
    return QObject::eventFilter(watched, event);
}

bool BallAnnouncer::soundsMissing(const WorkingFolder &folder)
{
    return !folder.exists(soundFileName(10));
}

bool BallAnnouncer::picturesMissing(const WorkingFolder &folder)
{
    return !folder.exists(pictureFileName(10));
}

void BallAnnouncer::offerPictureDownload(QWidget *parent, const QString &downloadSite)
{
    offerDownload(parent, downloadSite, kPictureOffer);
}

void BallAnnouncer::offerSoundDownload(QWidget *parent, const QString &downloadSite)
{
    offerDownload(parent, downloadSite, kSoundOffer);
}
