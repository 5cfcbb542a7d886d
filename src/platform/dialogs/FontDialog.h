#pragma once

#include <QFont>
#include <QList>

#include <optional>

class QWidget;

// The one way the program asks for a font. Tests switch it to recording mode, in which nothing is
// shown: each request is recorded and answered with the next queued font (none queued is a
// cancelled dialog).
class FontDialog
{
public:
    struct Request
    {
        QFont initial;
    };

    // The chosen font, or none when the operator cancelled.
    static std::optional<QFont> choose(QWidget *parent, const QFont &initial);

    // --- for tests ---
    static void startRecording();
    static void setNextFont(const QFont &font);
    static QList<Request> takeRequests();
};
