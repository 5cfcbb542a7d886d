#pragma once

#include <QColor>
#include <QList>

#include <optional>

class QWidget;

// The one way the program asks for a colour. Tests switch it to recording mode, in which nothing
// is shown: each request is recorded and answered with the next queued colour (none queued is a
// cancelled dialog).
class ColourDialog
{
public:
    struct Request
    {
        QColor initial;
    };

    // The chosen colour, or none when the operator cancelled.
    static std::optional<QColor> choose(QWidget *parent, const QColor &initial);

    // --- for tests ---
    static void startRecording();
    static void setNextColour(const QColor &colour);
    static QList<Request> takeRequests();
};
