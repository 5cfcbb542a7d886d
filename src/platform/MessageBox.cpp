#include "platform/MessageBox.h"

#include <QMessageBox>

namespace {

struct Recorder
{
    bool recording = false;
    QList<MessageBox::Answer> answers;
    QList<MessageBox::Shown> shown;
    int unanswered = 0;
};

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

}  // namespace

void MessageBox::information(QWidget *parent, const QString &caption, const QString &text)
{
    if (recorder().recording) {
        recorder().shown.append({caption, text, Icon::Information});
        return;
    }
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

MessageBox::Answer MessageBox::question(QWidget *parent, const QString &caption, const QString &text)
{
    if (recorder().recording) {
        recorder().shown.append({caption, text, Icon::Question});
        if (recorder().answers.isEmpty()) {
            ++recorder().unanswered;
            return Answer::No;
        }
        return recorder().answers.takeFirst();
    }
    const auto button = QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBox::startRecording()
{
    recorder() = Recorder();
    recorder().recording = true;
}

void MessageBox::setNextAnswer(Answer answer)
{
    recorder().answers.append(answer);
}

QList<MessageBox::Shown> MessageBox::takeShown()
{
    return std::exchange(recorder().shown, {});
}

int MessageBox::unansweredQuestions()
{
    return recorder().unanswered;
}
