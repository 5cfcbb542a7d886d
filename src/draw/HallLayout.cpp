/*
 * Computes, once and as shares of the size, the boxes of the hall display. The header takes the
 * top 8% of the height and the ball board the next 56%. A bottom strip holds the last ball's
 * square, with the previous balls, the counts and the banner to its right. Ball, letter and
 * previous-ball boxes come on demand from the board's origin and cell side.
 */
#include "draw/HallLayout.h"

#include <algorithm>

namespace {

constexpr int kRows = 5;
constexpr int kBallsPerRow = 15;
constexpr int kBoardColumns = kBallsPerRow + 1; // the letter, then the balls
constexpr int kPreviousBalls = 5;
constexpr qreal kBallShare = 0.9; // of its cell, so neighbouring discs never touch

QRectF centredSquare(const QRectF &box, qreal side)
{
    return {box.center().x() - side / 2, box.center().y() - side / 2, side, side};
}

} // namespace

HallLayout::HallLayout(const QSizeF &size)
{
    // A zero or negative size is raised to 1, so every share stays positive.
    const qreal width = std::max<qreal>(size.width(), 1);
    const qreal height = std::max<qreal>(size.height(), 1);
    const qreal margin = 0.015 * std::min(width, height);

    m_header = {margin, 0, width - 2 * margin, 0.08 * height};

    const QRectF board(margin, m_header.bottom(), width - 2 * margin, 0.56 * height);
    // Square cells: the smaller of a sixteenth of the width and a fifth of the height, with the
    // board centred in its strip. At 1920x1080, margin 16.2: 1887.6 / 16 = 117.975 against 604.8 /
    // 5 = 120.96, so the cell is 117.975.
    m_cell = std::min(board.width() / kBoardColumns, board.height() / kRows);
    m_boardOrigin = {board.center().x() - m_cell * kBoardColumns / 2,
                     board.center().y() - m_cell * kRows / 2};

    const QRectF bottom(margin, board.bottom() + margin, width - 2 * margin,
                        height - board.bottom() - 2 * margin);
    // A square as high as the bottom strip, at its left.
    m_lastBall = {bottom.left(), bottom.top(), bottom.height(), bottom.height()};
    const QRectF right(m_lastBall.right() + 2 * margin, bottom.top(),
                       bottom.right() - m_lastBall.right() - 2 * margin, bottom.height());
    // The banner takes the whole right part; the previous balls take its top 55% and the two
    // counts split the rest in halves.
    m_banner = right;
    m_previous = {right.left(), right.top(), right.width(), 0.55 * right.height()};
    const qreal countTop = m_previous.bottom();
    const qreal countHeight = right.bottom() - countTop;
    m_drawnCount = {right.left(), countTop, right.width() / 2, countHeight};
    m_leftCount = {right.left() + right.width() / 2, countTop, right.width() / 2, countHeight};
}

QRectF HallLayout::ball(int ball) const
{
    // Balls 1 to 15 fill row 0, and the + 1 skips the letter column: ball 16 lands at row 1,
    // column 1.
    const int row = (ball - 1) / kBallsPerRow;
    const int column = (ball - 1) % kBallsPerRow + 1;
    const QRectF cell(m_boardOrigin.x() + column * m_cell, m_boardOrigin.y() + row * m_cell, m_cell, m_cell);
    return centredSquare(cell, kBallShare * m_cell);
}

QRectF HallLayout::letter(int row) const
{
    return {m_boardOrigin.x(), m_boardOrigin.y() + row * m_cell, m_cell, m_cell};
}

QRectF HallLayout::previousBall(int i) const
{
    const qreal slot = m_previous.width() / kPreviousBalls;
    const QRectF box(m_previous.left() + i * slot, m_previous.top(), slot, m_previous.height());
    // Each of the five slots is a fifth of the width; its disc is 90% of the slot's smaller side.
    return centredSquare(box, kBallShare * std::min(slot, box.height()));
}
