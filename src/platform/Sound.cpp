/*
 * Plays a sound file through one shared effect that a new play() stops and reuses. While
 * recording, play() only appends the path to the recorder, and takePlayed() hands the paths back
 * and empties the list.
 */
#include "platform/Sound.h"

#include "platform/TestRecorder.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {

TestRecorder<QString> recorder;
QSoundEffect *effect = nullptr; // made on the first sound, lives for the program's run

} // namespace

void Sound::play(const QString &filePath)
{
    if (recorder.isRecording()) {
        recorder.record(filePath);
        return;
    }
    if (!QFileInfo::exists(filePath))
        return;
    if (!effect)
        effect = new QSoundEffect();
    // Stopping first makes a new sound cut off the one still playing.
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(filePath));
    effect->play();
}

void Sound::startRecording()
{
    recorder.start();
}

QStringList Sound::takePlayed()
{
    return recorder.takeRequests();
}
