#include "CliCommand.h"

#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "platform/InstallationSettings.h"
#include "platform/WorkingFolder.h"

#include <cstdio>

struct CliContext::Private
{
    WorkingFolder folder;
    InstallationSettings settings;
    std::unique_ptr<CardBank> bank;
    bool bankFailed = false;
};

CliContext::CliContext() : d(std::make_unique<Private>()), m_out(stdout), m_err(stderr)
{
    d->folder.ensureExists();
    d->settings = InstallationSettings::load(d->folder);
}

CliContext::~CliContext() = default;

const WorkingFolder &CliContext::folder() const
{
    return d->folder;
}

const InstallationSettings &CliContext::settings() const
{
    return d->settings;
}

const CardBank *CliContext::bank()
{
    if (d->bank || d->bankFailed)
        return d->bank.get();
    auto bank = std::make_unique<CardBank>();
    const CardBankLoad load = LoadCardBank(*bank, d->folder, d->settings.cardBankDatabase);
    if (load.source == CardBankLoad::Source::Missing) {
        d->bankFailed = true;
        fail(QStringLiteral("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá."));
        return nullptr;
    }
    if (!load.problem.isEmpty())
        m_err << load.problem << Qt::endl;
    d->bank = std::move(bank);
    return d->bank.get();
}

int CliContext::fail(const QString &message)
{
    m_err << message << Qt::endl;
    return CliFailed;
}

namespace {
std::vector<CliCommand> &registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}
}  // namespace

const std::vector<CliCommand> &cliCommands()
{
    return registry();
}

CliRegistrar::CliRegistrar(const CliCommand &command)
{
    registry().push_back(command);
}
