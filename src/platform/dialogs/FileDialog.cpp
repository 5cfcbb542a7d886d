#include "platform/dialogs/FileDialog.h"

#include <QFileDialog>

namespace {

struct Recorder
{
    bool recording = false;
    QList<QString> names;
    QList<FileDialog::Request> requests;
};

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

QString recorded(const FileDialog::Request &request)
{
    recorder().requests.append(request);
    return recorder().names.isEmpty() ? QString() : recorder().names.takeFirst();
}

}  // namespace

QString FileDialog::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter)
{
    if (recorder().recording)
        return recorded({Purpose::Open, caption, folder, filter});
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString FileDialog::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter)
{
    if (recorder().recording)
        return recorded({Purpose::Save, caption, folder, filter});
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

void FileDialog::startRecording()
{
    recorder() = Recorder();
    recorder().recording = true;
}

void FileDialog::setNextFileName(const QString &path)
{
    recorder().names.append(path);
}

QList<FileDialog::Request> FileDialog::takeRequests()
{
    return std::exchange(recorder().requests, {});
}
