#include "platform/Sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {

struct SoundState
{
    bool recording = false;
    QStringList played;
    QSoundEffect *effect = nullptr;
};

SoundState &state()
{
    static SoundState instance;
    return instance;
}

}  // namespace

void Sound::play(const QString &filePath)
{
    if (state().recording) {
        state().played << filePath;
        return;
    }
    if (!QFileInfo::exists(filePath))
        return;
    if (!state().effect)
        state().effect = new QSoundEffect();  // lives for the program's run
    state().effect->stop();
    state().effect->setSource(QUrl::fromLocalFile(filePath));
    state().effect->play();
}

void Sound::startRecording()
{
    state().recording = true;
    state().played.clear();
}

QStringList Sound::takePlayed()
{
    return std::exchange(state().played, {});
}
