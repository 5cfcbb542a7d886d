#include "platform/InstallationSettings.h"

#include "platform/WorkingFolder.h"

#include <QFileInfo>
#include <QSettings>

InstallationSettings InstallationSettings::load(const WorkingFolder &folder)
{
    InstallationSettings settings;
    const QString path = folder.resolve(QString::fromLatin1(kFileName));
    const bool existed = QFileInfo::exists(path);
    QSettings file(path, QSettings::IniFormat);

    if (!existed) {
        file.setValue("Emissor/NumeroEmissor", settings.issuerNumber);
        file.setValue("BancoDeCartelas/Arquivo", settings.cardBankDatabase);
        file.setValue("Site/Downloads", settings.downloadSite);
        file.setValue("Site/AjudaPdf", settings.helpPdfAddress);
        file.setValue("Site/EnderecoImpresso", settings.webAddressLabel);
        file.sync();
        return settings;
    }

    bool ok = false;
    const QVariant issuer = file.value("Emissor/NumeroEmissor", settings.issuerNumber);
    const int issuerNumber = issuer.toString().trimmed().toInt(&ok);
    // An unreadable number must not silently become issuer 1: 0 forms no code at all.
    settings.issuerNumber = ok ? issuerNumber : 0;
    settings.cardBankDatabase = file.value("BancoDeCartelas/Arquivo", settings.cardBankDatabase).toString();
    settings.downloadSite = file.value("Site/Downloads", settings.downloadSite).toString();
    settings.helpPdfAddress = file.value("Site/AjudaPdf", settings.helpPdfAddress).toString();
    settings.webAddressLabel = file.value("Site/EnderecoImpresso", settings.webAddressLabel).toString();
    return settings;
}
