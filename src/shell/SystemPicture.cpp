/*
 * Paints the background picture by hand onto a pixmap of the requested size, so every position and
 * size scales with it: a white card of five titled columns on the left and three shaded, numbered
 * balls on the right.
 */
#include "shell/SystemPicture.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

void drawBall(QPainter &painter, const QPointF &centre, qreal radius, const QColor &colour, int number)
{
    // The highlight sits up and to the left of the centre by a third of the radius, and the
    // gradient reaches 1.4 radii, so the rim ends near the darker colour.
    QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour.darker(130));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::white);
    // A white disc of 55% of the radius carries the number, whose font is 60% of the radius.
    painter.drawEllipse(centre, radius * 0.55, radius * 0.55);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(int(radius * 0.6));
    painter.setFont(font);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawText(box, Qt::AlignCenter, QString::number(number));
}

} // namespace

QPixmap drawSystemPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(QColor(20, 60, 120));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A card: five titled columns of numbered squares.
    const QRectF card(size.width() * 0.08, size.height() * 0.12, size.width() * 0.5, size.height() * 0.78);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(card);
    // Five columns and six rows, the top row for the titles. At 1328 by 676 the card is 664 by
    // about 527, so a cell is 132.8 wide and a row about 88 high.
    const qreal cell = card.width() / 5;
    const qreal rowHeight = card.height() / 6;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(int(rowHeight * 0.55));
    painter.setFont(font);
    const char titles[] = "BINGO";
    // Indexed [column][row]: each inner list is one column, read from top to bottom.
    const int numbers[5][5] = {{1, 13, 14, 4, 11},
                               {18, 22, 25, 28, 27},
                               {36, 43, 32, 39, 42},
                               {58, 50, 54, 51, 49},
                               {67, 64, 63, 68, 74}};
    for (int column = 0; column < 5; ++column) {
        const qreal x = card.left() + column * cell;
        painter.setPen(Qt::darkRed);
        painter.drawText(QRectF(x, card.top(), cell, rowHeight), Qt::AlignCenter,
                         QString(QChar(titles[column])));
        painter.setPen(Qt::black);
        for (int row = 0; row < 5; ++row) {
            const QRectF square(x, card.top() + (row + 1) * rowHeight, cell, rowHeight);
            painter.drawRect(square);
            painter.drawText(square, Qt::AlignCenter, QString::number(numbers[column][row]));
        }
    }

    // Each ball's radius is 12% of the height, about 81 pixels at a height of 676.
    const qreal radius = size.height() * 0.12;
    drawBall(painter, QPointF(size.width() * 0.72, size.height() * 0.3), radius, QColor(200, 30, 30), 7);
    drawBall(painter, QPointF(size.width() * 0.84, size.height() * 0.55), radius, QColor(30, 140, 60), 38);
    drawBall(painter, QPointF(size.width() * 0.7, size.height() * 0.78), radius, QColor(230, 170, 20), 61);
    return picture;
}
