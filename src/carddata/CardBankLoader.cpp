#include "carddata/CardBankLoader.h"

#include "carddata/BankCheckRecord.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <algorithm>
#include <vector>

namespace {

// Consecutive cards to read, first to last.
struct CardRun
{
    int first;
    int last;
};

// The cards to read as runs in card order: every card, or those asked for.
class Selection
{
public:
    static Selection everyCard() { return Selection({{1, CardBank::kCardCount}}); }
    static Selection of(std::span<const int> cards)
    {
        std::vector<int> sorted;
        sorted.reserve(cards.size());
        std::copy_if(cards.begin(), cards.end(), std::back_inserter(sorted), CardBank::isCardNumber);
        std::sort(sorted.begin(), sorted.end());
        std::vector<CardRun> runs;
        for (int card : sorted) {
            if (!runs.empty() && card <= runs.back().last + 1)
                runs.back().last = std::max(runs.back().last, card);
            else
                runs.push_back({card, card});
        }
        return Selection(std::move(runs));
    }

    bool isEveryCard() const
    {
        return m_runs.size() == 1 && m_runs[0].first == 1 && m_runs[0].last == CardBank::kCardCount;
    }
    const std::vector<CardRun> &runs() const { return m_runs; }
    bool contains(int card) const
    {
        const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), card,
                                            [](int c, const CardRun &run) { return c < run.first; });
        return after != m_runs.begin() && card <= std::prev(after)->last;
    }

private:
    explicit Selection(std::vector<CardRun> runs) : m_runs(std::move(runs)) {}
    std::vector<CardRun> m_runs;
};

bool failWith(const SqliteDatabase &db, QString *problem)
{
    *problem = db.errorString();
    return false;
}

// Every row of table BANCO1MI in stored order, row n being card n, as start-up reads it: a row that
// cannot be read fails the whole. Tells whether row n has the key n throughout, so that later
// reads of a few cards can find them by key.
bool readWholeTable(CardBank &bank, SqliteDatabase &db, const Selection &only, bool *keyedByCard,
                    QString *problem)
{
    SqliteStatement query(db, QStringLiteral("SELECT rowid, Todas FROM BANCO1MI"));
    // A table without row ids has no key to find a card by; its rows are still cards by place.
    if (!query.isValid())
        query = SqliteStatement(db, QStringLiteral("SELECT NULL, Todas FROM BANCO1MI"));
    if (!query.isValid())
        return failWith(db, problem);
    const bool everyCard = only.isEveryCard();
    bool keyed = true;
    int card = 0;
    SqliteStatement::Step step;
    while ((step = query.step()) == SqliteStatement::Step::Row) {
        if (++card > CardBank::kCardCount)
            continue;
        keyed = keyed && query.columnInt(0) == card;
        if (everyCard || only.contains(card))
            bank.setFace(card, query.columnBytes(1));
    }
    if (step == SqliteStatement::Step::Error)
        return failWith(db, problem);
    *keyedByCard = keyed;
    return true;
}

// The selected cards only, from a file already read whole: by key, or else by place.
bool readCards(CardBank &bank, SqliteDatabase &db, const Selection &only, bool keyedByCard, QString *problem)
{
    SqliteStatement query(
        db, keyedByCard ? QStringLiteral("SELECT Todas FROM BANCO1MI WHERE rowid BETWEEN ?1 AND ?2")
                        : QStringLiteral("SELECT Todas FROM BANCO1MI LIMIT ?2 - ?1 + 1 OFFSET ?1 - 1"));
    if (!query.isValid())
        return failWith(db, problem);
    for (const CardRun &run : only.runs()) {
        query.bindInt(1, run.first);
        query.bindInt(2, run.last);
        int card = run.first;
        SqliteStatement::Step step;
        while ((step = query.step()) == SqliteStatement::Step::Row)
            bank.setFace(card++, query.columnBytes(0));
        if (step == SqliteStatement::Step::Error)
            return failWith(db, problem);
        query.reset();
    }
    return true;
}

// The whole file is read when asked for every card, and whenever it has not been read whole as it
// is now: a damaged file fails here as it fails at start-up, whatever cards were asked for.
bool readDatabase(CardBank &bank, const WorkingFolder &folder, const QString &path, const Selection &only,
                  QString *problem)
{
    const BankCheckRecord record(folder, path);
    const std::optional<bool> keyedByCard = only.isEveryCard() ? std::nullopt : record.keyedByCard();
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::Mode::ReadOnly))
        return failWith(db, problem);
    if (keyedByCard)
        return readCards(bank, db, only, *keyedByCard, problem);
    bool keyed = false;
    if (!readWholeTable(bank, db, only, &keyed, problem))
        return false;
    db.close();
    record.remember(keyed);
    return true;
}

// Rows of card number and face; a later row for the same card wins, and numbers outside the bank
// are skipped. The file is only read: a damaged one stays as it is for whoever repairs it.
bool readFaceTable(CardBank &bank, const WorkingFolder &folder, const QString &fileName,
                   const Selection &only, QString *problem)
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
    const bool everyCard = only.isEveryCard();
    LocalTable::Reader rows(table);
    while (rows.next()) {
        const qint64 card = rows.text(cardField).toLongLong();
        if (CardBank::isCardNumber(card) && (everyCard || only.contains(int(card))))
            bank.setFace(int(card), rows.utf8(faceField));
    }
    *problem = rows.errorString();
    return problem->isEmpty();
}

void setBuiltInFaces(CardBank &bank, const Selection &only)
{
    for (const CardRun &run : only.runs()) {
        for (int card = run.first; card <= std::min(run.last, BuiltInFaces::kCount); ++card)
            bank.setFace(card, BuiltInFaces::face(card));
    }
}

CardBankLoad load(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile,
                  const Selection &only)
{
    CardBankLoad result;
    const QString copyFile = QString::fromLatin1(kBankCopyFile);

    if (folder.exists(databaseFile) || folder.exists(copyFile)) {
        result.source = CardBankLoad::Source::Database;
        if (readDatabase(bank, folder, folder.resolve(databaseFile), only, &result.problem))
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

CardBankLoad fillCardBank(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile)
{
    return load(bank, folder, databaseFile, Selection::everyCard());
}

CardBankLoad fillCardBankFaces(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile,
                               std::span<const int> cards)
{
    return load(bank, folder, databaseFile, Selection::of(cards));
}
