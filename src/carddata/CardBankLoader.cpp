#include "carddata/CardBankLoader.h"

#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <optional>

namespace {

// Which cards to read: every card, or only some.
using Selection = std::optional<std::span<const int>>;

bool failWith(const SqliteDatabase &db, QString *problem)
{
    *problem = db.errorString();
    return false;
}

// Row n of table BANCO1MI, in stored order, is card n.
bool readDatabase(CardBank &bank, const QString &path, Selection only, QString *problem)
{
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::Mode::ReadOnly))
        return failWith(db, problem);
    if (only) {
        // The stored order is the table's own scan order, which a plain LIMIT/OFFSET follows too.
        SqliteStatement query(db, QStringLiteral("SELECT Todas FROM BANCO1MI LIMIT 1 OFFSET ?"));
        if (!query.isValid())
            return failWith(db, problem);
        for (int card : *only) {
            if (!CardBank::isCardNumber(card))
                continue;
            query.bindInt(1, card - 1);
            const SqliteStatement::Step step = query.step();
            if (step == SqliteStatement::Step::Error)
                return failWith(db, problem);
            if (step == SqliteStatement::Step::Row)
                bank.setFace(card, query.columnBytes(0));
            query.reset();
        }
        return true;
    }
    SqliteStatement query(db, QStringLiteral("SELECT Todas FROM BANCO1MI"));
    if (!query.isValid())
        return failWith(db, problem);
    int card = 0;
    SqliteStatement::Step step;
    while ((step = query.step()) == SqliteStatement::Step::Row) {
        if (++card <= CardBank::kCardCount)
            bank.setFace(card, query.columnBytes(0));
    }
    return step != SqliteStatement::Step::Error || failWith(db, problem);
}

// Rows of card number and face; a later row for the same card wins, and numbers outside the bank
// are skipped. The file is only read: a damaged one stays as it is for whoever repairs it.
bool readFaceTable(CardBank &bank, const WorkingFolder &folder, const QString &fileName, Selection only,
                   QString *problem)
{
    LocalTable table(folder, fileName);
    if (!table.open(LocalTable::Access::ReadOnly)) {
        *problem = table.errorString();
        return false;
    }
    const int cardField = table.fieldIndex(QStringLiteral("Cartela"));
    const int faceField = table.fieldIndex(QStringLiteral("Todas"));
    if (cardField < 0 || faceField < 0) {
        *problem = QStringLiteral("O arquivo %1 não tem os campos Cartela e Todas.").arg(fileName);
        return false;
    }
    const auto setFace = [&bank](qint64 card, std::string_view face) {
        if (CardBank::isCardNumber(card))
            bank.setFace(int(card), face);
    };
    if (only) {
        for (int card : *only) {
            // The last of the card's rows is the one that counts.
            if (CardBank::isCardNumber(card) && table.setFilter(QStringLiteral("Cartela=%1").arg(card)) &&
                table.last())
                setFace(card, table.field(faceField).toString().toLatin1().toStdString());
        }
        *problem = table.errorString();
        return problem->isEmpty();
    }
    LocalTable::Reader rows(table);
    while (rows.next())
        setFace(rows.text(cardField).toLongLong(), rows.utf8(faceField));
    *problem = rows.errorString();
    return problem->isEmpty();
}

void setBuiltInFaces(CardBank &bank, Selection only)
{
    const auto setBuiltIn = [&bank](int card) {
        if (card >= 1 && card <= BuiltInFaces::kCount)
            bank.setFace(card, BuiltInFaces::face(card));
    };
    if (only) {
        for (int card : *only)
            setBuiltIn(card);
    } else {
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            setBuiltIn(card);
    }
}

CardBankLoad load(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile, Selection only)
{
    CardBankLoad result;
    const QString copyFile = QString::fromLatin1(kBankCopyFile);

    if (folder.exists(databaseFile) || folder.exists(copyFile)) {
        result.source = CardBankLoad::Source::Database;
        if (readDatabase(bank, folder.resolve(databaseFile), only, &result.problem))
            return result;
        // Rows read before the failure stay; the copy overwrites what it holds.
        if (!folder.exists(copyFile)) {
            result.source = CardBankLoad::Source::Missing;
            return result;
        }
        result.source = CardBankLoad::Source::DatabaseCopy;
        QString copyProblem;
        if (!readFaceTable(bank, folder, copyFile, only, &copyProblem)) {
            // Half a bank would print and validate wrong cards: nothing is taken from either.
            result.source = CardBankLoad::Source::Damaged;
            result.problem = (result.problem + QLatin1Char('\n') + copyProblem).trimmed();
            bank.clear();
        }
        return result;
    }

    result.source = CardBankLoad::Source::BuiltIn;
    setBuiltInFaces(bank, only);
    const QString complement = QString::fromLatin1(kComplementFile);
    if (folder.exists(complement) && !readFaceTable(bank, folder, complement, only, &result.problem)) {
        // The operator is told that only the built-in cards are there: so it must be.
        bank.clear();
        setBuiltInFaces(bank, only);
    }
    return result;
}

} // namespace

CardBankLoad LoadCardBank(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile)
{
    return load(bank, folder, databaseFile, std::nullopt);
}

CardBankLoad LoadCardBankFaces(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile,
                               std::span<const int> cards)
{
    return load(bank, folder, databaseFile, cards);
}
