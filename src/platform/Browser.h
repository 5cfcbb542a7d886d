#pragma once

#include <QList>
#include <QUrl>

// The one way the program opens an address in the desktop's web browser. Tests switch it to
// recording mode, in which nothing is opened and every address asked for is kept.
class Browser
{
public:
    // False when the desktop has no browser to hand the address to.
    static bool open(const QUrl &address);

    // --- for tests ---
    static void startRecording();
    static QList<QUrl> takeOpened();
};
