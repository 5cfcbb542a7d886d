#pragma once

#include "platform/Notice.h"
#include "validation/RegisterEntry.h"

#include <QStringView>

// Every notice and question of direct and lot validation, in the program's own words.
namespace ValidationNotice {

Notice needsAuthCode();
Notice needsPassword();
Notice authCodeMismatch(const QString &computedCode);
// No code can be worked out to compare with, and why.
Notice noCodeUnderIssuer(int issuerNumber);
Notice noCodeWithoutFace(qint64 card);
Notice wrongCheckDigit();
Notice wrongFirstCheckDigit();
Notice wrongLastCheckDigit();
Notice notANumber(QStringView typed);
// A card above 1,000,000: the entry registers nothing.
Notice noSuchCard(const QString &typedNumber);
Notice writeFailed(const QString &why);
// Lot validation: a card of the entry was registered before, with its lot and launch as texts.
struct LotAndLaunch
{
    QString lote;
    QString lan;
};
LotAndLaunch lotAndLaunch(const RegisterEntry &entry);
Notice validatedBefore(const RegisterEntry &entry);

// Questions (Yes and No).
Notice deleteValidatedCard();
Notice restartValidation();

} // namespace ValidationNotice
