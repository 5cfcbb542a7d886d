#pragma once

#include "draw/DrawType.h"

#include <QColor>
#include <QSize>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;

// A card's 25 numbers as the operator's windows show them, five columns of five under the column
// letters; cell C<p> holds face position p, so C1..C5 fill the first column downwards. Colours are
// each window's own choice, and cells outside the card kind's game are hidden.
class CardFaceCells : public QWidget
{
    Q_OBJECT

public:
    struct Layout
    {
        QSize cell;                         // one number cell
        int gap = 2;                        // between cells
        int figurePixels = 20;              // bold Arial
        int letterHeight = 24;              // the row of column letters above the cells
        const char *letterSuffix = "";      // "LB" + suffix ... names the letters
        const char *lettersPanel = nullptr; // when given, the letters sit on a panel of that name
    };

    static const QColor kNavy;
    static const QColor kLightGrey;

    CardFaceCells(const Layout &layout, QWidget *parent = nullptr);

    // Every cell empty, navy on light grey.
    void clear();
    // Position p from 1 to 25.
    void setCell(int position, const QString &text, const QColor &figure, const QColor &ground);
    QLabel *cell(int position) const { return m_cells[size_t(position - 1)]; }
    // Only the cells the card kind counts stay visible.
    void showCountedCells(CardKind kind);
    // The five column letters, B I N G O unless the appearance settings changed them.
    void setColumnTitles(const QStringList &titles);

private:
    std::array<QLabel *, 25> m_cells{};
    std::array<QLabel *, 5> m_letters{};
};
