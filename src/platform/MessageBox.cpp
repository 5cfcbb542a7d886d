/*
 * Shows notices and yes-or-no questions through QMessageBox, or, once a test has started the
 * shared recorder, records each one instead and answers questions from a queue.
 */
#include "platform/MessageBox.h"

#include "platform/TestRecorder.h"
#include "platform/dialogs/PortugueseButtons.h"

#include <QMessageBox>

namespace {

TestRecorder<MessageBox::Shown, MessageBox::Answer> recorder;

} // namespace

void MessageBox::information(QWidget *parent, const QString &caption, const QString &text)
{
    if (recorder.isRecording()) {
        recorder.record({caption, text, Icon::Information});
        return;
    }
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

MessageBox::Answer MessageBox::question(QWidget *parent, const QString &caption, const QString &text)
{
    // A question with no queued answer gets No, the same as the shown box's default, and is
    // counted by unansweredQuestions.
    if (recorder.isRecording())
        return recorder.ask({caption, text, Icon::Question}).value_or(Answer::No);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default, so pressing Enter declines.
    box.setDefaultButton(QMessageBox::No);
    usePortugueseButtons(box);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBox::startRecording()
{
    recorder.start();
}

void MessageBox::setNextAnswer(Answer answer)
{
    recorder.queueAnswer(answer);
}

QList<MessageBox::Shown> MessageBox::takeShown()
{
    return recorder.takeRequests();
}

int MessageBox::unansweredQuestions()
{
    return recorder.unanswered();
}
