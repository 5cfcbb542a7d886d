#pragma once

#include <QStringList>

// Plays a WAV file without waiting for it; a new sound replaces one still playing. A missing file
// plays nothing (there is no default sound). Tests switch it to recording mode.
class Sound
{
public:
    static void play(const QString &filePath);

    // --- for tests ---
    static void startRecording();
    static QStringList takePlayed();
};
