#pragma once

// The working folder of the biggest event: the complete bank database and a register in which
// every one of the 1,000,000 cards is sold.

#include "BenchFigures.h"
#include "carddata/FullBankDatabase.h"
#include "shell/EventSession.h"
#include "validation/ValidationRegister.h"

#include <QTemporaryDir>

#include <memory>

inline void writeFullInstallation(const WorkingFolder &folder)
{
    QString error;
    check(writeFullBankDatabase(folder.resolve(QStringLiteral("banco1mi.db")), &error), "escrever o banco");
    ValidationRegister reg(folder);
    check(reg.open() && reg.registerRange(1, ValidationRegister::kHighestCard, {}, {}).ok && reg.close(),
          "preencher o registro");
}

// The program started over a full installation: one written in a folder of its own, or one
// written before (by another process) in the folder given.
struct StartedFullEvent
{
    QTemporaryDir dir, desktop;
    WorkingFolder folder;
    std::unique_ptr<EventSession> session;

    explicit StartedFullEvent(const QString &installation = {})
        : folder(installation.isEmpty() ? dir.path() : installation)
    {
        if (installation.isEmpty())
            writeFullInstallation(folder);
        session = std::make_unique<EventSession>(folder);
        check(session->startProgram(DesktopPlaces{desktop.path(), {}}).succeeded(), "iniciar");
    }
};
