/*
 * Tests that importing a station file of validated cards moves its rows into a ValidationRegister.
 * Each test builds a station table with LocalTable, or damages one through SqliteDatabase, and
 * opens a register in its own TestFolder. It then runs StationImport::run through importStation,
 * which collects the log lines and warning notices. The checks compare the register's entries, the
 * cards still in the station file and the log. Rows kept back (repeated, refused by code, outside
 * the bank) stay in the file, so a later import reads only those. The kill tests rerun this same
 * binary as a child process through KilledImport, which main handles before QTest starts.
 */
#include "KilledImport.h"
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"
#include "validation/BatchedInserts.h"
#include "validation/StationImport.h"

#include <random>

namespace {

// Every test writes its station file under this one name inside its own TestFolder, so the
// bad-file cases can put a folder or raw bytes at that same path.
const QString kStation = QStringLiteral("Vali99.cds");

// The default station layout is card number, authentication code of up to 10 characters, lot and
// launch. The two type parameters let a case store the card or the lot as text, to test how
// unparsed values are read.
QList<FieldDef> stationFields(FieldType cardType = FieldType::Integer, FieldType lotType = FieldType::Integer)
{
    return {{"CrtP", cardType},
            {"CodAut", FieldType::String, 10},
            {"Lote", lotType},
            {"Lan", FieldType::Integer}};
}

// Writes a station file as the station program does: one row per validated card.
bool writeStation(const QString &path, const QList<FieldDef> &fields, const QList<QVariantList> &rows)
{
    const QFileInfo file(path);
    // The table is opened in the file's own folder. A failing create, append or close makes the
    // whole write report false, so a test never runs on a half-written file.
    LocalTable table(WorkingFolder(file.absolutePath()), file.absoluteFilePath());
    table.defineFields(fields);
    if (!table.create())
        return false;
    for (const QVariantList &row : rows) {
        if (!table.appendRecord(row))
            return false;
    }
    return table.close();
}

// The station file's rows still there, as texts of their fields.
QList<QStringList> stationRows(const QString &path)
{
    const QFileInfo file(path);
    LocalTable table(WorkingFolder(file.absolutePath()), file.absoluteFilePath());
    QList<QStringList> rows;
    // A file that can't be opened gives one marker row instead of an empty list. That way a test
    // expecting no rows left can't pass on an unreadable file.
    if (!table.open(LocalTable::Access::ReadOnly))
        return {{"unreadable"}};
    for (bool more = table.first(); more; more = table.next()) {
        QStringList row;
        // Every field is read back as text, so a card written as "abc" comes back as "abc".
        for (int field = 0; field < table.fields().size(); ++field)
            row << table.field(field).toString();
        rows << row;
    }
    return rows;
}

// Gives the card numbers still in the file, taken from the first field's text. Text that isn't an
// int turns into 0, which is why the outside-bank case expects 0 for "99999999999999999999" and
// for "abc".
QList<int> stationCards(const QString &path)
{
    QList<int> cards;
    for (const QStringList &row : stationRows(path))
        cards << row.value(0).toInt();
    return cards;
}

// Holds everything one import produced: the result, each log line in the order it was emitted, and
// each warning notice.
struct ImportRun
{
    StationImport::Result result;
    QStringList log;
    QList<Notice> warnings;
};

// The observer's first member collects log lines and its second forwards progress, which is empty
// by default. The last argument collects warnings. Both lambdas capture run by reference and fill
// it during the call.
ImportRun importStation(const QString &path, ValidationRegister &reg, const CardAuthenticator &auth,
                        std::function<void(qint64, qint64)> progress = {})
{
    ImportRun run;
    run.result = StationImport::run(path, reg, auth,
                                    {[&run](const QString &line) { run.log << line; }, std::move(progress)},
                                    [&run](const Notice &notice) { run.warnings << notice; });
    return run;
}

// Builds the three closing lines of a completed import; for example, summary(1, 1) ends with
// "Cartalas repetidas =1". QCOMPARE compares whole lists, so these texts must match the import's
// spelling exactly.
QStringList summary(int inserted, int repeated)
{
    return {"OPERAÇÃO CONCLUIDA.", QStringLiteral("Cartalas inseridas =%1").arg(inserted),
            QStringLiteral("Cartalas repetidas =%1").arg(repeated)};
}

// The shown value is the card field's text as written, so "-5" and "abc" appear in the line
// unchanged.
QString outsideBank(const QString &shown)
{
    return QStringLiteral("Cartela %1 ignorada: não existe no banco de cartelas (1 a 1.000.000).").arg(shown);
}

// The lot and launch are those already in the register for that card. An entry registered with
// nullopt for both is expected as 0 and 0.
QString repeatedLine(int card, int lote, int lan)
{
    return QStringLiteral("Catela %1-%2 já validada. Lote:%3 Lan:%4")
        .arg(card)
        .arg(checkDigit(card))
        .arg(lote)
        .arg(lan);
}

// Expected when a password is set and some row has no authentication code.
const Notice kPasswordWithoutCodes{
    "Validação COM senha de autenticação",
    "Temos cartelas validadas que NÃO POSSUEM código de autenticação. Retire a senha de autenticação no "
    "sistema para não verificar os códigos de autentição das cartelas."};
// Expected when no password is set and some row carries a code.
const Notice kCodesWithoutPassword{
    "Validação SEM senha de autenticação",
    "Temos cartelas validadas que POSSUEM código de autenticação. Coloque a senha de autenticação no sistema "
    "para verificar os códigos antes de salvar o movimento."};

// A code that is not the card's: its last digit moved on by one.
QString wrongCode(const QString &code)
{
    QString wrong = code;
    // The last digit moves on by one and 9 wraps to 0, so "…49" becomes "…40". The length is
    // unchanged, but the result never equals the right code.
    wrong.back() = QChar(u'0' + (wrong.back().unicode() - u'0' + 1) % 10);
    return wrong;
}

// Six batches of rows, so a child stopped after its third batch still leaves whole batches to
// import afterwards.
constexpr int kKillRows = 6 * BatchedInserts::kBatchCards;

// Child process of the kill tests: imports the station file; "between" stops itself dead right
// after the third batch reached the register, before its rows leave the station file.
int runChildImport(const QString &folderPath, const QString &stationPath, const QString &mode)
{
    // The distinct exit codes tell a register that won't open (3) apart from an import that didn't
    // complete (4); 0 means it completed.
    ValidationRegister reg{WorkingFolder(folderPath)};
    if (!reg.open())
        return 3;
    AuthFixture auth;
    // The observer comes from KilledImport and is told whether to stop right after the third
    // batch. No warning callback is passed.
    const ImportObserver observer = KilledImport::childObserver(mode == QLatin1String("between"));
    return StationImport::run(stationPath, reg, auth.authenticator, observer, {}).completed ? 0 : 4;
}

} // namespace

// Holds one row of importsTheStationRows. before lists register entries inserted ahead of the
// import, after lists the whole register expected afterwards, and left lists the card numbers
// still in the station file.
struct StationCase
{
    bool password = false;
    QList<FieldDef> fields = stationFields();
    std::vector<RegisterEntry> before;
    // Rows as written; the code "ok" stands for the card's own authentication code, "bad" for a wrong one.
    QList<QVariantList> rows;
    std::vector<RegisterEntry> after;
    QList<int> left;
    QStringList log;
    QList<Notice> warnings;
};
// Lets QTest carry a StationCase as a column value.
Q_DECLARE_METATYPE(StationCase)

class TestStationImport : public QObject
{
    Q_OBJECT

private slots:
    void importsTheStationRows_data()
    {
        QTest::addColumn<StationCase>("c");
        const QVariant none;
        // This case expects the text in card 2's code field to be taken like an empty code when
        // there's no password. The card is inserted and no warning is raised.
        QTest::newRow("three new cards without codes, no password")
            << StationCase{.rows = {{1, "", 5, 2}, {2, "asfdvgdsaf", 5, 2}, {3, none, 6, 1}},
                           .after = {{1, 5, 2}, {2, 5, 2}, {3, 6, 1}},
                           .log = summary(3, 0)};
        // With a password, rows without a code are neither inserted nor counted, and all three
        // stay in the file.
        QTest::newRow("the same with the password: one warning, rows stay")
            << StationCase{.password = true,
                           .rows = {{1, "", 5, 2}, {2, "asfdvgdsaf", 5, 2}, {3, none, 6, 1}},
                           .left = {1, 2, 3},
                           .log = summary(0, 0),
                           .warnings = {kPasswordWithoutCodes}};
        // Without a password, only the uncoded card is inserted; the two coded rows stay in the
        // file uncounted.
        QTest::newRow("codes without the password: one warning, rows with codes stay")
            << StationCase{.rows = {{1, "ok", 1, 1}, {2, "", 1, 1}, {3, "ok", 1, 1}},
                           .after = {{2, 1, 1}},
                           .left = {1, 3},
                           .log = summary(1, 0),
                           .warnings = {kCodesWithoutPassword}};
        // Card 1 has no code and card 3 has a wrong one. Only the password warning appears, and
        // only card 2 is inserted.
        QTest::newRow("both warnings share one flag")
            << StationCase{.password = true,
                           .rows = {{1, "", 1, 1}, {2, "ok", 1, 1}, {3, "asfdvgdsaf", 1, 1}},
                           .after = {{2, 1, 1}},
                           .left = {1, 3},
                           .log = summary(1, 0),
                           .warnings = {kPasswordWithoutCodes}};
        // Card 7 is already registered without lot or launch. It is logged with 0 and 0, counted
        // as repeated, and its row stays. Card 8 is inserted.
        QTest::newRow("a card validated directly before: Lote:0 Lan:0, row stays")
            << StationCase{.before = {{7, std::nullopt, std::nullopt}},
                           .rows = {{7, "", 3, 4}, {8, "", 3, 4}},
                           .after = {{7, std::nullopt, std::nullopt}, {8, 3, 4}},
                           .left = {7},
                           .log = QStringList{repeatedLine(7, 0, 0)} + summary(1, 1)};
        // A wrong code leaves the row in the file without any log line, and the summary doesn't
        // count it.
        QTest::newRow("a wrong code with the password: row stays, not logged nor counted")
            << StationCase{.password = true,
                           .rows = {{10, "bad", 1, 1}, {11, "ok", 1, 2}},
                           .after = {{11, 1, 2}},
                           .left = {10},
                           .log = summary(1, 0)};
        // The second row of card 4 meets the entry inserted from the first row in this same run.
        // So it is logged with lot 1 and launch 1, not its own 2 and 2.
        QTest::newRow("a card twice in the file: the second is repeated with the first's lot")
            << StationCase{.rows = {{4, "", 1, 1}, {4, "", 2, 2}},
                           .after = {{4, 1, 1}},
                           .left = {4},
                           .log = QStringList{repeatedLine(4, 1, 1)} + summary(1, 1)};
        QTest::newRow("empty lot and launch are 0")
            << StationCase{.rows = {{5, "", none, none}}, .after = {{5, 0, 0}}, .log = summary(1, 0)};
        // Lot " 7 " is read as 7, so surrounding spaces are ignored. "99999999999" is too large
        // for an int and becomes 0, like "abc" and the empty text.
        QTest::newRow("text in Lote is read as 0 unless it is a number") << StationCase{
            .fields = stationFields(FieldType::Integer, FieldType::String),
            .rows = {{1, "", "abc", 1}, {2, "", " 7 ", 1}, {3, "", "", 1}, {4, "", "99999999999", 1}},
            .after = {{1, 0, 1}, {2, 7, 1}, {3, 0, 1}, {4, 0, 1}},
            .log = summary(4, 0)};
        // Field names are matched regardless of letter case. Without a CodAut field and without a
        // password, every row imports as uncoded.
        QTest::newRow("field names in any letter case, no CodAut field")
            << StationCase{.fields = {{"crtp", FieldType::Integer},
                                      {"LOTE", FieldType::Integer},
                                      {"lAn", FieldType::Integer}},
                           .rows = {{9, 2, 3}},
                           .after = {{9, 2, 3}},
                           .log = summary(1, 0)};
        // With a password and no CodAut field, every row counts as lacking a code, so all of them
        // stay.
        QTest::newRow("no CodAut field with the password: no code")
            << StationCase{.password = true,
                           .fields = {{"CrtP", FieldType::Integer}, {"Lote", FieldType::Integer}},
                           .rows = {{9, 2}},
                           .left = {9},
                           .log = summary(0, 0),
                           .warnings = {kPasswordWithoutCodes}};
        // 1000000 is the top of the bank and is inserted. The five refused cards are each logged
        // in file order before the summary, counted on an extra last line, and left in the file.
        QTest::newRow("cards outside the bank are skipped, logged and counted")
            << StationCase{.fields = stationFields(FieldType::String),
                           .rows = {{"0", "", 1, 1},
                                    {"-5", "", 1, 1},
                                    {"1000001", "", 1, 1},
                                    {"99999999999999999999", "", 1, 1},
                                    {"abc", "", 1, 1},
                                    {"1000000", "", 1, 1}},
                           .after = {{1'000'000, 1, 1}},
                           .left = {0, -5, 1000001, 0, 0},
                           .log = QStringList{outsideBank("0"), outsideBank("-5"), outsideBank("1000001"),
                                              outsideBank("99999999999999999999"), outsideBank("abc")} +
                                  summary(1, 0) + QStringList{"Cartelas fora do banco ignoradas =5"}};
    }

    void importsTheStationRows()
    {
        QFETCH(StationCase, c);
        TestFolder dir;
        AuthFixture auth;
        if (c.password)
            QVERIFY(auth.password.set("ABCDE"));
        QList<QVariantList> rows = c.rows;
        // Only the four-field layout has CodAut, at index 1. Other layouts skip the swap of "ok"
        // and "bad".
        const int codeField = c.fields.size() == 4 ? 1 : -1;
        for (QVariantList &row : rows) {
            if (codeField < 0)
                continue;
            QVariant &code = row[codeField];
            if (code == "ok" || code == "bad") {
                // A separate fixture with the same password works out the card's real code, so
                // "ok" can be replaced even in cases run without a password.
                AuthFixture withPassword;
                QVERIFY(withPassword.password.set("ABCDE"));
                const QString right = withPassword.authenticator.codeFor(row[0].toInt());
                // An empty code here would make "ok" the same as a row without a code.
                QVERIFY(!right.isEmpty());
                code = code == "ok" ? right : wrongCode(right);
            }
        }
        const QString station = dir.filePath(kStation);
        QVERIFY(writeStation(station, c.fields, rows));
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        // These entries go in before the import, so the import meets them as already validated.
        for (const RegisterEntry &entry : c.before)
            QVERIFY(reg.insert(entry));

        const ImportRun run = importStation(station, reg, auth.authenticator);
        // If the import fails, its failure notice text is shown.
        QVERIFY2(run.result.completed, qPrintable(run.result.failure.value_or(Notice{}).text));
        QCOMPARE(run.log, c.log);
        QCOMPARE(run.warnings, c.warnings);
        QVERIFY(entriesOf(reg) == c.after);
        VERIFY_REGISTER_MATCHES_FILE(reg);
        QCOMPARE(stationCards(station), c.left);
        // The journal path kept beside the station file must be gone once the import completes.
        QVERIFY(!QFileInfo::exists(StationImport::journalPath(station)));
    }

    // Only the rows still in the file are read again; a second import registers nothing twice.
    void importingAgainReadsOnlyTheRowsLeft()
    {
        // In the first run cards 1 and 3 are inserted and card 2 is repeated. The second run finds
        // only card 2 left, logs it again and inserts nothing.
        TestFolder dir;
        AuthFixture auth;
        const QString station = dir.filePath(kStation);
        QVERIFY(writeStation(station, stationFields(), {{1, "", 1, 1}, {2, "", 1, 1}, {3, "", 1, 1}}));
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.insert({2, std::nullopt, std::nullopt}));
        QCOMPARE(importStation(station, reg, auth.authenticator).log,
                 QStringList{repeatedLine(2, 0, 0)} + summary(2, 1));
        QCOMPARE(importStation(station, reg, auth.authenticator).log,
                 QStringList{repeatedLine(2, 0, 0)} + summary(0, 1));
        QCOMPARE(reg.count(), 3);
    }

    // A station file is outside input: a trigger planted in it, deleting the next row whenever a row
    // is deleted, must not take away a repeated card that the import leaves in the file.
    void aTriggerInTheFileNeverRuns()
    {
        // The trigger deletes the row at rowid + 1 after each delete. If it fired when card 1's
        // row was removed, card 2's row would disappear with it.
        TestFolder dir;
        AuthFixture auth;
        const QString station = dir.filePath(kStation);
        QVERIFY(writeStation(station, stationFields(), {{1, "", 1, 1}, {2, "", 1, 1}, {3, "", 1, 1}}));
        {
            SqliteDatabase db;
            QVERIFY(db.open(station, SqliteDatabase::Mode::ReadWrite));
            QVERIFY2(db.exec("CREATE TRIGGER next_row AFTER DELETE ON data "
                             "BEGIN DELETE FROM data WHERE rowid = old.rowid + 1; END"),
                     qPrintable(db.errorString()));
        }
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.insert({2, std::nullopt, std::nullopt}));
        QCOMPARE(importStation(station, reg, auth.authenticator).log,
                 QStringList{repeatedLine(2, 0, 0)} + summary(2, 1));
        // Only card 2, the repeated card, remains, so the planted trigger never ran.
        QCOMPARE(stationCards(station), QList<int>{2});
        QCOMPARE(reg.count(), 3);
    }

    void progressRisesToAHundred()
    {
        TestFolder dir;
        AuthFixture auth;
        const QString station = dir.filePath(kStation);
        QList<QVariantList> rows;
        for (int card = 1; card <= 7; ++card)
            rows << QVariantList{card, "", 1, 1};
        QVERIFY(writeStation(station, stationFields(), rows));
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QList<qint64> visited;
        // Each call reports the rows visited so far and the total, and the total must be 7 on
        // every call.
        const auto progress = [&visited](qint64 rowsVisited, qint64 rows) {
            QCOMPARE(rows, 7);
            visited << rowsVisited;
        };
        QVERIFY(importStation(station, reg, auth.authenticator, progress).result.completed);
        QCOMPARE(visited.first(), 1);
        QCOMPARE(visited.last(), 7);
        // is_sorted allows equal neighbours, so repeated reports of the same count are accepted.
        QVERIFY(std::is_sorted(visited.begin(), visited.end()));
        QCOMPARE(reg.count(), 7);
    }

    void badFilesAreRefused_data()
    {
        // message is a piece of text that the refusal must contain. Missing paths share one text,
        // damaged contents another, and read-only a third.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notFound = "Caminho ou nome de arquivo não encontrado";
        const QString invalid = "Arquivo de validação Inválido";
        QTest::newRow("missing") << "missing" << notFound;
        QTest::newRow("no name") << "no name" << notFound;
        QTest::newRow("a folder") << "folder" << notFound;
        QTest::newRow("empty") << "empty" << invalid;
        QTest::newRow("binary") << "binary" << invalid;
        QTest::newRow("a text file") << "text" << invalid;
        QTest::newRow("a table without CrtP") << "no CrtP" << invalid;
        // Its rows read well, but deleting the imported ones could lose those left.
        QTest::newRow("a damaged table") << "damaged" << invalid;
        // Every page reads well, but an index misses a row: deleting rows through it damages the file.
        QTest::newRow("an index missing a row") << "index" << invalid;
        QTest::newRow("read-only") << "read-only"
                                   << "somente para leitura";
    }

    void badFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        TestFolder dir;
        QString station = dir.filePath(kStation);
        // Each kind builds its bad file at the station path. "missing" builds nothing, and "no
        // name" makes the path empty.
        if (kind == "no name")
            station.clear();
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir(kStation));
        else if (kind == "empty")
            dir.write(kStation, {});
        else if (kind == "binary") {
            QByteArray bytes(4096, '\0');
            // A fixed seed gives the same 4096 bytes on every run.
            std::mt19937 random(7);
            for (char &byte : bytes)
                byte = char(random());
            dir.write(kStation, bytes);
        } else if (kind == "text")
            dir.write(kStation, "CrtP,Lote,Lan\r\n1,2,3\r\n");
        else if (kind == "no CrtP")
            QVERIFY(writeStation(station, {{"Cartela", FieldType::Integer}}, {{1}}));
        else if (kind == "damaged") {
            QVERIFY(writeStation(station, stationFields(), {{1, "", 1, 1}, {2, "", 1, 1}}));
            QByteArray bytes = dir.read(kStation);
            bytes[39] = 3; // the header counts three free pages where the file has none
            dir.write(kStation, bytes);
        } else if (kind == "index") {
            QVERIFY(writeStation(station, stationFields(), {{1, "", 1, 1}, {2, "", 1, 1}, {3, "", 1, 1}}));
            SqliteDatabase db;
            QVERIFY(db.open(station, SqliteDatabase::Mode::ReadWrite));
            // An index of the first two cards, then told it indexes every card.
            QVERIFY2(db.exec("CREATE UNIQUE INDEX extra ON data(CrtP) WHERE CrtP < 3;"
                             "PRAGMA writable_schema = ON;"
                             "UPDATE sqlite_schema SET sql = 'CREATE UNIQUE INDEX extra ON data(CrtP)' "
                             "WHERE name = 'extra';"),
                     qPrintable(db.errorString()));
        } else if (kind == "read-only") {
            QVERIFY(writeStation(station, stationFields(), {{1, "", 1, 1}}));
            // Removing write permission makes the file read-only; it is given back at the end of
            // the test.
            QVERIFY(QFile::setPermissions(station, QFile::ReadOwner | QFile::ReadUser));
        }
        // A refused import must leave the file byte for byte as it was.
        const QByteArray bytesBefore = dir.read(kStation);

        const StationImport::FileCheck check = StationImport::checkFile(station);
        QVERIFY(!check.ok());
        // checkFile alone already refuses, with this caption.
        QCOMPARE(check.refusal->caption, QStringLiteral("Verificação do arquivo a importar"));
        QVERIFY2(check.refusal->text.contains(message), qPrintable(check.refusal->text));

        AuthFixture auth;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        // The entry already in the register shows that a refused import neither adds nor removes
        // entries.
        QVERIFY(reg.insert({50, 1, 1}));
        const ImportRun run = importStation(station, reg, auth.authenticator);
        QVERIFY(!run.result.completed);
        // The import's failure is the same notice checkFile gives, and no log line is emitted.
        QCOMPARE(run.result.failure, check.refusal);
        QVERIFY(run.log.isEmpty());
        QCOMPARE(cardsOf(entriesOf(reg)), QList<int>{50});
        QCOMPARE(dir.read(kStation), bytesBefore);
        if (kind == "read-only")
            QFile::setPermissions(station, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Whatever the station wrote, the import ends: each row is registered or left in the file.
    void fuzzedRowsNeverBreakTheImport()
    {
        TestFolder dir;
        AuthFixture auth;
        // A fixed seed gives the same 300 rows on every run.
        std::mt19937 random(20240611);
        // Gives text shorter than longest, possibly empty. About a third of the characters are
        // digits and the rest are code units from 1 to 0xD7FF. That range stays below the
        // surrogates, so each character is valid on its own.
        const auto noise = [&random](int longest) {
            QString text;
            const int length = int(random() % unsigned(longest));
            for (int i = 0; i < length; ++i)
                text += QChar(char16_t(random() % 3 == 0 ? u'0' + random() % 10 : 1 + random() % 0xD7FF));
            return text;
        };
        QList<QVariantList> rows;
        // Every fourth row's card is a number from 0 to 1,999,999, so roughly half of those fall
        // outside the bank. Other cards are noise, and the lots are noise too.
        for (int i = 0; i < 300; ++i)
            rows << QVariantList{i % 4 == 0 ? QString::number(random() % 2'000'000) : noise(30), noise(12),
                                 noise(8), int(random() % 50)};
        const QString station = dir.filePath(kStation);
        QVERIFY(writeStation(station, stationFields(FieldType::String, FieldType::String), rows));
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        const ImportRun run = importStation(station, reg, auth.authenticator);
        QVERIFY(run.result.completed);
        // Each row either went into the register or is still in the file, whatever its content.
        QCOMPARE(run.result.inserted + stationCards(station).size(), rows.size());
        QCOMPARE(reg.count(), run.result.inserted);
        VERIFY_REGISTER_MATCHES_FILE(reg);
    }

    // Killed anywhere, the register holds whole batches of the file's first cards and the station
    // file the rest, with at most the batch in flight as well; importing again takes that batch out
    // of the file without counting it, and completes without doubles.
    void killedImportCompletesWithoutDoubles_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("between the register's commit and the station file's") << "between";
        QTest::newRow("halfway through the rows") << "anywhere";
    }

    void killedImportCompletesWithoutDoubles()
    {
        QFETCH(QString, mode);
        TestFolder dir;
        const QString station = dir.filePath(kStation);
        // Lot is card % 7 and launch is card % 5; for card 12 that gives lot 5 and launch 2. This
        // lets each register entry be checked against its own card.
        const auto expected = [](int card) { return RegisterEntry{card, card % 7, card % 5}; };
        {
            LocalTable table(dir.folder(), kStation);
            table.defineFields(stationFields());
            QVERIFY(table.create());
            LocalTable::Appender row(table);
            for (int card = 1; card <= kKillRows; ++card) {
                row.setInteger(0, card);
                row.setText(1, QStringLiteral("asfdvgdsaf"));
                row.setInteger(2, *expected(card).lote);
                row.setInteger(3, *expected(card).lan);
                QVERIFY(row.append());
            }
            QVERIFY(table.close());
        }
        // The import runs in a child process until it is killed, in the chosen mode.
        QVERIFY(KilledImport::runUntilKilled(dir.path(), station, mode));

        ValidationRegister reg(dir.folder());
        QVERIFY2(reg.open(), qPrintable(reg.errorString()));
        const int registered = reg.count();
        QVERIFY(registered > 0);
        QVERIFY2(registered < kKillRows, "the kill came too late to test anything");
        // The register only ever gains whole batches.
        QCOMPARE(registered % BatchedInserts::kBatchCards, 0);
        for (int card = 1; card <= registered; ++card)
            QVERIFY2(reg.entry(card) == expected(card), qPrintable(QString::number(card)));
        const QList<int> left = stationCards(station);
        QVERIFY(left.size() >= kKillRows - registered);
        // The file keeps every unregistered row and at most one extra batch that is registered but
        // not yet removed.
        QVERIFY(left.size() <= kKillRows - registered + BatchedInserts::kBatchCards);
        // The file's last card is never imported before the kill.
        QCOMPARE(left.last(), kKillRows);
        if (mode == "between") {
            // With kBatchesBeforeTheKill batches registered, the file still begins with the first
            // card of the last one. For example, with 3 batches of B cards, the first card left is
            // 2B + 1.
            QCOMPARE(registered, KilledImport::kBatchesBeforeTheKill * BatchedInserts::kBatchCards);
            // The third batch is registered and still in the file.
            QCOMPARE(left.first(), registered - BatchedInserts::kBatchCards + 1);
        }

        AuthFixture auth;
        const ImportRun again = importStation(station, reg, auth.authenticator);
        QVERIFY(again.result.completed);
        // Rows already registered from the interrupted batch count as recovered, not as repeated.
        QCOMPARE(again.result.repeated, 0);
        QCOMPARE(again.result.inserted, kKillRows - registered);
        // recovered is the rows left beyond the unregistered ones. In "between" mode that is
        // exactly one batch.
        QCOMPARE(again.result.recovered, left.size() - (kKillRows - registered));
        if (mode == "between")
            QCOMPARE(again.result.recovered, BatchedInserts::kBatchCards);
        QCOMPARE(reg.count(), kKillRows);
        for (int card = 1; card <= kKillRows; ++card)
            QVERIFY2(reg.entry(card) == expected(card), qPrintable(QString::number(card)));
        VERIFY_REGISTER_MATCHES_FILE(reg);
        QVERIFY(stationCards(station).isEmpty());
        QVERIFY(!QFileInfo::exists(StationImport::journalPath(station)));
    }
};

int main(int argc, char **argv)
{
    // When runAsChild yields a value, this process is a kill-test child and exits with that value
    // before any test object exists. Otherwise the test class runs.
    if (const std::optional<int> child = KilledImport::runAsChild(argc, argv, runChildImport))
        return *child;
    QCoreApplication app(argc, argv);
    TestStationImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stationimport.moc"
