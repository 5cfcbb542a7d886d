/*
 * Shows the lucky spin. A button picks a card through LuckySpin, then a step timer rolls random
 * digits in six boxes and settles each box on the card's digit. Only when the last box settles is
 * the card recorded and the grid refreshed. While the timer runs, the panel is disabled and every
 * handler returns at once, so no command can change the list in the middle of a roll. The grid,
 * the print preview and the clear button all work on the same LocalTable that LuckySpin writes.
 */
#include "spin/LuckySpinPanel.h"

#include "platform/Clock.h"
#include "platform/LocalTable.h"
#include "platform/LocalTableModel.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/StepTimer.h"
#include "platform/WorkingFolder.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/PlacedWidgets.h"
#include "spin/SpinReport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace PlacedWidgets;

namespace {

const QColor kOlive(128, 128, 0);
constexpr int kBoxTop = 170;
// Left edges of the eight boxes, indexed like m_boxes: six digits, the hyphen and the check digit.
constexpr std::array<int, 8> kBoxLefts = {394, 438, 483, 527, 573, 618, 660, 707};
// Each box shows six random digits, and its seventh step is replaced at once by the real digit.
// The six boxes take 42 steps of 80 ms, about 3.4 seconds.
constexpr int kRollsPerBox = 7;
constexpr int kRollStep = 80; // ms

// The strip behind the digits: a dark band that makes the white figures stand out on a projector.
QPixmap spinStrip(const QSize &size)
{
    QPixmap strip(size);
    QPainter painter(&strip);
    // A vertical gradient, dark at the top and bottom and lighter in the middle.
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, QColor(20, 40, 90));
    shade.setColorAt(0.5, QColor(40, 80, 160));
    shade.setColorAt(1, QColor(20, 40, 90));
    painter.fillRect(strip.rect(), shade);
    return strip;
}

} // namespace

LuckySpinPanel::LuckySpinPanel(const ValidationRegister &cards, LocalTable &list, const WorkingFolder &folder,
                               QWidget *parent)
    : QFrame(parent), m_spin(cards, list), m_list(list), m_folder(folder), m_rollTimer(new StepTimer(this))
{
    connect(m_rollTimer, &StepTimer::timeout, this, &LuckySpinPanel::rollStep);
    asPanel(this, "PanelGirar");
    setBold(label(this, "Label29", QStringLiteral("Giro da sorte"), {16, 10, 300, 30}), 8);
    auto *about = placed(new QPlainTextEdit(this), "Memo5", {16, 46, 836, 70});
    about->setReadOnly(true);
    about->setPlainText(QStringLiteral(
        "Este procedimento sorteia cartelas aleatoriamente, para distribuição de prêmios menores, "
        "como bolas, \npanelas ou outros quisquer.\nAs cartelas são sorteadas entre aquelas "
        "validadas e são identificadas pelo próprio número da cartela."));

    m_ordinal = button(this, "ButtonNo", {}, {220, 160, 150, 80});
    m_ordinal->setFocusPolicy(Qt::NoFocus); // a display only: clicking it does nothing
    setBold(m_ordinal, 18);
    buildDisplay();

    QPushButton *spin = button(this, "ButtonGS", QStringLiteral("Sorteia"), {16, 160, 190, 80});
    setBold(spin, 8);
    connect(spin, &QPushButton::clicked, this, &LuckySpinPanel::ButtonGSClick);
    m_grid = grid(this, "DBGrid2", {16, 256, 600, 340});
    QFont large = m_grid->font();
    large.setPixelSize(20);
    m_grid->setFont(large);
    m_grid->verticalHeader()->setDefaultSectionSize(30);
    // Maps table fields to column headings; the Lan field is headed "Ordem".
    m_model = new LocalTableModel(list,
                                  {{QStringLiteral("PremioRod"), QStringLiteral("No.")},
                                   {QStringLiteral("Numero"), QStringLiteral("Cartela")},
                                   {QStringLiteral("Lote"), QStringLiteral("Lote")},
                                   {QStringLiteral("Lan"), QStringLiteral("Ordem")}},
                                  this);
    m_grid->setModel(m_model);
    connect(m_grid, &QTableView::clicked, this, &LuckySpinPanel::DBGrid2CellClick);

    connect(button(this, "ButtonImpGS", QStringLiteral("Imprime"), {640, 420, 210, 40}),
            &QPushButton::clicked, this, &LuckySpinPanel::ButtonImpGSClick);
    connect(button(this, "ButtonLimpaGS", QStringLiteral("Limpa"), {640, 470, 210, 40}),
            &QPushButton::clicked, this, &LuckySpinPanel::ButtonLimpaGSClick);
    connect(button(this, "ButtonSaiGirar", QStringLiteral("Sai"), {640, 556, 210, 40}), &QPushButton::clicked,
            this, &LuckySpinPanel::ButtonSaiGirarClick);
}

// Eight boxes over the strip in the olive frame: six digits, the hyphen, the check digit.
void LuckySpinPanel::buildDisplay()
{
    auto *frame = placed(new QFrame(this), "Shape8", {386, 160, 372, 80});
    frame->setStyleSheet(QStringLiteral("#Shape8 { border: 4px solid %1; }").arg(kOlive.name()));
    QLabel *strip = label(this, "ImagemGiro", {}, {390, 164, 364, 72});
    strip->setPixmap(spinStrip(strip->size()));
    QFont figure(QStringLiteral("Arial"));
    figure.setBold(true);
    figure.setPixelSize(56);
    for (size_t box = 0; box < m_boxes.size(); ++box) {
        QLabel *digit = label(this, qPrintable(QStringLiteral("LabelS%1").arg(box + 1)), {},
                              {kBoxLefts[box], kBoxTop, 43, 59});
        digit->setAlignment(Qt::AlignCenter);
        digit->setFont(figure);
        digit->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        m_boxes[box] = digit;
    }
}

void LuckySpinPanel::MenuPremiosClick()
{
    // Refreshed on each opening, because the table may have changed while the panel was hidden.
    m_model->refresh();
    show();
    raise();
    // Asks for the main menu to be hidden while the panel shows; ButtonSaiGirarClick asks for it
    // back.
    emit mainMenuVisible(false);
}

bool LuckySpinPanel::isRolling() const
{
    return m_rollTimer->isActive();
}

void LuckySpinPanel::ButtonSaiGirarClick()
{
    if (isRolling())
        return;
    emit mainMenuVisible(true);
    hide();
}

void LuckySpinPanel::ButtonGSClick()
{
    if (isRolling())
        return;
    SpinCard card;
    switch (m_spin.choose(&card)) {
    case LuckySpin::Outcome::NoCards:
        MessageBox::information(this, QStringLiteral("Valide cartelas"),
                                QStringLiteral("Não há cartelas validadas para sortear."));
        return;
    case LuckySpin::Outcome::AllDrawn:
        // A full list ends the click silently: nothing is rolled or shown.
        return;
    case LuckySpin::Outcome::Drawn:
        break;
    }
    RollDigits(card);
}

// Right to left, each box rolls random digits to the sound before it settles on the card's own;
// one step of the timer per roll, the panel taking no command until the card is listed.
void LuckySpinPanel::RollDigits(const SpinCard &card)
{
    // Disabling the panel blocks its buttons and grid until endSpin() enables it again.
    setEnabled(false);
    clearDisplay();
    m_rollingCard = card;
    // Box 5 is the rightmost digit, and the roll counts down to box 0. The hyphen and check-digit
    // boxes are only cleared here; showCard() fills them at the end.
    m_rollingBox = 5;
    m_rollsShown = 0;
    Sound::play(m_folder.resolve(QStringLiteral("cem.wav")));
    m_rollTimer->start(kRollStep);
}

void LuckySpinPanel::rollStep()
{
    QLabel *box = m_boxes[size_t(m_rollingBox)];
    box->setText(QString::number(Random::between(0, 9)));
    // Calls 1 to 6 leave a random digit on show. The seventh call goes on to the line below, which
    // overwrites the random digit with the card's own.
    if (++m_rollsShown < kRollsPerBox) {
        m_rollTimer->start(kRollStep);
        return;
    }
    box->setText(m_rollingCard.digits[size_t(m_rollingBox)]);
    // Once box 0 settles, the index goes to -1 and the spin ends; otherwise the next box to the
    // left starts, with its own sound.
    if (--m_rollingBox < 0) {
        endSpin();
        return;
    }
    m_rollsShown = 0;
    Sound::play(m_folder.resolve(QStringLiteral("cem.wav")));
    m_rollTimer->start(kRollStep);
}

void LuckySpinPanel::finishSpin()
{
    // Cuts a roll short: the whole card appears and is recorded, just as when the roll ends by
    // itself. It does nothing when no roll is running.
    if (!isRolling())
        return;
    m_rollTimer->stop();
    endSpin();
}

void LuckySpinPanel::endSpin()
{
    showCard(m_rollingCard);
    // The panel is enabled again before the card is recorded, so it stays usable when the write
    // fails; the card then stays on show but is not listed.
    setEnabled(true);
    if (!m_spin.record(m_rollingCard))
        MessageBox::information(this, QStringLiteral("Giro da sorte"), m_list.errorString());
    m_model->refresh();
    // Shown with a degree sign: prize 3 reads "3°".
    m_ordinal->setText(QString::number(m_rollingCard.ordinal) + QChar(0x00B0));
}

void LuckySpinPanel::DBGrid2CellClick()
{
    const QModelIndex current = m_grid->currentIndex();
    // Ignored during a roll, so a listed card cannot overwrite the digits being rolled.
    if (isRolling() || !current.isValid())
        return;
    // The grid's row is used as the card's place in the list.
    const SpinCard card = m_spin.at(current.row());
    showCard(card);
    m_ordinal->setText(QString::number(card.ordinal) + QChar(0x00B0));
}

void LuckySpinPanel::ButtonLimpaGSClick()
{
    if (isRolling())
        return;
    if (MessageBox::question(
            this, QStringLiteral("Giro da sorte"),
            QStringLiteral("Limpa mesmo o arquivo de cartelas sorteadas no giro da sorte?")) !=
        MessageBox::Answer::Yes)
        return;
    // When the clear fails, the message is shown, and the grid and the display are still refreshed
    // and cleared.
    if (!m_spin.clear())
        MessageBox::information(this, QStringLiteral("Giro da sorte"), m_list.errorString());
    m_model->refresh();
    clearDisplay();
}

void LuckySpinPanel::ButtonImpGSClick()
{
    if (isRolling())
        return;
    ReportForm form = makeReportForm(spinListFormDescription());
    // The report gets today's date and the list's rows, and it is shown as a preview over this
    // window.
    fillSpinList(form, Clock::now().date());
    LocalTableRows rows(m_list);
    ReportDocument document(form, rows);
    ReportPreview::show(document, window());
}

void LuckySpinPanel::showCard(const SpinCard &card)
{
    for (size_t box = 0; box < 6; ++box)
        m_boxes[box]->setText(card.digits[box]);
    // Boxes 6 and 7 take the hyphen and the check digit; these boxes never roll.
    m_boxes[6]->setText(QStringLiteral("-"));
    m_boxes[7]->setText(card.checkDigit);
}

void LuckySpinPanel::clearDisplay()
{
    for (QLabel *box : m_boxes)
        box->clear();
    // Also empties the prize-number button.
    m_ordinal->setText({});
}
