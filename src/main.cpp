// Quinara Pro: the program. Wires the working folder, the running-copy check, the event session
// and the main window.
#include "manual/ProgramIdentity.h"
#include "manual/ProgramManual.h"
#include "platform/WorkingFolder.h"
#include "platform/widgets/OperatorConventions.h"
#include "shell/DesktopShortcut.h"
#include "shell/EventSession.h"
#include "shell/KilledRunLeftovers.h"
#include "shell/MainWindow.h"
#include "shell/RunningCopyLock.h"
#include "shell/RunningCopyPrompt.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

// --help and --version answer on the terminal and end, before any window, lock or working folder.
bool answeredAboutItself(int argc, char **argv)
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0)
        std::printf("quinara %s\n", kProgramVersion);
    else if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(helpText(programManual()).toUtf8().constData(), stdout);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (answeredAboutItself(argc, argv))
        return 0;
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
    // The installed desktop entry, whose icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kProgramAppId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quinara.svg")));
    if (!applyOperatorConventions(app))
        qWarning("As traduções do Qt para o português não estão instaladas (pacote qt6-translations-l10n).");
    if (!settleRunningCopyLock(lock, locked))
        return 1;
    // Only now can no other copy be using what a killed run left behind.
    removeKilledRunLeftovers(folder);

    EventSession session(folder);
    MainWindow mainForm(session, DesktopPlaces::ofThisUser());
    if (!mainForm.startupSucceeded())
        return 1;
    mainForm.createSecondaryWindows();
    mainForm.show();
    mainForm.offerInterruptedDraw();
    return app.exec();
}
