/*
 * Paints the hall display from a HallDisplayModel and repaints on each of its changed signals.
 * Each paint builds a HallLayout at the size given, so the boxes follow the window. open chooses
 * where the display appears: full screen on the first screen other than the operator's, or else a
 * normal window beside the controls to keep clear. Keys and double clicks only switch full screen.
 * paint takes its painter and size apart from the widget.
 */
#include "draw/HallDisplay.h"

#include "draw/Balls.h"
#include "draw/HallDisplayModel.h"
#include "draw/HallLayout.h"
#include "platform/widgets/WindowRole.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// A projector washes out dark-on-light contrasts, so the hall sees the board's red-on-yellow ball
// lit against a dark ground, and a ball still in the cage as a dim disc that stays legible.
const QColor kGround(11, 22, 56);
const QColor kLitDisc(255, 221, 0);
const QColor kLitText(200, 0, 0);
const QColor kDarkDisc(34, 48, 94);
const QColor kDarkText(111, 127, 176);
const QColor kCaption(255, 255, 255);
const QColor kBannerGround(190, 0, 0);

// The largest bold font whose text fits the box, at most the given share of its height.
QFont fitted(const QString &text, const QRectF &box, qreal heightShare)
{
    // Starts at the given share of the box height. If the text is wider than 92% of the box, the
    // size shrinks in proportion: a 100-high box at share 0.5 gives 50 px, and on a 200-wide box
    // with an advance of 230 it becomes 50 × 184 / 230 = 40 px. The floor of 1 px keeps the font
    // valid for a tiny box.
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(1, int(box.height() * heightShare)));
    const qreal room = 0.92 * box.width();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance > room)
        font.setPixelSize(std::max(1, int(font.pixelSize() * room / advance)));
    return font;
}

void drawText(QPainter &painter, const QRectF &box, const QString &text, qreal heightShare,
              const QColor &colour, Qt::Alignment alignment = Qt::AlignCenter)
{
    painter.setFont(fitted(text, box, heightShare));
    painter.setPen(colour);
    painter.drawText(box, alignment, text);
}

constexpr int kWinnersNamed = 4; // more lines would be too small to read from the back

// A disc, with its ball's two digits when it holds one.
void drawBall(QPainter &painter, const QRectF &box, int ball, bool lit)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit ? kLitDisc : kDarkDisc);
    painter.drawEllipse(box);
    // A non-ball such as 0 (no last ball yet) gets a bare disc. The 12% inset on each side keeps
    // the digits off the round edge.
    if (Balls::isBall(ball))
        drawText(painter, box.adjusted(box.width() * 0.12, 0, -box.width() * 0.12, 0), Balls::twoDigit(ball),
                 0.5, lit ? kLitText : kDarkText);
}

// A count under its caption: the caption a third of the box, the number the rest.
void drawCount(QPainter &painter, const QRectF &box, const QString &caption, int count)
{
    // The caption takes the top third and the number the remaining two thirds.
    const QRectF captionBox(box.left(), box.top(), box.width(), box.height() / 3);
    drawText(painter, captionBox, caption, 0.7, kCaption);
    drawText(painter, box.adjusted(0, box.height() / 3, 0, 0), QString::number(count), 0.85, kLitDisc);
}

} // namespace

HallDisplay::HallDisplay(const DrawSession &session, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus), m_model(new HallDisplayModel(session, this))
{
    setObjectName(QStringLiteral("PainelSalao"));
    setWindowTitle(QStringLiteral("Painel do salão"));
    presentAsWindow(*this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMinimumSize(320, 180);
    // qOverload<> picks the argument-less update() among QWidget's overloads.
    connect(m_model, &HallDisplayModel::changed, this, qOverload<>(&QWidget::update));
}

void HallDisplay::setColumnTitles(const QStringList &titles)
{
    m_model->setColumnTitles(titles);
}

QScreen *HallDisplay::hallScreen(const QScreen *operatorScreen)
{
    // The order is that of QGuiApplication::screens(); a single screen gives nullptr.
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != operatorScreen)
            return screen;
    }
    return nullptr;
}

QRect HallDisplay::placeBeside(const QRect &screen, const QRect &keepClear, const QSize &minimum)
{
    // QRect::right() is the last pixel, so the room starts one past it. The default empty
    // keepClear has right and bottom at -1, so both rooms start at 0, and a screen at the origin
    // is offered whole.
    const QRect right(QPoint(std::max(screen.left(), keepClear.right() + 1), screen.top()),
                      screen.bottomRight());
    const QRect below(QPoint(screen.left(), std::max(screen.top(), keepClear.bottom() + 1)),
                      screen.bottomRight());
    const auto area = [&minimum](const QRect &room) {
        const bool fits = room.width() >= minimum.width() && room.height() >= minimum.height();
        // A room under the minimum in either direction counts as area 0, so it can never win.
        return fits ? qint64(room.width()) * room.height() : qint64(0);
    };
    if (area(right) == 0 && area(below) == 0)
        return {screen.bottomRight() - QPoint(minimum.width(), minimum.height()) + QPoint(1, 1), minimum};
    // On equal areas the room to the right wins.
    return area(right) >= area(below) ? right : below;
}

void HallDisplay::open(const QRect &keepClear)
{
    // The operator's screen is found through the parent's top-level window, or else the primary
    // screen.
    const QWidget *operatorWindow = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *operatorScreen =
        operatorWindow ? operatorWindow->screen() : QGuiApplication::primaryScreen();
    // With a second screen, every call goes full screen there. A lone screen only places a hidden
    // window, so one already shown stays where the operator moved it.
    if (QScreen *screen = hallScreen(operatorScreen)) {
        setScreen(screen);
        setGeometry(screen->geometry());
        showFullScreen();
    } else if (!isVisible()) {
        // Until the operator drags it to the projector, the display must leave every control of
        // the draw in reach: the ball entry and also the card check and the winners' switch.
        const QRect room = operatorScreen ? operatorScreen->availableGeometry() : QRect(0, 0, 1280, 720);
        // placeBeside works in frame sizes but resize takes the client size, so the frame's extra
        // is added before and taken off after.
        const QSize frameExtra = frameGeometry().size() - size();
        const QRect frame = placeBeside(room, keepClear, minimumSize() + frameExtra);
        resize(frame.size() - frameExtra);
        move(frame.topLeft()); // a window's position is its frame's
        showNormal();
    }
    // Raised on every path, so even a window that is already visible comes to the front.
    raise();
}

void HallDisplay::toggleFullScreen(const QRect &keepClear)
{
    // A hidden display is opened and then forced full screen, so F11 or a double click shows it
    // full screen even on the operator's screen.
    if (!isVisible()) {
        open(keepClear);
        if (!isFullScreen())
            showFullScreen();
        return;
    }
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void HallDisplay::leaveFullScreen()
{
    if (isFullScreen())
        showNormal();
}

void HallDisplay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F11)
        toggleFullScreen();
    else if (event->key() == Qt::Key_Escape)
        leaveFullScreen();
}

void HallDisplay::mouseDoubleClickEvent(QMouseEvent *)
{
    toggleFullScreen();
}

void HallDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, size());
}

void HallDisplay::paint(QPainter &painter, const QSize &size) const
{
    // The layout is recomputed from the size on every paint, so a resize needs nothing else.
    const HallLayout layout(size);
    const HallDisplayModel &model = *m_model;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(), size), kGround);

    const QString header = model.kindText() + QLatin1Char(' ') + model.prizeText() + QStringLiteral("  •  ") +
                           model.statusText();
    drawText(painter, layout.header(), header, 0.6, kCaption);

    // value(row) yields an empty string when fewer than five titles are set.
    for (int row = 0; row < 5; ++row)
        drawText(painter, layout.letter(row), model.columnTitles().value(row), 0.7, kCaption);
    for (int ball = 1; ball <= Balls::kCount; ++ball)
        drawBall(painter, layout.ball(ball), ball, model.ballLit(ball));

    // The last-ball disc is lit only while some ball counts; 0 draws a dark empty disc.
    drawBall(painter, layout.lastBall(), model.lastBall(), model.lastBall() != 0);

    // The banner covers the previous balls and counts, and the early return leaves them unpainted.
    if (!model.newWinners().isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBannerGround);
        painter.drawRoundedRect(layout.banner(), layout.banner().height() / 12,
                                layout.banner().height() / 12);
        QStringList lines{QStringLiteral("BINGO!")};
        const QList<HallWinner> &winners = model.newWinners();
        // At most four winners are named and the rest are counted: a count of 7 gives four lines
        // plus "e mais 3 cartela(s)". newWinnerCount can exceed the names the model keeps. The
        // banner height is shared equally by all the lines.
        for (const HallWinner &winner : winners.mid(0, kWinnersNamed))
            lines << QStringLiteral("Cartela %1 - %2").arg(winner.card, winner.type);
        if (model.newWinnerCount() > kWinnersNamed)
            lines << QStringLiteral("e mais %1 cartela(s)").arg(model.newWinnerCount() - kWinnersNamed);
        const qreal lineHeight = layout.banner().height() / lines.size();
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF line(layout.banner().left(), layout.banner().top() + i * lineHeight,
                              layout.banner().width(), lineHeight);
            drawText(painter, line, lines[i], 0.75, i == 0 ? kLitDisc : kCaption);
        }
        return;
    }
    // Up to five earlier balls, all lit, newest first.
    for (int i = 0; i < model.previousBalls().size(); ++i)
        drawBall(painter, layout.previousBall(i), model.previousBalls()[i], true);
    drawCount(painter, layout.drawnCount(), QStringLiteral("Pedras sorteadas"), model.drawnCount());
    drawCount(painter, layout.leftCount(), QStringLiteral("Restam"), model.leftCount());
}
