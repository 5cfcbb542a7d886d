/*
 * Loads the installation settings from an INI file in the working folder, starting from the
 * struct's defaults. A missing file is written from those defaults, which are returned as they
 * stand. An existing file is only read: each missing or unreadable key adds one sentence to
 * problems, while the default, or 0 for the issuer number, stays in place.
 */
#include "platform/InstallationSettings.h"

#include "platform/WorkingFolder.h"

#include <QFileInfo>
#include <QSettings>

InstallationSettings InstallationSettings::load(const WorkingFolder &folder)
{
    InstallationSettings settings;
    const QString path = folder.resolve(QString::fromLatin1(kFileName));
    // Tested before QSettings writes anything, so a file created on first start is not then taken
    // for an existing one.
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

    if (file.status() != QSettings::NoError)
        settings.problems << QStringLiteral("O arquivo %1 não pôde ser lido por inteiro.").arg(path);
    // A lost or unreadable number must not silently become issuer 1, which would change every
    // code: 0 forms no code at all until it is corrected.
    const QString issuerKey = QStringLiteral("Emissor/NumeroEmissor");
    bool ok = false;
    // Read as text and trimmed, so a value such as ' 12345 ' still parses, while 'abc' leaves ok
    // false and the number 0.
    const int issuerNumber = file.value(issuerKey).toString().trimmed().toInt(&ok);
    settings.issuerNumber = ok ? issuerNumber : 0;
    if (!file.contains(issuerKey))
        settings.problems
            << QStringLiteral("Falta em %1 a chave %2.").arg(QLatin1String(kFileName), issuerKey);
    else if (!ok)
        settings.problems << QStringLiteral("A chave %1 de %2 não guarda um número: '%3'.")
                                 .arg(issuerKey, QLatin1String(kFileName),
                                      file.value(issuerKey).toString().left(30));
    // When the key is absent, the default already in *value stays and is named in the problem
    // sentence.
    const auto text = [&](const QString &key, QString *value) {
        if (file.contains(key))
            *value = file.value(key).toString();
        else
            settings.problems << QStringLiteral("Falta em %1 a chave %2; vale o padrão %3.")
                                     .arg(QLatin1String(kFileName), key, *value);
    };
    text(QStringLiteral("BancoDeCartelas/Arquivo"), &settings.cardBankDatabase);
    text(QStringLiteral("Site/Downloads"), &settings.downloadSite);
    text(QStringLiteral("Site/AjudaPdf"), &settings.helpPdfAddress);
    text(QStringLiteral("Site/EnderecoImpresso"), &settings.webAddressLabel);
    return settings;
}
