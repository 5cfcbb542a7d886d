/*
 * Sends each font request to the test recorder while it records, otherwise to Qt's font dialog,
 * titled and labelled in Portuguese. The test functions only forward to this file's one recorder.
 */
#include "platform/dialogs/FontDialog.h"

#include "platform/TestRecorder.h"
#include "platform/dialogs/PortugueseButtons.h"

#include <QFontDialog>

namespace {

TestRecorder<FontDialog::Request, QFont> recorder;

} // namespace

std::optional<QFont> FontDialog::choose(QWidget *parent, const QFont &initial)
{
    if (recorder.isRecording())
        return recorder.ask({initial});
    QFontDialog dialog(initial, parent);
    dialog.setWindowTitle(QStringLiteral("Escolha a fonte"));
    usePortugueseButtons(dialog);
    // Only Accepted yields a font; any other result is a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

void FontDialog::startRecording()
{
    recorder.start();
}

void FontDialog::setNextFont(const QFont &font)
{
    recorder.queueAnswer(font);
}

QList<FontDialog::Request> FontDialog::takeRequests()
{
    return recorder.takeRequests();
}
