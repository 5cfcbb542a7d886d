/*
 * Builds every part of the event in its constructor and runs start-up through startProgram in a
 * fixed order. The order is: password cleared, shortcut copied, event log opened, tables prepared,
 * card bank loaded, lucky-spin table emptied. The first refusal returns at once and skips the
 * later steps. Notices gather with settings notices first, then the log's, then the bank's.
 * closeTables attempts every close and collects each failure instead of stopping at the first.
 */
#include "shell/EventSession.h"

#include "audit/AuditKinds.h"
#include "audit/ProgramFingerprint.h"
#include "carddata/tables/TableFiles.h"
#include "shell/DesktopShortcut.h"

namespace {

Notice missingBank()
{
    return {QStringLiteral("Faltando banco de dados das cartelas"),
            QStringLiteral("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá.")};
}

Notice damagedBank(const QString &problem)
{
    return {
        QStringLiteral("Banco de dados das cartelas danificado"),
        QStringLiteral("Nem o banco de dados das cartelas nem a sua cópia %1 puderam ser lidos por inteiro; "
                       "o programa não será iniciado com cartelas faltando. Coloque na pasta do programa um "
                       "banco1mi.db em bom estado.\n%2")
            .arg(QLatin1String(kBankCopyFile), problem)};
}

Notice unreadableComplement(const QString &problem)
{
    return {QStringLiteral("Complemento das cartelas"),
            QStringLiteral(
                "O complemento %1 não pôde ser lido; só as cartelas de 1 a 8999 estão disponíveis.\n%2")
                .arg(QLatin1String(kComplementFile), problem)};
}

// A working table emptied at start-up must open again straight away: its file is rewritten
// during the run, and a table that cannot be written would lose that work later, unseen.
std::optional<Notice> emptyWorkingTable(LocalTable &table, const TableFile &file)
{
    if (resetTable(table, file))
        return std::nullopt;
    return Notice{EventSession::kTableCaption, table.errorString()};
}

} // namespace

// Members are built in declaration order, so m_settings is loaded before m_authenticator reads its
// issuer number. m_draw, m_workingTables and m_winners also exist before m_drawFiles and
// m_scoringPass use them.
EventSession::EventSession(const WorkingFolder &folder)
    : m_folder(folder),
      m_settings(InstallationSettings::load(folder)), m_authenticator{m_bank, m_password,
                                                                      m_settings.issuerNumber},
      m_appearance(folder), m_log(folder), m_register(folder),
      m_scoring(folder, TableFiles::scoring().fileName),
      m_luckySpin(folder, TableFiles::luckySpin().fileName, LocalTable::WriteMode::EachPost),
      m_winners(folder, TableFiles::winners().fileName, LocalTable::WriteMode::EachPost),
      m_workingTables(folder), m_drawFiles(folder, m_draw, m_workingTables, m_winners),
      m_scoringPass(m_draw, m_register.index(), &m_winners, &m_workingTables),
      m_drawSession(m_draw, m_scoringPass, m_register.index(), m_bank)
{
    // The register and the draw session both write their events to the same log.
    m_register.setEventLog(&m_log);
    m_drawSession.setEventLog(&m_log);
}

EventSession::~EventSession() = default;

StartupReport EventSession::startProgram(const DesktopPlaces &desktop)
{
    m_password.clear(); // no authentication codes until the operator enters a password
    copyDesktopShortcut(m_folder, desktop);
    // The log is opened before any table, so its notices are reported even when a later step
    // refuses.
    const QList<Notice> logNotices = openEventLog();

    // A table refusal reports only the log's notices; settings notices are added only on the paths
    // past the bank load.
    if (std::optional<Notice> refusal = prepareTables()) {
        StartupReport report;
        report.notices = logNotices;
        report.refusal = std::move(refusal);
        return report;
    }
    StartupReport report = loadCardBank();
    report.notices = logNotices + report.notices;
    // A refused bank load stops before the lucky-spin table is emptied.
    if (!report.succeeded())
        return report;
    // This can set a refusal, yet the settings notices are still put in front.
    report.refusal = emptyWorkingTable(m_luckySpin, TableFiles::luckySpin());
    report.notices = settingsNotices() + report.notices;
    return report;
}

QList<Notice> EventSession::settingsNotices() const
{
    QList<Notice> notices;
    const QString caption = QStringLiteral("Configuração da instalação");
    // All settings problems become one notice, one problem per line.
    if (!m_settings.problems.isEmpty())
        notices << Notice{caption, m_settings.problems.join(QLatin1Char('\n')) +
                                       QStringLiteral("\nO arquivo foi mantido como está.")};
    if (!isValidIssuerNumber(m_settings.issuerNumber))
        notices << Notice{caption,
                          QStringLiteral("O número do emissor (Emissor/NumeroEmissor em %1) não é 1 nem tem "
                                         "cinco dígitos. Nenhum código de autenticação pode ser formado "
                                         "até que ele seja corrigido.")
                              .arg(QLatin1String(InstallationSettings::kFileName))};
    return notices;
}

QList<Notice> EventSession::openEventLog()
{
    // A second call returns no notices and writes no second start entry.
    if (m_log.isOpen())
        return {};
    QList<Notice> notices = m_log.open();
    // The start entry is written even when opening returned notices.
    m_log.append(AuditKinds::kProgramStarted, programFingerprint());
    return notices;
}

std::optional<Notice> EventSession::prepareTables()
{
    if (!m_appearance.open())
        return Notice{kTableCaption, m_appearance.errorString()};
    if (std::optional<Notice> refusal = emptyWorkingTable(m_scoring, TableFiles::scoring()))
        return refusal;
    // From here on the scoring pass writes the file from another thread: no connection here may
    // hold it.
    m_scoring.close();
    // The register of sold cards is never replaced behind the operator's back: a damaged file
    // stops the start-up, and stays as it is for whoever can repair or restore it.
    if (!m_register.open())
        return Notice{QStringLiteral("Cartelas validadas"),
                      m_register.errorString() +
                          QStringLiteral("\nO programa não será iniciado; o arquivo foi mantido.")};
    return std::nullopt;
}

StartupReport EventSession::loadCardBank()
{
    // Both overloads turn their load result into a report through reportBankLoad, so refusals and
    // background follow the same rules.
    return reportBankLoad(fillCardBank(m_bank, m_folder, m_settings.cardBankDatabase));
}

StartupReport EventSession::loadCardBank(std::span<const int> cards)
{
    return reportBankLoad(fillCardBankFaces(m_bank, m_folder, m_settings.cardBankDatabase, cards));
}

StartupReport EventSession::reportBankLoad(const CardBankLoad &load)
{
    // The source is kept whatever the outcome, for cardBankSource.
    m_bankSource = load.source;
    StartupReport report;
    switch (load.source) {
    case CardBankLoad::Source::Missing:
        report.refusal = missingBank();
        break;
    case CardBankLoad::Source::Damaged:
        report.refusal = damagedBank(load.problem);
        break;
    case CardBankLoad::Source::Database:
        report.background = StartupReport::Background::FullBank;
        break;
    case CardBankLoad::Source::DatabaseCopy:
        report.background = StartupReport::Background::BankCopy;
        break;
    // The built-in source leaves the background Plain; a problem reading the complement is only a
    // notice, not a refusal.
    case CardBankLoad::Source::BuiltIn:
        if (!load.problem.isEmpty())
            report.notices << unreadableComplement(load.problem);
        break;
    }
    return report;
}

QList<Notice> EventSession::closeTables()
{
    // Every table is closed even after an earlier failure, so all failures are reported together.
    QList<Notice> failures;
    if (!m_appearance.close())
        failures << Notice{kTableCaption, m_appearance.errorString()};
    if (!m_register.close())
        failures << Notice{kTableCaption, m_register.errorString()};
    if (!m_scoring.close())
        failures << Notice{kTableCaption, m_scoring.errorString()};
    // Each message from the background writer becomes its own notice.
    for (const QString &failure : m_workingTables.waitUntilWritten())
        failures << Notice{kTableCaption, failure};
    if (!m_winners.close())
        failures << Notice{kTableCaption, m_winners.errorString()};
    return failures;
}
