/*
 * Builds the olive board of 75 yellow squares in five rows of fifteen, with a letter label at each
 * end of every row. A click on a square becomes squareClicked with that square's ball.
 * setBallDrawn records for each ball whether it shows as drawn and restyles the square's caption
 * red or navy. setColumnTitles writes the same title to both labels of a row.
 */
#include "draw/BallBoard.h"

#include "platform/widgets/PlacedWidgets.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kSquare = 55;
constexpr int kGap = 2;
constexpr int kLetterWidth = 28;
constexpr int kBallsPerRow = 15;
constexpr int kRows = 5;
const char *const kLetterNames[kRows] = {"LB", "LI", "LN", "LG", "LO"};

const QColor kOlive(128, 128, 0);

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

QString squareStyle(const QColor &caption)
{
    return QStringLiteral("QPushButton { background: yellow; border: 1px solid #808000; color: %1;"
                          " font-family: Arial; font-weight: bold; font-size: 20px; }")
        .arg(caption.name());
}

} // namespace

using namespace PlacedWidgets;

BallBoard::BallBoard(QWidget *parent) : QFrame(parent)
{
    asPanel(this, "PanelPedras", kOlive);
    const int firstLeft = kLetterWidth + 6;
    for (int row = 0; row < kRows; ++row) {
        // Rows are kSquare + kGap = 57 pixels apart below a 4-pixel margin, so row 2 starts at
        // 118.
        const int top = 4 + row * (kSquare + kGap);
        for (int column = 0; column < kBallsPerRow; ++column) {
            // Balls are numbered left to right, row after row: row 2, column 4 is ball 2 × 15 + 4
            // + 1 = 35.
            const int ball = row * kBallsPerRow + column + 1;
            auto *square = button(this, qPrintable(QStringLiteral("P%1").arg(ball)), Balls::twoDigit(ball),
                                  {firstLeft + column * (kSquare + kGap), top, kSquare, kSquare});
            square->setFocusPolicy(Qt::NoFocus); // the board is clicked; the keyboard types balls
            square->setStyleSheet(squareStyle(kNavy));
            connect(square, &QPushButton::clicked, this, [this, ball] { emit squareClicked(ball); });
            m_squares[size_t(ball - 1)] = square;
        }
        // The right letters sit 2 pixels past the last square: 34 + 15 × 57 + 2 = 891.
        const int rightLeft = firstLeft + kBallsPerRow * (kSquare + kGap) + 2;
        for (int end = 0; end < 2; ++end) {
            QLabel *letter =
                label(this, qPrintable(QStringLiteral("%1%2").arg(kLetterNames[row]).arg(end + 1)), {},
                      {end == 0 ? 4 : rightLeft, top, kLetterWidth, kSquare});
            letter->setAlignment(Qt::AlignCenter);
            letter->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 22px;"));
            // Left labels take slots 0 to 4 and right labels slots 5 to 9, so row 3's right label
            // is slot 8.
            m_letters[size_t(end * kRows + row)] = letter;
        }
    }
    setColumnTitles({"B", "I", "N", "G", "O"});
}

void BallBoard::setBallDrawn(int ball, bool drawn)
{
    // A number outside the cage, or a state that has not changed, does nothing, so the style sheet
    // is rebuilt only on a real change.
    if (!Balls::isBall(ball) || m_shownDrawn[size_t(ball - 1)] == drawn)
        return;
    m_shownDrawn[size_t(ball - 1)] = drawn;
    square(ball)->setStyleSheet(squareStyle(captionColour(ball)));
}

QColor BallBoard::captionColour(int ball) const
{
    return Balls::isBall(ball) && m_shownDrawn[size_t(ball - 1)] ? kRed : kNavy;
}

void BallBoard::setColumnTitles(const QStringList &titles)
{
    for (int row = 0; row < kRows && row < titles.size(); ++row) {
        m_letters[size_t(row)]->setText(titles[row]);
        m_letters[size_t(kRows + row)]->setText(titles[row]);
    }
}
