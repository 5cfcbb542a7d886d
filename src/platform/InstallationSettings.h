#pragma once

#include <QString>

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

    // Reads the file, writing it with the defaults when it is missing.
    static InstallationSettings load(const WorkingFolder &folder);
};
