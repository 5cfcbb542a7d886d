/*
 * Places a bold heading and five one-character boxes, each bound by boundBox to its title field.
 */
#include "carddata/appearance/ColumnTitlesPanel.h"

#include "platform/widgets/PlacedWidgets.h"

#include <QLabel>
#include <QLineEdit>

using namespace PlacedWidgets;

ColumnTitlesPanel::ColumnTitlesPanel(AppearanceSettings &settings, QWidget *parent)
    : SettingsBoxesPanel(settings, "PanelPalavra", parent)
{
    resize(157, 70);
    setBold(label(this, "LabelPalavra", QStringLiteral("Título dos quadros"), {8, 6, 141, 18}));
    // Boxes are 25 wide and step by 29, leaving 4 between them: left edges 8, 37, 66, 95 and 124,
    // so the last ends at 149 in the 157-wide panel.
    int left = 8;
    for (const char *field : {"Lb", "Li", "Ln", "Lg", "Lo"}) {
        const QByteArray boxName = QByteArray("Edit") + field;
        QLineEdit *box = boundBox(boxName.constData(), QString::fromLatin1(field), 1);
        box->setGeometry(left, 32, 25, 25);
        box->setAlignment(Qt::AlignCenter);
        left += 29;
    }
}
