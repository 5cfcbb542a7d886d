/*
 * Turns the outcome of acquire() into go on or end for the start-up. Only a lock held on another
 * computer leads to a question. A Yes retries through takeOver(), and a failure there is reported
 * like any other unusable lock.
 */
#include "shell/RunningCopyPrompt.h"

#include "platform/MessageBox.h"

namespace {

const QString kCaption = QStringLiteral("Pasta de trabalho em uso");

bool operatorTakesOver(const RunningCopyLock &lock)
{
    const QString question =
        QStringLiteral("A pasta de trabalho está marcada como em uso pelo programa no computador \"%1\" "
                       "(trava %2).\n\n"
                       "Se o programa estiver aberto naquele computador, responda Não: duas cópias gravando "
                       "na mesma pasta perdem dados.\n"
                       "Se ele não está aberto lá (a pasta veio de outro computador, ou o programa foi "
                       "interrompido lá), responda Sim para usar a pasta neste computador.\n\n"
                       "Usar a pasta neste computador?")
            .arg(lock.ownerHost(), lock.path());
    return MessageBox::question(nullptr, kCaption, question) == MessageBox::Answer::Yes;
}

} // namespace

bool settleRunningCopyLock(RunningCopyLock &lock, RunningCopyLock::Outcome outcome)
{
    if (outcome == RunningCopyLock::Outcome::HeldOnAnotherHost) {
        // A No ends this copy with no further message and leaves the lock as it is.
        if (!operatorTakesOver(lock))
            return false;
        outcome = lock.takeOver();
    }
    // HeldByRunningCopy reaches here unchanged and returns false silently.
    if (outcome == RunningCopyLock::Outcome::Unusable)
        MessageBox::information(nullptr, QStringLiteral("Quinara Pro"), lock.errorString());
    return outcome == RunningCopyLock::Outcome::Acquired;
}
