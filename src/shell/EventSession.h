#pragma once

#include "audit/EventLog.h"
#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "carddata/CardPassword.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/ColumnTitles.h"
#include "draw/DrawFiles.h"
#include "draw/DrawSession.h"
#include "draw/DrawState.h"
#include "draw/ScoringPass.h"
#include "platform/InstallationSettings.h"
#include "platform/LocalTable.h"
#include "platform/Notice.h"
#include "platform/WorkingFolder.h"
#include "shell/DesktopShortcut.h"
#include "validation/ValidationRegister.h"

#include <QList>

#include <optional>
#include <span>

// What a start-up leaves for whoever shows it: the main window or the command-line tool.
struct StartupReport
{
    // The card bank's source shows as the colour behind the main window's pictures.
    enum class Background
    {
        Plain,
        FullBank, // the database was read
        BankCopy  // the database failed; its table copy was read instead
    };

    Background background = Background::Plain;
    // Shown to the operator; the start-up went on.
    QList<Notice> notices;
    // Shown to the operator; the start-up stopped there and the program must end.
    std::optional<Notice> refusal;

    bool succeeded() const { return !refusal; }
};

// The event being run on this machine, without any window: the working folder and its
// installation settings, the card bank, the card password and issuer number, the register of
// sold cards, the operator's appearance settings, the working tables and the draw with its files
// and scoring, acted on through the draw session. The main window shows it and acts on it; the
// command-line tool runs on the same object, so both read the same folder, settings and bank by
// the same rules.
class EventSession
{
public:
    // The caption of what is said about a table file that could not be read or written.
    static inline const QString kTableCaption = QStringLiteral("Arquivo de dados");

    explicit EventSession(const WorkingFolder &folder);
    ~EventSession();
    EventSession(const EventSession &) = delete;
    EventSession &operator=(const EventSession &) = delete;

    // The program's start-up, in its fixed order: the card password cleared, the desktop shortcut,
    // the appearance settings, the scoring table emptied, the register opened, the card bank
    // filled, the lucky-spin table emptied. It stops at the first step that cannot complete.
    StartupReport startProgram(const DesktopPlaces &desktop);
    // The card bank step alone, by the same rules: every face, or only the faces of the given
    // cards (a command that shows a few cards needs no more).
    StartupReport loadCardBank();
    StartupReport loadCardBank(std::span<const int> cards);
    // Closes, and so writes, the tables that stay open for the whole run. Returns what could not be
    // written, for the operator to see before the program ends.
    QList<Notice> closeTables();

    // The event's log, checked and opened, and this program's start written in it: the program does
    // it at start-up, the command-line tool before a command changes the register. What the
    // operator must know about the log comes back (a damaged log, a folder that cannot be written).
    QList<Notice> openEventLog();
    EventLog &eventLog() { return m_log; }

    const WorkingFolder &folder() const { return m_folder; }
    const InstallationSettings &settings() const { return m_settings; }
    int issuerNumber() const { return m_settings.issuerNumber; }

    const CardBank &cardBank() const { return m_bank; }
    CardBankLoad::Source cardBankSource() const { return m_bankSource; }
    CardPassword &cardPassword() { return m_password; }
    const CardPassword &cardPassword() const { return m_password; }
    const CardAuthenticator &authenticator() const { return m_authenticator; }

    ValidationRegister &validationRegister() { return m_register; }
    const ValidationRegister &validationRegister() const { return m_register; }
    AppearanceSettings &appearance() { return m_appearance; }
    const AppearanceSettings &appearance() const { return m_appearance; }
    ColumnTitles &columnTitles() { return m_columnTitles; }
    LocalTable &scoringTable() { return m_scoring; }
    LocalTable &luckySpinTable() { return m_luckySpin; }
    LocalTable &winnersTable() { return m_winners; }
    BackgroundTableWriter &workingTables() { return m_workingTables; }

    // The draw is acted on only through its session; its state and scoring are there to be read.
    DrawSession &drawSession() { return m_drawSession; }
    const DrawState &draw() const { return m_draw; }
    const ScoringPass &scoringPass() const { return m_scoringPass; }
    DrawFiles &drawFiles() { return m_drawFiles; }

private:
    std::optional<Notice> prepareTables();
    QList<Notice> settingsNotices() const;
    StartupReport reportBankLoad(const CardBankLoad &load);

    WorkingFolder m_folder;
    InstallationSettings m_settings;
    CardBank m_bank;
    CardBankLoad::Source m_bankSource = CardBankLoad::Source::BuiltIn;
    CardPassword m_password;
    CardAuthenticator m_authenticator;

    AppearanceSettings m_appearance; // premios.cds
    ColumnTitles m_columnTitles;
    EventLog m_log;                        // Auditoria.cds, written by the register and the draw
    ValidationRegister m_register;         // Validadas.cds
    LocalTable m_scoring;                  // sorteadas.cds
    LocalTable m_luckySpin;                // RodaSorte.cds
    LocalTable m_winners;                  // ganhadoras.cds
    BackgroundTableWriter m_workingTables; // sorteadas.cds and Menos.cds, written during the draw

    // The files join the draw before the scoring does: a resumed draw's winners table is open
    // again before the scoring reloads its wins.
    DrawState m_draw;
    DrawFiles m_drawFiles;
    ScoringPass m_scoringPass;
    DrawSession m_drawSession;
};
