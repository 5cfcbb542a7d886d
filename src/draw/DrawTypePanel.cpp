/*
 * Builds the panel where the operator picks the card kind and the sheet kit before a draw, then
 * hands the choice to DrawSession::confirmType(). Four check boxes, each above a small grid drawn
 * from countedCells(), are kept to one checked at a time by kindChecked(). Three radio buttons
 * choose the kit, and the two download buttons only forward their clicks as signals. enter() shows
 * the panel and decides which download buttons appear. The OK button requires exactly one checked
 * kind, then confirms, and hides the panel and emits confirmed only when the session accepts.
 */
#include "draw/DrawTypePanel.h"

#include "draw/DrawSession.h"
#include "platform/MessageBox.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Ties a card kind to the object names and captions of its check box, its pattern label and its
// pattern grid.
struct KindChoice
{
    CardKind kind;
    const char *box;
    const char *caption;
    const char *patternLabel;
    const char *patternCaption;
    const char *grid;
};

// Left to right, as the operator reads them.
constexpr std::array<KindChoice, 4> kKinds = {
    KindChoice{CardKind::Fifteen, "CB15", "15 dezenas", "Label54", "(As 3 primeiras linhas)", "Panel313"},
    KindChoice{CardKind::Twenty, "CB20", "20 dezenas", "Label55", "(As 4 primeiras linhas)", "Panel365"},
    KindChoice{CardKind::TwentyFive, "CB25", "25 dezenas", "Label56", "(As 5  linhas)", "Panel2"},
    KindChoice{CardKind::Five, "CB5", "5 dezenas", "Label57", "Diagonal", "Panel28"},
};

const QColor kSilver(192, 192, 192);
const QColor kCream(255, 251, 240);
const QColor kMaroon(128, 0, 0);

// A cell is 25 by 20 pixels, so a grid is 125 by 100 and fits inside a kind's 150-pixel column.
constexpr int kCellWidth = 25;
constexpr int kCellHeight = 20;
constexpr int kColumnWidth = 150;

// A small card of 5 x 5 cells: the counted cells maroon, the others silver.
QFrame *patternGrid(QWidget *parent, const char *name, CardKind kind, const QPoint &at)
{
    auto *grid =
        PlacedWidgets::placed(new QFrame(parent), name, {at, QSize(5 * kCellWidth, 5 * kCellHeight)});
    const CountedCells counted = countedCells(kind);
    for (int position = 1; position <= 25; ++position) {
        auto *cell = new QFrame(grid);
        // Uses the same column-first order as countedCells(): position 7 sits at x 25, y 20.
        cell->setGeometry((position - 1) / 5 * kCellWidth, (position - 1) % 5 * kCellHeight, kCellWidth,
                          kCellHeight);
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, counted[size_t(position - 1)] ? kMaroon : kSilver);
        cell->setPalette(palette);
    }
    return grid;
}

} // namespace

using namespace PlacedWidgets;

DrawTypePanel::DrawTypePanel(DrawSession &session, QWidget *parent) : QFrame(parent), m_session(session)
{
    asPanel(this, "PanelTSor", kSilver);
    setBold(label(this, "Label47", QStringLiteral("Tipo do Sorteio"), {16, 8, 300, 26}), 4);

    // Width 4 × 150 + 12 = 612, enough for the four columns that start at x 10.
    QFrame *pieces = panel(this, "PanelQPedras", {12, 40, 4 * kColumnWidth + 12, 190}, kCream);
    pieces->show();
    for (size_t i = 0; i < kKinds.size(); ++i) {
        const KindChoice &choice = kKinds[i];
        // Column i starts at 10 + 150 × i: 10, 160, 310 and 460.
        const int left = 10 + int(i) * kColumnWidth;
        auto *box = placed(new QCheckBox(QString::fromUtf8(choice.caption), pieces), choice.box,
                           {left, 8, kColumnWidth - 10, 22});
        // TwentyFive starts checked; this happens before the toggled connection, so it does not
        // reach kindChecked().
        box->setChecked(choice.kind == CardKind::TwentyFive);
        // The state, not the click: a screen reader's toggle must uncheck the others as well.
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
            if (checked)
                kindChecked(box);
        });
        m_kindBoxes[i] = box;
        label(pieces, choice.patternLabel, QString::fromUtf8(choice.patternCaption),
              {left, 32, kColumnWidth - 10, 20});
        patternGrid(pieces, choice.grid, choice.kind, {left, 58});
    }

    m_panelKit = panel(this, "PanelKit", {4 * kColumnWidth + 40, 40, 210, 130});
    m_panelKit->show();
    label(m_panelKit, "Label14", QStringLiteral("Kit de cartelas na folha A4"), {8, 6, 196, 22});
    m_kit25 = radioButton(m_panelKit, "RBKit25", QStringLiteral("25 cartelas por folha"), {12, 34, 190, 24});
    m_kit12 = radioButton(m_panelKit, "RBKit12", QStringLiteral("12 cartelas por folha"), {12, 62, 190, 24});
    // No kit starts checked. All three buttons share m_panelKit as their parent, which makes Qt
    // keep them exclusive.
    radioButton(m_panelKit, "RBSemKit", QStringLiteral("Sem Kit"), {12, 90, 190, 24})->setChecked(true);

    m_downloadSounds =
        button(this, "ButtonBaixaSons", QStringLiteral("Baixar da internet os sons das pedras        "),
               {12, 246, 330, 30});
    m_downloadPictures =
        button(this, "ButtonBaixaImagens", QStringLiteral("Baixar da internet as imagens das pedras"),
               {12, 284, 330, 30});
    // The panel only forwards these clicks; whoever listens does the download.
    connect(m_downloadSounds, &QPushButton::clicked, this, &DrawTypePanel::soundDownloadRequested);
    connect(m_downloadPictures, &QPushButton::clicked, this, &DrawTypePanel::pictureDownloadRequested);
    connect(button(this, "ButtonOKTSor", QStringLiteral("OK"), {700, 284, 120, 40}), &QPushButton::clicked,
            this, &DrawTypePanel::ButtonOKTSorClick);
}

void DrawTypePanel::enter(bool soundsMissing, bool picturesMissing)
{
    m_downloadSounds->setVisible(soundsMissing);
    m_downloadPictures->setVisible(picturesMissing);
    m_panelKit->show();
    show();
    raise();
    // The operator's first choice here is the card kind: the one checked, else the first.
    QCheckBox *focused = m_kindBoxes[0];
    for (QCheckBox *box : m_kindBoxes) {
        if (box->isChecked())
            focused = box;
    }
    focused->setFocus();
}

// One kind at a time, but unchecking the checked box leaves none: "OK" then says a kind is needed.
void DrawTypePanel::kindChecked(QCheckBox *checked)
{
    // Each uncheck emits toggled(false), which the lambda ignores, so unchecking does not recurse.
    for (QCheckBox *box : m_kindBoxes) {
        if (box != checked)
            box->setChecked(false);
    }
}

QList<CardKind> DrawTypePanel::checkedKinds() const
{
    QList<CardKind> kinds;
    for (size_t i = 0; i < kKinds.size(); ++i) {
        if (m_kindBoxes[i]->isChecked())
            kinds << kKinds[i].kind;
    }
    return kinds;
}

void DrawTypePanel::ButtonOKTSorClick()
{
    // 25 or 12 from their radio buttons; anything else, including the Sem Kit button, gives 0.
    const int kitSize = m_kit25->isChecked() ? 25 : m_kit12->isChecked() ? 12 : 0;
    const QList<CardKind> kinds = checkedKinds();
    const QString caption = QStringLiteral("Tipo de sorteio não definido.");
    if (kinds.isEmpty()) {
        MessageBox::information(this, caption,
                                QStringLiteral("Marque 5,15, 20 ou 25 dezenas para o sorteio"));
        return;
    }
    // Whatever left two boxes checked, the draw is never played on a kind the operator did not mean.
    if (kinds.size() > 1) {
        MessageBox::information(
            this, caption,
            QStringLiteral("Mais de um tipo está marcado. Marque somente um: 5, 15, 20 ou "
                           "25 dezenas."));
        return;
    }
    // A refused confirmation, such as one made while a draw runs, leaves the panel open without a
    // message.
    if (!m_session.confirmType(kinds.first(), kitSize).accepted())
        return;
    // Hidden before confirmed is emitted, so receivers already find the panel gone.
    hide();
    emit confirmed();
}
