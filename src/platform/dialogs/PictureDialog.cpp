/*
 * Asks for a picture either through the test recorder, which records the folder and filter exactly
 * as given, or through the shared Qt file dialog in open mode with a Portuguese caption. The test
 * functions only forward to this file's recorder.
 */
#include "platform/dialogs/PictureDialog.h"

#include "platform/TestRecorder.h"
#include "platform/dialogs/QtFileDialog.h"

namespace {

TestRecorder<PictureDialog::Request, QString> recorder;

// All the picture kinds first, so the dialog opens showing every picture in the folder.
const char *const kPictureFilter = "Figuras (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;"
                                   "Bitmap (*.bmp);;"
                                   "JPEG (*.jpg *.jpeg);;"
                                   "PNG (*.png);;"
                                   "GIF (*.gif);;"
                                   "Ícones (*.ico)";

} // namespace

QString PictureDialog::choose(QWidget *parent, const QString &folder, const QString &filter)
{
    if (recorder.isRecording())
        return recorder.ask({folder, filter}).value_or(QString());
    // The default filter is substituted only here, so a recorded request keeps its empty filter,
    // which means every picture kind.
    return runQtFileDialog(parent, FileDialog::Purpose::Open, QStringLiteral("Escolha a figura"), folder,
                           filter.isEmpty() ? QString::fromUtf8(kPictureFilter) : filter);
}

void PictureDialog::startRecording()
{
    recorder.start();
}

void PictureDialog::setNextPicture(const QString &path)
{
    recorder.queueAnswer(path);
}

QList<PictureDialog::Request> PictureDialog::takeRequests()
{
    return recorder.takeRequests();
}
