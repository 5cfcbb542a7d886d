// Quinara Pro: the program. Wires the working folder, the running-copy check, the event session
// and the main window.
#include "platform/MessageBox.h"
#include "platform/WorkingFolder.h"
#include "platform/widgets/OperatorConventions.h"
#include "shell/EventSession.h"
#include "shell/MainForm.h"
#include "shell/RunningCopyLock.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    WorkingFolder folder;
    if (!folder.ensureExists())
        return 1;
    // A copy already running on this working folder: end at once, without a window or a message.
    RunningCopyLock lock(folder);
    const RunningCopyLock::Outcome locked = lock.acquire();
    if (locked == RunningCopyLock::Outcome::HeldByRunningCopy)
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quinara Pro"));
    if (!applyOperatorConventions(app))
        qWarning("As traduções do Qt para o português não estão instaladas (pacote qt6-translations-l10n).");
    if (locked == RunningCopyLock::Outcome::Unusable) {
        MessageBox::information(nullptr, QStringLiteral("Quinara Pro"), lock.errorString());
        return 1;
    }

    EventSession session(folder);
    TMainForm mainForm(session, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (!mainForm.startupSucceeded())
        return 1;
    mainForm.createSecondaryWindows();
    mainForm.show();
    mainForm.offerInterruptedDraw();
    return app.exec();
}
