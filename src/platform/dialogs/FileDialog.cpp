/*
 * Both public choosers build a Request and pass it through chooseFile. That function either
 * answers from the shared test recorder or runs Qt's file dialog. The test functions start the
 * recorder, queue names and take the recorded requests.
 */
#include "platform/dialogs/FileDialog.h"

#include "platform/TestRecorder.h"
#include "platform/dialogs/QtFileDialog.h"

namespace {

TestRecorder<FileDialog::Request, QString> recorder;

QString chooseFile(QWidget *parent, const FileDialog::Request &request)
{
    // An unanswered request becomes an empty name, the same text a cancelled dialog returns, so
    // callers treat both alike.
    if (recorder.isRecording())
        return recorder.ask(request).value_or(QString());
    return runQtFileDialog(parent, request.purpose, request.caption, request.folder, request.filter);
}

} // namespace

QString FileDialog::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter)
{
    return chooseFile(parent, {Purpose::Open, caption, folder, filter});
}

QString FileDialog::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter)
{
    return chooseFile(parent, {Purpose::Save, caption, folder, filter});
}

void FileDialog::startRecording()
{
    recorder.start();
}

void FileDialog::setNextFileName(const QString &path)
{
    recorder.queueAnswer(path);
}

QList<FileDialog::Request> FileDialog::takeRequests()
{
    return recorder.takeRequests();
}
