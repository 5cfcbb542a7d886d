#pragma once

#include <QList>
#include <QString>

class QWidget;

// The one way the program asks for a file name. Tests switch it to recording mode, in which
// nothing is shown: each request is recorded and answered with the next queued name (an empty
// name, or none queued, is a cancelled dialog).
class FileDialog
{
public:
    enum class Purpose
    {
        Open,
        Save
    };

    struct Request
    {
        Purpose purpose;
        QString caption;
        QString folder;
        QString filter;
    };

    // The chosen file's path, or an empty text when the operator cancelled.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter);

    // --- for tests ---
    static void startRecording();
    static void setNextFileName(const QString &path);
    static QList<Request> takeRequests();
};
