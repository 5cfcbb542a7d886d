#pragma once

#include <QFrame>
#include <QList>

#include <array>

class QLabel;

// The last balls (Panel54): the last ball in the largest yellow circle (LabelUltima), then the five
// before it, newest first, in circles that shrink (LabelA to LabelE), and "..." (LabelMostraOrdem),
// which opens the full order of the draw.
class LastBallsDisplay : public QFrame
{
    Q_OBJECT

public:
    explicit LastBallsDisplay(QWidget *parent = nullptr);

    // Newest first; at most six are shown and the remaining circles are emptied.
    void showBalls(const QList<int> &newestFirst);

signals:
    void orderRequested();

private:
    std::array<QLabel *, 6> m_circles{};
    QLabel *m_showOrder = nullptr;
};
