#pragma once

#include "carddata/AuthCode.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "validation/RegisterFile.h"
#include "validation/ValidationRegister.h"

#include <QtTest>

#include <memory>

// The card bank with its built-in faces (cards 1 to 8,999) and the card password, as the program
// holds them; the password starts empty.
struct AuthFixture
{
    std::unique_ptr<CardBank> bank = builtInBank();
    CardPassword password;
    CardAuthenticator authenticator{*bank, password, 1};

    static std::unique_ptr<CardBank> builtInBank()
    {
        auto bank = std::make_unique<CardBank>();
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            bank->setFace(card, BuiltInFaces::face(card));
        return bank;
    }

    // The 12 barcode digits printed on the card while the password is set.
    QString barcode(int card) const { return cardBarcodeDigits(card, authenticator.codeFor(card)); }
    // The same barcode with its last code digit changed.
    QString barcodeWithWrongCode(int card) const
    {
        QString digits = barcode(card);
        digits[11] = QChar(u'0' + (digits[11].unicode() - u'0' + 1) % 10);
        return digits;
    }
};

// What the register file itself holds, read back independently of the register's memory.
inline std::vector<RegisterEntry> entriesInFile(const QString &path)
{
    std::vector<RegisterEntry> entries;
    QString error;
    const bool ok = RegisterFile::read(
        path, true, [&](const RegisterEntry &e) { entries.push_back(e); }, &error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    return entries;
}

// The register's entries in number order, as its walk gives them.
inline std::vector<RegisterEntry> entriesOf(const ValidationRegister &reg)
{
    const auto walk = reg.inNumberOrder();
    return {walk.begin(), walk.end()};
}

// The register's memory and its file agree entry for entry.
#define VERIFY_REGISTER_MATCHES_FILE(reg)                                                                    \
    do {                                                                                                     \
        const std::vector<RegisterEntry> inMemory = entriesOf(reg);                                          \
        const std::vector<RegisterEntry> onDisk = entriesInFile((reg).filePath());                           \
        QCOMPARE(int(inMemory.size()), (reg).count());                                                       \
        QVERIFY2(inMemory == onDisk, qPrintable(QStringLiteral("memory %1 entries, file %2 entries")         \
                                                    .arg(inMemory.size())                                    \
                                                    .arg(onDisk.size())));                                   \
    } while (false)

inline QList<int> cardsOf(const std::vector<RegisterEntry> &entries)
{
    QList<int> cards;
    for (const RegisterEntry &e : entries)
        cards << e.numero;
    return cards;
}
