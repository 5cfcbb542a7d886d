#include "KilledImport.h"
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "carddata/tables/TableFiles.h"
#include "validation/BatchedInserts.h"
#include "validation/CsvImport.h"
#include "validation/TextFileLines.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

Q_DECLARE_METATYPE(CsvField::Kind)

namespace {

// The import list as another program finds ValTxt.cds, while the import may still hold it open.
std::vector<RegisterEntry> listOnDisk(const TestFolder &dir)
{
    LocalTable list(dir.folder(), TableFiles::csvValidations().fileName);
    std::vector<RegisterEntry> rows;
    if (!list.open(LocalTable::Access::ReadOnly) || !list.setOrdering({"Numero"}))
        return rows;
    for (bool more = list.first(); more; more = list.next())
        rows.push_back({list.field("Numero").toInt(), list.field("Lote").toInt(), list.field("Lan").toInt()});
    return rows;
}

// An import into the register of a fresh folder, its log kept.
struct ImportFixture
{
    TestFolder dir;
    ValidationRegister reg{dir.folder()};
    CsvImport import{reg, dir.folder()};
    QStringList log;
    QList<int> committed;

    ImportFixture() { QVERIFY(reg.open()); }

    CsvImport::Result run(const QByteArray &csv)
    {
        dir.write("vendas.csv", csv);
        return runPath(dir.filePath("vendas.csv"));
    }

    CsvImport::Result runPath(const QString &path)
    {
        log.clear();
        committed.clear();
        return import.run(path, {[this](const QString &line) { log << line; },
                                 {},
                                 [this](int inserted) { committed << inserted; }});
    }

    std::vector<RegisterEntry> listOnDisk() const { return ::listOnDisk(dir); }
};

QByteArray codes(const QList<int> &cards, char separator = ',')
{
    QByteArrayList texts;
    for (int card : cards)
        texts << CardCode(card).toLatin1();
    return texts.join(separator);
}

constexpr int kKillCards = 6 * BatchedInserts::kBatchCards;

// Child process of the kill test: imports the file; "committed" stops itself dead right after the
// third batch reached the register.
int runChildImport(const QString &folderPath, const QString &csvPath, const QString &mode)
{
    const WorkingFolder folder(folderPath);
    ValidationRegister reg(folder);
    if (!reg.open())
        return 3;
    CsvImport import(reg, folder);
    return import.run(csvPath, KilledImport::childObserver(mode == QLatin1String("committed"))).ok ? 0 : 4;
}

} // namespace

class TestCsvImport : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAreRead_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<CsvField::Kind>("kind");
        QTest::addColumn<int>("card");
        using K = CsvField::Kind;
        QTest::newRow("code") << "19" << K::Card << 1;
        QTest::newRow("blanks and controls around") << " \t108\r\x01 " << K::Card << 10;
        QTest::newRow("leading zeros") << "0000019" << K::Card << 1;
        QTest::newRow("highest card") << CardCode(1'000'000) << K::Card << 1'000'000;
        QTest::newRow("highest card as its barcode reads") << "0000003" << K::Card << 1'000'000;
        QTest::newRow("six zeros and another digit") << "0000004" << K::WrongDigit << 0;
        QTest::newRow("wrong digit") << "18" << K::WrongDigit << 0;
        QTest::newRow("one digit") << "5" << K::WrongDigit << 0;
        QTest::newRow("above the bank") << CardCode(1'000'001) << K::OutsideBank << 0;
        QTest::newRow("overflowing, digit right")
            << "1234567890123456789012345" + QString(checkDigit(u"1234567890123456789012345"))
            << K::OutsideBank << 0;
        QTest::newRow("zero") << "0" << K::Ignored << 0;
        QTest::newRow("zeros, the code of no card") << "000" << K::Ignored << 0;
        QTest::newRow("negative") << "-19" << K::Ignored << 0;
        QTest::newRow("negative zero") << "-0" << K::Ignored << 0;
        QTest::newRow("empty") << "" << K::Ignored << 0;
        QTest::newRow("blanks only") << "   " << K::Ignored << 0;
        QTest::newRow("text") << "abc" << K::Ignored << 0;
        QTest::newRow("semicolons") << "19;108" << K::Ignored << 0;
        QTest::newRow("blank inside") << "1 9" << K::Ignored << 0;
        QTest::newRow("sign alone") << "-" << K::Ignored << 0;
        QTest::newRow("plus sign") << "+19" << K::Ignored << 0;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٩") << K::Ignored << 0;
    }
    void fieldsAreRead()
    {
        QFETCH(QString, field);
        QFETCH(CsvField::Kind, kind);
        QFETCH(int, card);
        const CsvField::Read read = CsvField::read(field);
        QCOMPARE(read.kind, kind);
        QCOMPARE(read.card, card);
    }

    void firstImportRegistersAndLogsRepeats()
    {
        ImportFixture f;
        const CsvImport::Result result = f.run("19,108\r\n19\r\n");
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.launch, 1);
        QCOMPARE(f.log,
                 (QStringList{"Catela1-9, já validada anteriormente no lote 0 lan 1", "OPERAÇÃO CONCLUIDA.",
                              "Cartalas inseridas =2", "Cartalas repetidas =1"}));
        QCOMPARE(entriesOf(f.reg), (std::vector<RegisterEntry>{{1, 0, 1}, {10, 0, 1}}));
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        QCOMPARE(f.listOnDisk(), (std::vector<RegisterEntry>{{1, 0, 1}, {10, 0, 1}}));
    }

    void blanksSemicolonsAndWrongDigits()
    {
        ImportFixture f;
        QVERIFY(f.reg.insert({1, {}, {}}));
        const CsvImport::Result result = f.run("19;108\n 19 , 118 , 205 \n18,abc,,\n");
        QVERIFY(result.ok);
        // 19;108 names no card; 118 has a wrong digit and is not even logged; 205 is card 20.
        QCOMPARE(f.log,
                 (QStringList{"Catela1-9, já validada anteriormente no lote  lan ", "OPERAÇÃO CONCLUIDA.",
                              "Cartalas inseridas =1", "Cartalas repetidas =1"}));
        QCOMPARE(entriesOf(f.reg), (std::vector<RegisterEntry>{{1, {}, {}}, {20, 0, 1}}));
    }

    // A right code for a card above the bank is logged and counted; 0 and negative numbers are no
    // codes at all and pass unseen, like text.
    void onlyCodesAboveTheBankAreLoggedAsOutsideIt()
    {
        ImportFixture f;
        const QByteArray csv = "19," + CardCode(1'000'001).toLatin1() + ",0,-19,00,-6,108," +
                               CardCode(1'000'000).toLatin1() + "\n";
        const CsvImport::Result result = f.run(csv);
        QVERIFY(result.ok);
        QCOMPARE(result.outsideBank, 1);
        QCOMPARE(cardsOf(entriesOf(f.reg)), (QList<int>{1, 10, 1'000'000}));
        QCOMPARE(f.log,
                 (QStringList{"Cartela 1000001 ignorada: não existe no banco de cartelas (1 a 1.000.000).",
                              "OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =3", "Cartalas repetidas =0",
                              "Cartelas fora do banco ignoradas =1"}));

        QVERIFY(f.run("0,-19,-0\n").ok);
        QCOMPARE(f.log,
                 (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =0", "Cartalas repetidas =0"}));
    }

    void eachImportTakesTheFirstFreeLaunchOfLotZero()
    {
        ImportFixture f;
        QVERIFY(f.reg.insert({500, 7, 1})); // launches of other lots do not count
        QCOMPARE(f.run("19\n").launch, 1);
        QCOMPARE(f.run("108\n").launch, 2);
        // An import that inserts nothing leaves its launch free for the next one.
        QCOMPARE(f.run("19,108\n").launch, 3);
        QCOMPARE(f.run("205\n").launch, 3);
        QCOMPARE(f.reg.entry(20)->lan, 3);
        QVERIFY(f.reg.removeLaunch(0, 2));
        QCOMPARE(CsvImport::nextLaunch(f.reg), 2);

        ImportFixture full;
        for (int lan = 1; lan <= 99; ++lan)
            QVERIFY(full.reg.insert({lan, 0, lan}));
        QCOMPARE(full.run(codes({200})).launch, 100);
        QCOMPARE(full.run(codes({201})).launch, 100);
    }

    void theListHoldsOnlyTheLastImportInCardOrder()
    {
        ImportFixture f;
        QVERIFY(f.run(codes({30, 2})).ok);
        QVERIFY(f.run(codes({7, 2, 5})).ok);
        QCOMPARE(f.listOnDisk(), (std::vector<RegisterEntry>{{5, 0, 2}, {7, 0, 2}}));
    }

    // Whole batches reach the disk one by one, each on the list once the register holds it; a
    // failure in the middle keeps the batches before it, in the register and in the list alike.
    void batchesReachTheDiskAndAFailureKeepsThoseBefore()
    {
        ImportFixture f;
        QList<int> cards;
        for (int card = 1; card <= 2 * BatchedInserts::kBatchCards + 500; ++card)
            cards << (card * 7919) % 1'000'000 + 1; // scattered, all different
        f.dir.write("vendas.csv", codes(cards, '\n'));
        QList<int> committed;
        QList<qsizetype> listedWhenCommitted;
        CsvImport::Result result =
            f.import.run(f.dir.filePath("vendas.csv"),
                         {[](const QString &) {},
                          {},
                          [&](int inserted) {
                              committed << inserted;
                              const std::vector<RegisterEntry> registered = entriesInFile(f.reg.filePath());
                              listedWhenCommitted
                                  << (listOnDisk(f.dir) == registered ? qsizetype(registered.size()) : -1);
                          }});
        QVERIFY(result.ok);
        const QList<int> batchEnds{BatchedInserts::kBatchCards, 2 * BatchedInserts::kBatchCards,
                                   int(cards.size())};
        QCOMPARE(committed, batchEnds);
        QCOMPARE(listedWhenCommitted, (QList<qsizetype>(batchEnds.begin(), batchEnds.end())));
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        QCOMPARE(f.listOnDisk(), entriesOf(f.reg));

        ImportFixture failing;
        // The register goes away after the first batch: the import stops at the next card.
        failing.dir.write("vendas.csv", codes(cards, '\n'));
        result = failing.import.run(failing.dir.filePath("vendas.csv"),
                                    {[](const QString &) {}, {}, [&failing](int) { failing.reg.close(); }});
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(result.inserted, BatchedInserts::kBatchCards);
        const std::vector<RegisterEntry> onDisk = entriesInFile(failing.reg.filePath());
        QList<int> expected = cards.first(BatchedInserts::kBatchCards);
        std::sort(expected.begin(), expected.end());
        QCOMPARE(cardsOf(onDisk), expected);
        QCOMPARE(failing.listOnDisk(), onDisk);
    }

    // A batch put on the list ahead of a register commit that then failed leaves the list again;
    // the cards the register holds from the launch stay, and so do the batches before.
    void aBatchTheRegisterLostLeavesTheList()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        CsvImportList list(dir.folder());
        QVERIFY(list.start());
        QVERIFY(list.add({4, 2, 9}, 3));
        for (int card : {4, 2, 9})
            QVERIFY(reg.insert({card, 0, 3}));
        QVERIFY(list.add({12, 6, 5, 8, 7}, 3));
        QVERIFY(reg.insert({6, 0, 3}));
        QVERIFY(reg.insert({5, 0, 2})); // another import's card: not this launch's
        QVERIFY(reg.insert({7, {}, {}}));
        QVERIFY(list.withdrawUnregistered({12, 6, 5, 8, 7}, 3, reg));
        QCOMPARE(listOnDisk(dir), (std::vector<RegisterEntry>{{2, 0, 3}, {4, 0, 3}, {6, 0, 3}, {9, 0, 3}}));
        QVERIFY(list.close());
    }

    // What must reach the disk before a batch's cards is told each batch while its cards are not
    // on disk yet; refusing undoes that batch and stops the inserts, the batches before it stay.
    void aRefusalJustBeforeACommitUndoesThatBatch()
    {
        ImportFixture f;
        QList<qsizetype> onDiskWhenTold;
        QList<int> toldSizes;
        QList<int> committed;
        BatchedInserts inserts(
            f.reg,
            [&committed](const std::vector<int> &cards, QString *) {
                committed << int(cards.size());
                return true;
            },
            [&](const std::vector<int> &cards, QString *error) {
                toldSizes << int(cards.size());
                onDiskWhenTold << qsizetype(entriesInFile(f.reg.filePath()).size());
                if (onDiskWhenTold.size() < 2)
                    return true;
                *error = QStringLiteral("recusado");
                return false;
            });
        int card = 1;
        while (card <= 2 * BatchedInserts::kBatchCards && inserts.insert({card, 3, 1}))
            ++card;
        QCOMPARE(card, 2 * BatchedInserts::kBatchCards); // the card that closed the second batch
        QCOMPARE(inserts.errorString(), QString("recusado"));
        QVERIFY(!inserts.finish());
        QCOMPARE(toldSizes, (QList<int>{BatchedInserts::kBatchCards, BatchedInserts::kBatchCards}));
        QCOMPARE(onDiskWhenTold, (QList<qsizetype>{0, BatchedInserts::kBatchCards}));
        QCOMPARE(committed, QList<int>{BatchedInserts::kBatchCards});
        QCOMPARE(f.reg.count(), BatchedInserts::kBatchCards);
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
    }

    void badFilesSayWhyAndLeaveTheRegister_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "nada.csv"
                                 << "não foi encontrado";
        QTest::newRow("folder") << "pasta"
                                << "é uma pasta";
    }
    void badFilesSayWhyAndLeaveTheRegister()
    {
        QFETCH(QString, name);
        QFETCH(QString, says);
        ImportFixture f;
        QVERIFY(f.reg.insert({3, 0, 1}));
        QDir(f.dir.path()).mkdir("pasta");
        const CsvImport::Result result = f.runPath(f.dir.filePath(name));
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(says), qPrintable(result.error));
        QCOMPARE(entriesOf(f.reg), (std::vector<RegisterEntry>{{3, 0, 1}}));
        QVERIFY(f.log.isEmpty());
    }

    void emptyBinaryAndOneHugeLine()
    {
        ImportFixture f;
        CsvImport::Result result = f.run({});
        QVERIFY(result.ok);
        QCOMPARE(f.log,
                 (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =0", "Cartalas repetidas =0"}));

        QByteArray binary(200'000, Qt::Uninitialized);
        QRandomGenerator random(77);
        for (char &b : binary)
            b = char(random.bounded(256));
        result = f.run(binary);
        QVERIFY(result.ok);
        VERIFY_REGISTER_MATCHES_FILE(f.reg);

        // One line as long as four of the reader's blocks and as two and a half of the register's
        // batches: the first cards of the bank, then card 1 again and again. (Every card of the bank
        // on a line of 10 MB is bench_csvimport's.)
        QList<int> cards(2 * BatchedInserts::kBatchCards + BatchedInserts::kBatchCards / 2);
        std::iota(cards.begin(), cards.end(), 1);
        QByteArray line = codes(cards);
        int repeats = 0;
        for (; line.size() < 4 * TextFileLines::kBlockSize; ++repeats)
            line += ",19";
        QVERIFY(repeats > 0);
        ImportFixture big;
        result = big.run(line);
        QVERIFY(result.ok);
        QCOMPARE(result.inserted, cards.size());
        QCOMPARE(result.repeated, repeats);
        QCOMPARE(big.reg.count(), cards.size());
        // A single line is written in batches as a file of many lines is.
        QCOMPARE(big.committed, (QList<int>{BatchedInserts::kBatchCards, 2 * BatchedInserts::kBatchCards,
                                            int(cards.size())}));
    }

    // Random text among real codes: the import never stops, and registers exactly the codes whose
    // check digit is right, once each.
    void fuzzedLines()
    {
        QRandomGenerator random(2024);
        const QByteArray noise = " \t\r;,.-+abc0123456789\x80\xff";
        for (int round = 0; round < 40; ++round) {
            ImportFixture f;
            QByteArray csv;
            QSet<int> planted;
            for (int line = 0; line < 200; ++line) {
                for (int piece = random.bounded(6); piece > 0; --piece) {
                    if (random.bounded(3) == 0) {
                        const int card = random.bounded(1, 1'000'001);
                        planted.insert(card);
                        csv += ',' + CardCode(card).toLatin1() + ',';
                    } else {
                        for (int c = random.bounded(12); c > 0; --c)
                            csv += noise[random.bounded(noise.size())];
                    }
                }
                csv += random.bounded(2) ? "\r\n" : "\n";
            }
            const CsvImport::Result result = f.run(csv);
            QVERIFY(result.ok);
            for (int card : planted)
                QVERIFY(f.reg.contains(card));
            QCOMPARE(result.inserted, f.reg.count());
            VERIFY_REGISTER_MATCHES_FILE(f.reg);
            for (const RegisterEntry &entry : entriesOf(f.reg))
                QCOMPARE(entry, (RegisterEntry{entry.numero, 0, 1}));
        }
    }

    // Killed anywhere, the list holds every card the register took from the import, and at most
    // the one batch that was on its way to the register besides; killed right after a batch
    // reached the register, the two agree card for card.
    void aKilledImportLeavesNoRegisteredCardOffTheList_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("right after the register's commit") << "committed";
        QTest::newRow("halfway through the file") << "anywhere";
    }
    void aKilledImportLeavesNoRegisteredCardOffTheList()
    {
        QFETCH(QString, mode);
        TestFolder dir;
        QList<int> cards(kKillCards);
        std::iota(cards.begin(), cards.end(), 1);
        dir.write("vendas.csv", codes(cards, '\n'));
        QVERIFY(KilledImport::runUntilKilled(dir.path(), dir.filePath("vendas.csv"), mode));

        const std::vector<RegisterEntry> registered = entriesInFile(dir.filePath("Validadas.cds"));
        QVERIFY(!registered.empty());
        QVERIFY2(int(registered.size()) < kKillCards, "the kill came too late to test anything");
        QCOMPARE(int(registered.size()) % BatchedInserts::kBatchCards, 0);
        for (const RegisterEntry &entry : registered)
            QCOMPARE(entry, (RegisterEntry{entry.numero, 0, 1}));
        std::vector<RegisterEntry> listed = listOnDisk(dir);
        if (mode == "committed") {
            QCOMPARE(int(registered.size()),
                     KilledImport::kBatchesBeforeTheKill * BatchedInserts::kBatchCards);
            QCOMPARE(listed, registered);
            return;
        }
        QVERIFY(std::includes(
            listed.begin(), listed.end(), registered.begin(), registered.end(),
            [](const RegisterEntry &a, const RegisterEntry &b) { return a.numero < b.numero; }));
        const qsizetype ahead = qsizetype(listed.size()) - qsizetype(registered.size());
        QVERIFY2(ahead == 0 || ahead == BatchedInserts::kBatchCards, qPrintable(QString::number(ahead)));
    }
};

int main(int argc, char **argv)
{
    if (const std::optional<int> child = KilledImport::runAsChild(argc, argv, runChildImport))
        return *child;
    QCoreApplication app(argc, argv);
    TestCsvImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_csvimport.moc"
