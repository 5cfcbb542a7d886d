/*
 * Gives every command one event session over a working folder that is created first, and output
 * and error streams on stdout and stderr. The card bank is loaded at most once: bank() and
 * bankWith() share m_bankTried, so whichever runs first decides what every later call returns, a
 * null included. Load notices and event-log write failures are printed to standard error as they
 * come. Commands reach the registry through cliCommands() after each CliRegistrar has added its
 * command.
 */
#include "CliCommand.h"

#include "carddata/MissingFaces.h"
#include "shell/EventSession.h"

#include <QFileInfo>

#include <cstdio>

namespace {
WorkingFolder existingFolder()
{
    WorkingFolder folder;
    folder.ensureExists();
    return folder;
}
} // namespace

CliContext::CliContext()
    : m_session(std::make_unique<EventSession>(existingFolder())), m_out(stdout), m_err(stderr)
{
    QObject::connect(&m_session->eventLog(), &EventLog::writeFailed,
                     [this](const Notice &notice) { m_err << notice.text << Qt::endl; });
}

CliContext::~CliContext() = default;

const WorkingFolder &CliContext::folder() const
{
    return m_session->folder();
}

const InstallationSettings &CliContext::settings() const
{
    return m_session->settings();
}

const CardBank *CliContext::bank()
{
    if (m_bankTried)
        return m_bank;
    return bankAfter(m_session->loadCardBank());
}

const CardBank *CliContext::bankWith(std::span<const int> cards)
{
    if (m_bankTried)
        return m_bank;
    // Once either loader has run, the given cards are ignored, and a bank read for only some cards
    // is what a later bank() call returns.
    return bankAfter(m_session->loadCardBank(cards));
}

const CardBank *CliContext::bankAfter(const StartupReport &load)
{
    m_bankTried = true;
    // Notices are printed before the refusal, so any warnings come ahead of the failure message.
    for (const Notice &notice : load.notices)
        m_err << notice.text << Qt::endl;
    if (load.refusal) {
        fail(load.refusal->text);
        return nullptr;
    }
    m_bank = &m_session->cardBank();
    return m_bank;
}

ValidationRegister *CliContext::validationRegister()
{
    ValidationRegister &reg = m_session->validationRegister();
    // open() runs on every call, and the event log is opened only after it succeeds.
    if (!reg.open()) {
        fail(reg.errorString());
        return nullptr;
    }
    // What changes the register is logged, by the command-line tool as by the program.
    for (const Notice &notice : m_session->openEventLog())
        m_err << notice.text << Qt::endl;
    return &reg;
}

int CliContext::fail(const QString &message)
{
    m_err << message << Qt::endl;
    return CliFailed;
}

void CliContext::warnOfMissingFaces(const CardBank &bank, qint64 firstCard, qint64 lastCard)
{
    if (const MissingFaces missing = MissingFaces::in(bank, firstCard, lastCard); missing.any())
        m_err << QStringLiteral("Aviso: ") << missing.warning().text << Qt::endl;
}

bool CliContext::acceptsOutputFile(const QString &path)
{
    const QFileInfo target(path);
    // A symlink is refused even when it points to a plain file. A path that does not exist yet is
    // accepted.
    if (!target.exists() || (target.isFile() && !target.isSymLink()))
        return true;
    fail(QStringLiteral("%1 já existe e não é um arquivo comum; escolha outro nome para o arquivo de saída.")
             .arg(path));
    return false;
}

CliArguments CliContext::readArguments(const QStringList &arguments, const CliArgumentRules &rules)
{
    CliArguments read(arguments, rules);
    if (!read.ok()) {
        fail(read.problem());
        // The usage line is printed only after setCommand. trimmed() drops the trailing space left
        // when usage is empty.
        if (m_command)
            fail(QStringLiteral("uso: quinara-cli %1 %2")
                     .arg(QLatin1String(m_command->name), QString::fromUtf8(m_command->usage))
                     .trimmed());
    }
    return read;
}

namespace {
std::vector<CliCommand> &registry()
{
    // A function-local static is built on first use, so registrars in other files can add to it
    // during static initialisation, whatever their order.
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

const std::vector<CliCommand> &cliCommands()
{
    return registry();
}

CliRegistrar::CliRegistrar(const CliCommand &command)
{
    registry().push_back(command);
}
