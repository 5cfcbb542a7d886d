/*
 * Builds the row of last-ball circles and fills it. The constructor lays six round yellow labels
 * from left to right, each smaller than the one before, and centres them all on the height of the
 * first. The clickable "..." label follows them. showBalls() fills the circles from a newest-first
 * list, and a click on "..." does nothing here but emit orderRequested().
 */
#include "draw/LastBallsDisplay.h"

#include "draw/Balls.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QLabel>

namespace {

struct Circle
{
    const char *name;
    int diameter;
};

constexpr std::array<Circle, 6> kCircles = {
    Circle{"LabelUltima", 104},
    {"LabelA", 76},
    {"LabelB", 66},
    {"LabelC", 58},
    {"LabelD", 50},
    {"LabelE", 44},
};

} // namespace

using namespace PlacedWidgets;

LastBallsDisplay::LastBallsDisplay(QWidget *parent) : QFrame(parent)
{
    setObjectName("Panel54");
    int left = 6;
    for (size_t i = 0; i < kCircles.size(); ++i) {
        const Circle &circle = kCircles[i];
        // Centres each circle on the largest: for LabelE, top = 6 + (104 - 44) / 2 = 36.
        const int top = 6 + (kCircles[0].diameter - circle.diameter) / 2;
        QLabel *ball = label(this, circle.name, {}, {left, top, circle.diameter, circle.diameter});
        ball->setAlignment(Qt::AlignCenter);
        // A radius of half the diameter turns the label into a circle, and the text is 45% of the
        // diameter: 52px radius and 46px text for LabelUltima.
        ball->setStyleSheet(
            QStringLiteral("background: yellow; color: red; font-weight: bold; border-radius: %1px;"
                           " font-size: %2px;")
                .arg(circle.diameter / 2)
                .arg(circle.diameter * 45 / 100));
        m_circles[i] = ball;
        left += circle.diameter + 8;
    }
    m_showOrder = label(this, "LabelMostraOrdem", QStringLiteral("..."), {left, 40, 30, 30});
    m_showOrder->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
    m_showOrder->setCursor(Qt::PointingHandCursor);
    onClick(m_showOrder, [this] { emit orderRequested(); });
    // With the six circles and their 8px gaps, left ends at 452, so the frame is 488 wide, leaving
    // room for "..." and a margin. It is 116 high: the largest circle plus 6 above and below.
    resize(left + 36, kCircles[0].diameter + 12);
}

void LastBallsDisplay::showBalls(const QList<int> &newestFirst)
{
    // Circles past the end of the list are emptied, so a shorter list leaves no old numbers
    // behind.
    for (size_t i = 0; i < m_circles.size(); ++i)
        m_circles[i]->setText(qsizetype(i) < newestFirst.size() ? Balls::twoDigit(newestFirst[qsizetype(i)])
                                                                : QString());
}
