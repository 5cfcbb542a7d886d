#pragma once

#include "draw/Balls.h"

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

// The board of the 75 balls (PanelPedras): five rows of fifteen squares P1 to P75, each row with
// its column letter at both ends. A square's caption is navy while its ball is in the cage and
// red once the ball counts. A click on a square is offered to the draw panel, which decides.
class BallBoard : public QFrame
{
    Q_OBJECT

public:
    explicit BallBoard(QWidget *parent = nullptr);

    void setBallDrawn(int ball, bool drawn);
    // Navy for a ball in the cage, red for one that counts.
    QColor captionColour(int ball) const;
    // The square of a ball, for the flight of its picture.
    QPushButton *square(int ball) const { return m_squares[size_t(ball - 1)]; }
    // The five column letters, B I N G O unless the appearance settings changed them.
    void setColumnTitles(const QStringList &titles);

signals:
    void squareClicked(int ball);

private:
    std::array<QPushButton *, Balls::kCount> m_squares{};
    std::array<bool, Balls::kCount> m_shownDrawn{};
    std::array<QLabel *, 10> m_letters{}; // left of each row, then right of each row
};
