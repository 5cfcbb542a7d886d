/*
 * Checks, end to end, that running an event writes each step that decides the winner into the
 * audit log, and that the command-line tool's chain check agrees with the file. The first test
 * drives validations, a manual draw with one ball taken back, and a lucky spin through
 * EventSession. It then reads the rows straight from the log's SQLite table and compares a
 * one-line summary of each with an expected list, along with the hashes they carry. Next it edits
 * one row below the program and expects the tool to name that entry as the break. The second test
 * runs a text import through the tool and checks its batch and import entries.
 */
#include "CliRunner.h"
#include "TestFolder.h"
#include "audit/AuditChain.h"
#include "platform/Sqlite.h"
#include "shell/EventSession.h"
#include "spin/LuckySpin.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

// The log's file name inside the home folder; readLog reads it, and the first test edits it
// directly.
const QString kLog = QStringLiteral("Auditoria.cds");

// One log row as read back: its kind, and its details parsed from the stored JSON.
struct Logged
{
    QString tipo;
    QJsonObject dados;
};

// Returns the rows in sequence order. If the file cannot be opened read-only, the list is empty,
// so the list comparison that follows fails.
QList<Logged> readLog(const TestFolder &dir)
{
    SqliteDatabase db;
    if (!db.open(dir.filePath(kLog), SqliteDatabase::Mode::ReadOnly))
        return {};
    QList<Logged> entries;
    SqliteStatement rows(db, QStringLiteral("SELECT Tipo, Dados FROM Auditoria ORDER BY Seq"));
    while (rows.step() == SqliteStatement::Step::Row)
        entries << Logged{rows.columnText(0), QJsonDocument::fromJson(rows.columnText(1).toUtf8()).object()};
    return entries;
}

// The fields of an entry that say what happened, "campo=valor" in the order given.
QString summary(const Logged &entry, const QStringList &fields)
{
    // The kind leads, so an entry with no fields asked for, such as the program start, sums up as
    // its kind alone.
    QStringList parts{entry.tipo};
    for (const QString &field : fields) {
        // A missing key gives an undefined value whose string is empty; that is how "lote="
        // appears for a card validated without a batch.
        const QJsonValue value = entry.dados.value(field);
        // Arrays are written as compact JSON, for example ordem=[20]. Any other value goes through
        // its variant's string, so true reads "true" and 3 reads "3".
        parts << field + QLatin1Char('=') +
                     (value.isArray()
                          ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                          : value.toVariant().toString());
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestAuditWiring : public QObject
{
    Q_OBJECT

private slots:
    // A small event run through the core, as the window and the command-line tool run it: the log
    // holds each step that decides who wins, in the order it happened, and checks whole.
    void aSmallEventIsLoggedStepByStep()
    {
        // The home folder holds the log and the program's other files; the desktop folder is
        // handed to startup as the desktop place.
        TestFolder home;
        TestFolder desktop;
        auto session = std::make_unique<EventSession>(home.folder());
        // Startup may raise notices, but none under the event log's caption; the text of any such
        // notice is printed on failure.
        const StartupReport started = session->startProgram(DesktopPlaces{desktop.path(), {}});
        QVERIFY(started.succeeded());
        for (const Notice &notice : started.notices)
            QVERIFY2(notice.caption != EventLog::kCaption, qPrintable(notice.text));

        ValidationRegister &sold = session->validationRegister();
        // Card 5 goes in with empty batch and LAN fields, which the expected entry shows as "lote=
        // lan=".
        QVERIFY(sold.insert({5, {}, {}}));
        // Cards 10 to 12 go in as batch 3, LAN 1, and then 11 is removed. That leaves 5, 10 and 12
        // sold when the draw starts, hence cartelas=3 and the three-line fingerprint below.
        QVERIFY(sold.registerRange(10, 12, 3, 1).ok);
        QVERIFY(sold.remove(11));
        DrawSession &draw = session->drawSession();
        QVERIFY(draw.confirmType(CardKind::TwentyFive, 0).accepted());
        QVERIFY(draw.start(DrawMode::Manual).accepted());
        // Ball 7 typed, then 20 clicked, then 7 taken back: the count goes 1, 2, 1, and the ended
        // draw's order holds only 20.
        QVERIFY(draw.enterBall(7, BallEntry::Typed).accepted());
        QVERIFY(draw.enterBall(20, BallEntry::Clicked).accepted());
        QVERIFY(draw.takeBack(7, BallEntry::Typed).accepted());
        QVERIFY(draw.end().accepted());
        // The spin chooses among the sold cards; its logged entry must name the card it chose.
        LuckySpin spin(sold, session->luckySpinTable());
        SpinCard prize;
        QCOMPARE(spin.choose(&prize), LuckySpin::Outcome::Drawn);
        QVERIFY(spin.record(prize));

        const QList<Logged> entries = readLog(home);
        const QStringList expected{
            "programa-iniciado",
            "cartela-validada cartela=5 lote= lan=",
            "faixa-validada de=10 ate=12 lote=3 lan=1 inseridas=3",
            "cartela-excluida cartela=11 lote=3 lan=1",
            "sorteio-iniciado modo=manual tipo=25 premio=Cartela cheia cartelas=3",
            "pedra pedra=7 como=digitada contadas=1",
            "pedra pedra=20 como=clicada contadas=2",
            "pedra-retirada pedra=7 como=digitada contadas=1",
            "sorteio-encerrado pedras=1 ordem=[20]",
            "giro-da-sorte giro=1",
        };
        // Field lists line up with the log's entries by position. fields.value(i) gives an empty
        // list past the end, so an unexpected extra entry sums up as its kind alone and fails the
        // comparison.
        const QList<QStringList> fields{{},
                                        {"cartela", "lote", "lan"},
                                        {"de", "ate", "lote", "lan", "inseridas"},
                                        {"cartela", "lote", "lan"},
                                        {"modo", "tipo", "premio", "cartelas"},
                                        {"pedra", "como", "contadas"},
                                        {"pedra", "como", "contadas"},
                                        {"pedra", "como", "contadas"},
                                        {"pedras", "ordem"},
                                        {"giro"}};
        QStringList found;
        for (qsizetype i = 0; i < entries.size(); ++i)
            found << summary(entries[i], fields.value(i));
        QCOMPARE(found, expected);

        // The fingerprint is the documented one, over the cards sold when the draw started.
        const QByteArray soldCards = "5;;\n10;3;1\n12;3;1\n";
        // The fingerprint input is one "card;batch;lan" line per sold card in ascending order,
        // with empty fields for card 5.
        QCOMPARE(
            entries[4].dados.value(QStringLiteral("impressao")).toString(),
            QString::fromLatin1(QCryptographicHash::hash(soldCards, QCryptographicHash::Sha256).toHex()));
        // Only checks that the start entry carries some sha256 value, not what that value is.
        QVERIFY(!entries[0].dados.value(QStringLiteral("sha256")).toString().isEmpty());
        QCOMPARE(entries[9].dados.value(QStringLiteral("cartela")).toString(), prize.text());

        // Without a file argument, the tool checks the log in the given home folder. It must exit
        // with 0 and report all ten entries as whole.
        const CliRun whole = runCli(home.path(), {"auditoria", "verificar"});
        QCOMPARE(whole.status, 0);
        QVERIFY2(whole.out.contains(QStringLiteral("íntegro: %1 entradas").arg(expected.size())),
                 qPrintable(whole.out));

        // The session is destroyed first, so the log is closed before it is opened for writing.
        session.reset();
        SqliteDatabase db;
        QVERIFY(db.open(home.filePath(kLog), SqliteDatabase::Mode::ReadWrite));
        // Seq 7 is the seventh entry, the clicked ball 20. Changing its details without touching
        // its hash must make the tool exit with 1 and name entry 7.
        QVERIFY(db.exec(QStringLiteral("UPDATE Auditoria SET Dados=replace(Dados, '20', '21') WHERE Seq=7")));
        db.close();
        // This time the log's path is passed explicitly after the command.
        const CliRun edited = runCli(home.path(), {"auditoria", "verificar", home.filePath(kLog)});
        QCOMPARE(edited.status, 1);
        QVERIFY2(edited.out.contains(QStringLiteral("rompe na entrada 7")), qPrintable(edited.out));
    }

    // An import run by the command-line tool: its cards as one batch, then one entry naming the file
    // by its hash, with the counts.
    void anImportIsLoggedWithItsFilesHash()
    {
        TestFolder home;
        // The file has CRLF lines: 5, 6, a line that is no number, 7, and 5 again. The expected
        // counts read this as four numbers read, one repeated and three inserted.
        const QByteArray sold = "5\r\n6\r\nnada\r\n7\r\n5\r\n";
        home.write(QStringLiteral("vendidas.txt"), sold);
        const CliRun run =
            runCli(home.path(), {"importar", "texto", home.filePath(QStringLiteral("vendidas.txt"))});
        QVERIFY2(run.status == 0, qPrintable(run.err));

        const QList<Logged> entries = readLog(home);
        QStringList found;
        for (const Logged &entry : entries)
            found << summary(entry, {"inseridas", "excluidas", "origem", "lidas", "repetidas", "concluida"});
        QCOMPARE(found,
                 (QStringList{
                     "programa-iniciado inseridas= excluidas= origem= lidas= repetidas= concluida=",
                     "lote-de-validacoes inseridas=3 excluidas=0 origem= lidas= repetidas= concluida=",
                     "importacao inseridas=3 excluidas= origem=texto lidas=4 repetidas=1 concluida=true"}));
        // The batch entry's hash covers the inserted cards in the same "card;batch;lan" line form
        // as the draw fingerprint, with empty batch and LAN.
        QCOMPARE(entries[1].dados.value(QStringLiteral("inseridas_sha256")).toString(),
                 QString::fromLatin1(
                     QCryptographicHash::hash("5;;\n6;;\n7;;\n", QCryptographicHash::Sha256).toHex()));
        // The import entry's sha256 covers the file's raw bytes, including the CRLFs and the
        // rejected line.
        QCOMPARE(entries[2].dados.value(QStringLiteral("sha256")).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(sold, QCryptographicHash::Sha256).toHex()));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestAuditWiring)
#include "tst_auditwiring.moc"
