/*
 * Builds a fixed grid of QLabel cells under a row of five column-letter labels, sized from a
 * Layout, then repaints, hides or retitles those same labels in place; no label is created after
 * the constructor. setCell, cell and showCountedCells address cells by face position 1 to 25. The
 * constructor ends with the default titles and clear(), so a new widget shows empty navy-on-grey
 * cells under B I N G O.
 */
#include "draw/CardFaceCells.h"

#include "platform/widgets/PlacedWidgets.h"

#include <QFrame>
#include <QLabel>

using namespace PlacedWidgets;

const QColor CardFaceCells::kNavy(0, 0, 128);
const QColor CardFaceCells::kLightGrey(192, 192, 192);

namespace {

const char *const kLetterNames[5] = {"LB", "LI", "LN", "LG", "LO"};

} // namespace

CardFaceCells::CardFaceCells(const Layout &layout, QWidget *parent) : QWidget(parent)
{
    const int columnStep = layout.cell.width() + layout.gap;
    const int rowStep = layout.cell.height() + layout.gap;
    // The last gap is dropped on each axis: with 40×30 cells and gap 2, columnStep 42 gives a
    // width of 5×42−2 = 208 and a height of 24 + 5×32 − 2 = 182.
    resize(5 * columnStep - layout.gap, layout.letterHeight + 5 * rowStep - layout.gap);

    QWidget *letters = this;
    if (layout.lettersPanel)
        letters = panel(this, layout.lettersPanel, {0, 0, width(), layout.letterHeight - layout.gap});
    letters->show();
    QFont letterFont(QStringLiteral("Arial"));
    letterFont.setBold(true);
    letterFont.setPixelSize(layout.figurePixels);
    for (int column = 0; column < 5; ++column) {
        QLabel *letter =
            label(letters, qPrintable(QString::fromLatin1(kLetterNames[column]) + layout.letterSuffix), {},
                  {column * columnStep, 0, layout.cell.width(), layout.letterHeight - layout.gap});
        letter->setAlignment(Qt::AlignCenter);
        letter->setFont(letterFont);
        m_letters[size_t(column)] = letter;
    }

    QFont figureFont(QStringLiteral("Arial"));
    figureFont.setBold(true);
    figureFont.setPixelSize(layout.figurePixels);
    for (int position = 1; position <= 25; ++position) {
        // Positions run down the columns: position 7 gives column 1, row 1, the second cell of the
        // second column.
        const int column = (position - 1) / 5, row = (position - 1) % 5;
        QLabel *cell = label(this, qPrintable(QStringLiteral("C%1").arg(position)), {},
                             {column * columnStep, layout.letterHeight + row * rowStep, layout.cell.width(),
                              layout.cell.height()});
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(figureFont);
        // Without auto-fill, the Window colour that setCell puts in the palette would not paint
        // the cell's ground.
        cell->setAutoFillBackground(true);
        cell->setFrameShape(QFrame::Panel);
        cell->setFrameShadow(QFrame::Raised);
        m_cells[size_t(position - 1)] = cell;
    }
    setColumnTitles({"B", "I", "N", "G", "O"});
    clear();
}

void CardFaceCells::clear()
{
    for (int position = 1; position <= 25; ++position)
        setCell(position, {}, kNavy, kLightGrey);
}

void CardFaceCells::setCell(int position, const QString &text, const QColor &figure, const QColor &ground)
{
    QLabel *shown = cell(position);
    shown->setText(text);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, figure);
    palette.setColor(QPalette::Window, ground);
    shown->setPalette(palette);
}

void CardFaceCells::showCountedCells(CardKind kind)
{
    const CountedCells counted = countedCells(kind);
    for (int position = 1; position <= 25; ++position)
        cell(position)->setVisible(counted[size_t(position - 1)]);
}

void CardFaceCells::setColumnTitles(const QStringList &titles)
{
    // Fewer than five titles change only the first letters and leave the rest with their old text;
    // titles past the fifth are ignored.
    for (int column = 0; column < 5 && column < titles.size(); ++column)
        m_letters[size_t(column)]->setText(titles[column]);
}
