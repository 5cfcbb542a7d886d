/*
 * Relabels the standard buttons of every QDialogButtonBox in a dialog from a small table of
 * Portuguese texts.
 */
#include "platform/dialogs/PortugueseButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace {

struct ButtonText
{
    QDialogButtonBox::StandardButton button;
    const char *text;
};

const ButtonText kButtonTexts[] = {
    {QDialogButtonBox::Ok, "OK"},
    {QDialogButtonBox::Cancel, "Cancelar"},
    {QDialogButtonBox::Yes, "Sim"},
    {QDialogButtonBox::No, "Não"},
};

} // namespace

void usePortugueseButtons(QWidget &dialog)
{
    const auto boxes = dialog.findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        for (const ButtonText &entry : kButtonTexts) {
            // A box that lacks a listed button returns null, which is skipped; buttons not in the
            // table keep Qt's label.
            if (QPushButton *button = box->button(entry.button))
                button->setText(QString::fromUtf8(entry.text));
        }
    }
}
