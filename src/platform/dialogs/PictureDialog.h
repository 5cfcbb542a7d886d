#pragma once

#include <QList>
#include <QString>

class QWidget;

// The one way the program asks for a picture file (bmp, jpg, png, gif or ico), opening in a given
// folder. Tests switch it to recording mode, in which nothing is shown: each request is recorded
// and answered with the next queued path (an empty path, or none queued, is a cancelled dialog).
class PictureDialog
{
public:
    struct Request
    {
        QString folder;
    };

    // The chosen picture's path, or an empty text when the operator cancelled.
    static QString choose(QWidget *parent, const QString &folder);

    // --- for tests ---
    static void startRecording();
    static void setNextPicture(const QString &path);
    static QList<Request> takeRequests();
};
