#pragma once

#include "CliArguments.h"

#include <QStringList>
#include <QTextStream>

#include <memory>
#include <span>
#include <vector>

class CardBank;
class ValidationRegister;
struct CliCommand;
class EventSession;
class WorkingFolder;
struct InstallationSettings;
struct StartupReport;

// What every command gets: the program's own event session, so the same working folder, settings
// and card bank as the program.
class CliContext
{
public:
    CliContext();
    ~CliContext();

    const WorkingFolder &folder() const;
    const InstallationSettings &settings() const;
    // Loads the card bank by the program's own rules on first use; null (with the program's
    // message on standard error) when the full bank was expected and could not be read.
    const CardBank *bank();
    // The same, reading only the faces of the given cards.
    const CardBank *bankWith(std::span<const int> cards);

    // The register of sold cards, opened on first use (created when missing, as the program does);
    // null, with the reason on standard error, when it cannot be opened.
    ValidationRegister *validationRegister();

    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }
    // Prints the message on standard error and returns the failure status.
    int fail(const QString &message);

    // Says on standard error, and goes on, when cards of the range have no face in the bank.
    void warnOfMissingFaces(const CardBank &bank, qint64 firstCard, qint64 lastCard);

    // False (with the reason on standard error) when the path names something that exists and is
    // not a plain file, such as a device or a folder: writing there would replace it.
    bool acceptsOutputFile(const QString &path);

    // The command being run, whose usage line is shown when its arguments break its rules.
    void setCommand(const CliCommand &command) { m_command = &command; }
    // The arguments read by the command's rules; when they break one, the problem and the usage
    // line are already on standard error.
    CliArguments readArguments(const QStringList &arguments, const CliArgumentRules &rules);

private:
    const CardBank *bankAfter(const StartupReport &load);

    std::unique_ptr<EventSession> m_session;
    const CliCommand *m_command = nullptr;
    bool m_bankTried = false;
    const CardBank *m_bank = nullptr;
    QTextStream m_out;
    QTextStream m_err;
};

struct CliCommand
{
    const char *name;
    const char *usage;   // arguments, as shown by the help
    const char *summary; // one line, as shown by the help
    int (*run)(const QStringList &arguments, CliContext &context);
};

enum CliStatus
{
    CliOk = 0,
    CliFailed = 1,
    CliUsage = 2
};

// Each command file registers its commands with a static CliRegistrar.
const std::vector<CliCommand> &cliCommands();
struct CliRegistrar
{
    explicit CliRegistrar(const CliCommand &command);
};
