#pragma once

#include <QString>
#include <QStringList>

class WorkingFolder;

// Settings of the installation, kept in quinara.ini in the working folder (written with the
// defaults on first start). The operator's own choices live in premios.cds instead.
struct InstallationSettings
{
    static constexpr const char *kFileName = "quinara.ini";

    // 1, or a five-digit number given to the organiser; any other value forms no authentication code.
    int issuerNumber = 1;
    // The card-bank database, opened read-only at start-up.
    QString cardBankDatabase = QStringLiteral("banco1mi.db");
    // Addresses of the maker's site offered to the operator.
    QString downloadSite = QStringLiteral("https://www.quinarapro.com.br/downloads");
    QString helpPdfAddress = QStringLiteral("https://www.quinarapro.com.br/ajuda/quinara.pdf");
    QString webAddressLabel = QStringLiteral("(www.quinarapro.com.br)");

    // What could not be read from an existing file, one sentence each, for the operator to hear at
    // start-up. Such a file is never rewritten: whoever corrects it finds it as it was.
    QStringList problems;

    // Reads the file, writing it with the defaults only when it is missing.
    static InstallationSettings load(const WorkingFolder &folder);
};
