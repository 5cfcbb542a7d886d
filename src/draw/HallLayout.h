#pragma once

#include <QRectF>
#include <QSizeF>

// Where each part of the hall display stands on a screen of any size: every place is a share of
// the screen, so the same display reads from the back of the room on a small projector and on a
// large television alike.
class HallLayout
{
public:
    explicit HallLayout(const QSizeF &size);

    // The draw type and its state, across the top.
    QRectF header() const { return m_header; }
    // The square a ball's disc is drawn in; row = (ball - 1) / 15.
    QRectF ball(int ball) const;
    // The column letter at the start of a board row, 0 to 4.
    QRectF letter(int row) const;
    QRectF lastBall() const { return m_lastBall; }
    // The i-th ball before the last one, newest first, 0 to 4.
    QRectF previousBall(int i) const;
    QRectF drawnCount() const { return m_drawnCount; }
    QRectF leftCount() const { return m_leftCount; }
    // Where a new winner is announced, over the previous balls and the counts.
    QRectF banner() const { return m_banner; }

private:
    QRectF m_header;
    QPointF m_boardOrigin;
    qreal m_cell = 0;
    QRectF m_lastBall;
    QRectF m_previous;
    QRectF m_drawnCount;
    QRectF m_leftCount;
    QRectF m_banner;
};
