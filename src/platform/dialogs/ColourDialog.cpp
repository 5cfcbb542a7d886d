/*
 * Routes each colour request to the test recorder while it records, otherwise to Qt's colour
 * dialog with a Portuguese title and buttons. The test functions only forward to this file's one
 * recorder.
 */
#include "platform/dialogs/ColourDialog.h"

#include "platform/TestRecorder.h"
#include "platform/dialogs/PortugueseButtons.h"

#include <QColorDialog>

namespace {

TestRecorder<ColourDialog::Request, QColor> recorder;

} // namespace

std::optional<QColor> ColourDialog::choose(QWidget *parent, const QColor &initial)
{
    if (recorder.isRecording())
        return recorder.ask({initial});
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(QStringLiteral("Escolha a cor"));
    usePortugueseButtons(dialog);
    // Any result other than Accepted, closing the window included, counts as a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

void ColourDialog::startRecording()
{
    recorder.start();
}

void ColourDialog::setNextColour(const QColor &colour)
{
    recorder.queueAnswer(colour);
}

QList<ColourDialog::Request> ColourDialog::takeRequests()
{
    return recorder.takeRequests();
}
