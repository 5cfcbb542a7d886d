#pragma once

#include <QList>
#include <QString>

class QWidget;

// The one way the program asks for a picture file, opening in a given folder and offering every
// picture kind (bmp, jpg, png, gif or ico) unless the caller names its own filter. Tests switch it
// to recording mode, in which nothing is shown: each request is recorded and answered with the next
// queued path (an empty path, or none queued, is a cancelled dialog).
class PictureDialog
{
public:
    struct Request
    {
        QString folder;
        QString filter; // empty: every picture kind
    };

    // The chosen picture's path, or an empty text when the operator cancelled.
    // A filter is in the file dialog's form: "Arquivos JPEG (*.jpg);;Arquivos PNG (*.png)".
    static QString choose(QWidget *parent, const QString &folder, const QString &filter = QString());

    // --- for tests ---
    static void startRecording();
    static void setNextPicture(const QString &path);
    static QList<Request> takeRequests();
};
