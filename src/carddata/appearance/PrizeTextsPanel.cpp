/*
 * Builds the prize-text panel: a bold heading over twelve rows, each a caption and a box bound
 * through boundBox to field premioN. Loading and storing the boxes are left to SettingsBoxesPanel.
 */
#include "carddata/appearance/PrizeTextsPanel.h"

#include "platform/widgets/PlacedWidgets.h"

#include <QLabel>
#include <QLineEdit>

using namespace PlacedWidgets;

namespace {

constexpr int kPrizes = 12;
// Matches the 30-character premioN fields of the appearance table, so a box never takes more than
// its field holds.
constexpr int kPrizeTextLength = 30;
constexpr int kRowHeight = 26;

} // namespace

PrizeTextsPanel::PrizeTextsPanel(AppearanceSettings &settings, QWidget *parent)
    : SettingsBoxesPanel(settings, "PanelPremios", parent)
{
    resize(272, 349);
    setBold(
        label(this, "LabelPremios", QStringLiteral("Descrição dos prêmios dos quadros:"), {8, 6, 256, 18}));
    for (int prize = 1; prize <= kPrizes; ++prize) {
        // Rows step 26 pixels from 30: prize 1 at 30, prize 12 at 30 + 11 × 26 = 316, its 22-pixel
        // box ending at 338, inside the 349-pixel panel.
        const int top = 30 + (prize - 1) * kRowHeight;
        const QByteArray caption = QByteArray::number(prize) + "º prêmio";
        const QByteArray labelName = "LabelPremio" + QByteArray::number(prize);
        const QByteArray boxName = "EditPremio" + QByteArray::number(prize);
        label(this, labelName.constData(), QString::fromUtf8(caption), {8, top + 3, 70, 18});
        boundBox(boxName.constData(), QStringLiteral("premio%1").arg(prize), kPrizeTextLength)
            ->setGeometry(80, top, 184, 22);
    }
}
