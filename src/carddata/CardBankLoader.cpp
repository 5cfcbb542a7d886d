#include "carddata/CardBankLoader.h"

#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

namespace {

// Row n of table BANCO1MI, in stored order, is card n.
bool readDatabase(CardBank &bank, const QString &path, QString *problem)
{
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::Mode::ReadOnly)) {
        *problem = db.errorString();
        return false;
    }
    SqliteStatement query(db, QStringLiteral("SELECT Todas FROM BANCO1MI"));
    if (!query.isValid()) {
        *problem = db.errorString();
        return false;
    }
    int card = 0;
    SqliteStatement::Step step;
    while ((step = query.step()) == SqliteStatement::Step::Row) {
        if (++card <= CardBank::kCardCount)
            bank.setFace(card, query.columnBytes(0));
    }
    if (step == SqliteStatement::Step::Error) {
        *problem = db.errorString();
        return false;
    }
    return true;
}

// Rows of card number and face; a later row for the same card wins, and numbers outside the bank
// are skipped.
bool readFaceTable(CardBank &bank, const WorkingFolder &folder, const QString &fileName, QString *problem)
{
    LocalTable table(folder, fileName);
    if (!table.open()) {
        *problem = table.errorString();
        return false;
    }
    const int cardField = table.fieldIndex(QStringLiteral("Cartela"));
    const int faceField = table.fieldIndex(QStringLiteral("Todas"));
    if (cardField < 0 || faceField < 0) {
        *problem = QStringLiteral("O arquivo %1 não tem os campos Cartela e Todas.").arg(fileName);
        table.close();
        return false;
    }
    for (bool more = table.first(); more; more = table.next()) {
        bool isNumber = false;
        const qlonglong card = table.field(cardField).toLongLong(&isNumber);
        if (!isNumber || !CardBank::isCardNumber(card))
            continue;
        const QByteArray face = table.field(faceField).toString().toLatin1();
        bank.setFace(int(card), std::string_view(face.constData(), size_t(face.size())));
    }
    table.close();
    return true;
}

}  // namespace

CardBankLoad LoadCardBank(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile)
{
    CardBankLoad result;
    const QString copyFile = QString::fromLatin1(kBankCopyFile);

    if (folder.exists(databaseFile) || folder.exists(copyFile)) {
        result.source = CardBankLoad::Source::Database;
        if (readDatabase(bank, folder.resolve(databaseFile), &result.problem))
            return result;
        // Rows read before the failure stay; the copy overwrites what it holds.
        if (!folder.exists(copyFile)) {
            result.source = CardBankLoad::Source::Missing;
            return result;
        }
        result.source = CardBankLoad::Source::DatabaseCopy;
        QString copyProblem;
        if (!readFaceTable(bank, folder, copyFile, &copyProblem))
            result.problem += QLatin1Char('\n') + copyProblem;
        return result;
    }

    result.source = CardBankLoad::Source::BuiltIn;
    for (int card = 1; card <= BuiltInFaces::kCount; ++card)
        bank.setFace(card, BuiltInFaces::face(card));
    const QString complement = QString::fromLatin1(kComplementFile);
    if (folder.exists(complement))
        readFaceTable(bank, folder, complement, &result.problem);
    return result;
}
