/*
 * Tests the export class directly, over a bank loaded once from the built-in faces plus the
 * complement, the way the program loads it without the full database. runExport builds an
 * authenticator from the bank and a password, runs the export into a working folder and collects
 * the progress lines in order. The tests compare files with the golden bytes, check single records
 * field by field, read card numbers back with cardsByLine to check how requests split into files
 * and lines, and check how failures to write are reported. FileSizeLimit makes writes past a size
 * fail in this process, as a full disk would.
 */
#include "CartgrafGolden.h"
#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "carddata/CardPassword.h"
#include "exports/cartgraf/CartgrafExport.h"
#include "exports/cartgraf/CartgrafRecord.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Needed for CartgrafRequest to be a column of splitsIntoFiles' data.
Q_DECLARE_METATYPE(CartgrafRequest)

namespace {

struct ExportRun
{
    CartgrafResult result;
    QStringList progress;
};

ExportRun runExport(const CardBank &bank, const CardPassword &password, const CartgrafRequest &request,
                    const QString &folder)
{
    const CardAuthenticator authenticator{bank, password, 1};
    ExportRun run;
    run.result =
        CartgrafExport(bank, authenticator).run(request, WorkingFolder(folder), [&run](const QString &line) {
            run.progress << line;
        });
    return run;
}

// The card numbers of each record line of a CARTGRAF file (the header left out).
QList<QList<qint64>> cardsByLine(const QByteArray &bytes)
{
    QList<QList<qint64>> lines;
    QList<QByteArray> rows = bytes.split('\n');
    rows.removeFirst(); // header
    // The file ends in CR LF, so splitting on LF leaves an empty last element.
    rows.removeLast();  // after the final CR LF
    for (const QByteArray &row : rows) {
        const QList<QByteArray> fields = row.chopped(1).split(';'); // chopped: the CR
        QList<qint64> cards;
        // The card number is the first field of each group of CartgrafRecord::kFieldsPerCard; the
        // "at + 1" bound keeps the empty field after the final separator from being read as a
        // card.
        for (qsizetype at = 0; at + 1 < fields.size(); at += CartgrafRecord::kFieldsPerCard)
            cards << (fields[at] == "000000" ? 1000000 : fields[at].toLongLong());
        lines << cards;
    }
    return lines;
}

// Makes every write past `bytes` fail in this process, as a full disk would, until destroyed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limits are saved so the destructor can restore them; the hard limit is kept, so
        // lowering the soft limit needs no privilege.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Past the limit the kernel also raises SIGXFSZ, which would end the test run.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_saved.rlim_max};
        // Left false when the limit cannot be set; the test checks active() rather than passing
        // without a full disk.
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // Restores the file-size limit and the signal handling, in that order, on leaving the
        // scope.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace

class TestCartgrafExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The bank the program itself loads without the full database: the built-in faces plus a
        // complement reaching the end of the bank.
        CartgrafGolden::writeComplement(m_bankFolder);
        // No banco1mi.db exists in the folder, so the load falls back to the built-in faces and
        // the complement.
        const CardBankLoad load = fillCardBank(m_bank, m_bankFolder.folder(), QStringLiteral("banco1mi.db"));
        QCOMPARE(load.source, CardBankLoad::Source::BuiltIn);
        // 1,000,000 has a face only through the complement, while 999,999 has none, which bank-end
        // depends on.
        QVERIFY(m_bank.hasFace(1000000));
        QVERIFY(!m_bank.hasFace(999999));
    }

    void writesTheExpectedFiles_data() { CartgrafGolden::addCaseColumns(); }
    void writesTheExpectedFiles()
    {
        QFETCH(QString, firstCard);
        QFETCH(QString, quantity);
        QFETCH(QString, cardsPerLine);
        QFETCH(QString, cardsPerFile);
        QFETCH(QString, password);
        QFETCH(QString, golden);

        CardPassword cardPassword;
        if (!password.isEmpty())
            QVERIFY(cardPassword.set(password));
        const CartgrafInputReading reading =
            readCartgrafInput({firstCard, quantity, cardsPerLine, cardsPerFile});
        // Loose inputs such as " 1 " or "um" cards per line still read as an export request.
        QCOMPARE(reading.outcome, CartgrafInputReading::Outcome::Export);

        TestFolder out;
        const ExportRun run = runExport(m_bank, cardPassword, reading.request, out.path());
        QVERIFY2(run.result.ok(), qPrintable(run.result.error));
        CartgrafGolden::compareWithGolden(out.path(), golden);
        QCOMPARE(run.progress, CartgrafGolden::progressLinesFor(golden));
    }

    void cardOneReadsAsItAlwaysHas()
    {
        TestFolder out;
        // The request is first card, quantity, cards per line, cards per file.
        const ExportRun run = runExport(m_bank, CardPassword(), {1, 1, 1, 100}, out.path());
        QVERIFY(run.result.ok());
        const QByteArray bytes = out.read(QStringLiteral("CARTGRAF.CSV"));
        // The header is in single-byte Latin-1, not UTF-8.
        QVERIFY(bytes.startsWith("CartelaD;D\xEDgitoD;CODBARRA3OF9D;D1;D2;"));
        // Card number in six digits, its check digit, the barcode text of number and digit between
        // asterisks, the 25 numbers of the face, then empty fields.
        QVERIFY(
            bytes.endsWith("\r\n000001;9;*0000019*;01;13;14;04;11;18;22;25;28;27;36;43;32;39;42;58;50;54;51;"
                           "49;67;64;63;68;74;;\r\n"));
    }

    void splitsIntoFiles_data()
    {
        QTest::addColumn<CartgrafRequest>("request");
        QTest::addColumn<QStringList>("files"); // name: first card-last card, in the order written

        const auto row = [](const char *name, CartgrafRequest request, QStringList files) {
            QTest::newRow(name) << request << files;
        };
        // 34 lines of 3 make 102, the first line to reach 100, so the files hold 1-102, 103-204
        // and the 46 left.
        row("250 by 3 per line", {1, 250, 3, 100},
            {"CARTGRAF1.CSV:1-102", "CARTGRAF103.CSV:103-204", "CARTGRAF205.CSV:205-250"});
        // A quantity no larger than the cards per file gives one file named CARTGRAF.CSV, whatever
        // the line width.
        for (int perLine : {1, 3, 7, 10}) {
            QTest::addRow("100 in one file, %d per line", perLine)
                << CartgrafRequest{1, 100, perLine, 100} << QStringList{"CARTGRAF.CSV:1-100"};
        }
        row("one card over", {1, 101, 1, 100}, {"CARTGRAF1.CSV:1-100", "CARTGRAF101.CSV:101-101"});
        // 14 lines of 7 make only 98, so each file takes 15 lines, 105 cards.
        row("300 by 7 per line", {1, 300, 7, 100},
            {"CARTGRAF1.CSV:1-105", "CARTGRAF106.CSV:106-210", "CARTGRAF211.CSV:211-300"});
        // 30 lines of 4 reach the 120 per file exactly, leaving 10 cards for the last file.
        row("from the middle of the bank", {5000, 250, 4, 120},
            {"CARTGRAF5000.CSV:5000-5119", "CARTGRAF5120.CSV:5120-5239", "CARTGRAF5240.CSV:5240-5249"});
        // The first card is brought down to 1,000,000 and only that card is written; the name is
        // still CARTGRAF.CSV, as 5 cards fit in one file of 100.
        row("first card past the bank", {2000000, 5, 1, 100}, {"CARTGRAF.CSV:1000000-1000000"});
        // The 300 cards are cut to the 100 left in the bank; as 300 do not fit in one file of 100,
        // the single file keeps the numbered name.
        row("range past the bank", {999901, 300, 1, 100}, {"CARTGRAF999901.CSV:999901-1000000"});
        // Nothing to write still counts as success, with no files.
        row("negative quantity", {1, -5, 1, 100}, {});
        row("first card below 1", {-3, 10, 1, 100}, {});
    }

    void splitsIntoFiles()
    {
        QFETCH(CartgrafRequest, request);
        QFETCH(QStringList, files);

        TestFolder out;
        const ExportRun run = runExport(m_bank, CardPassword(), request, out.path());
        QVERIFY(run.result.ok());

        QStringList written;
        QStringList progress;
        // result.files lists the files in the order written.
        for (const QString &name : run.result.files) {
            const QByteArray bytes = out.read(name);
            const QList<QList<qint64>> lines = cardsByLine(bytes);
            QVERIFY(!lines.isEmpty());
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                QCOMPARE(lines[i].size(), request.cardsPerLine);
            QVERIFY(lines.last().size() <= request.cardsPerLine);
            // The header repeats "Cartela" once per card of a line, so its count gives the line
            // width.
            QCOMPARE(bytes.left(bytes.indexOf('\n')).count("Cartela"), request.cardsPerLine);
            // Print shops' tools run under other accounts.
            QVERIFY(QFileInfo(out.filePath(name)).permissions() & QFileDevice::ReadOther);
            // Each entry reads name:first card-last card, as in the data rows.
            written
                << QStringLiteral("%1:%2-%3").arg(name).arg(lines.first().first()).arg(lines.last().last());
            progress << QStringLiteral("Arquivo gerado: ") + name;
        }
        QCOMPARE(written, files);
        // No file is left in the folder that the result does not report.
        QCOMPARE(CartgrafGolden::exportFilesIn(out.path()).size(), files.size());
        QCOMPARE(run.progress, progress << QStringLiteral("Geração de arquivos concluída."));
    }

    void damagedFaceKeepsTheColumns()
    {
        // A face read from a damaged complement must not shift the columns of the print shop's layout.
        CardBank bank;
        // A face with a short field and a CR LF inside it, as a damaged complement would give.
        bank.setFace(7, "01;3140411\r\n22252827364332394258505451496764636874");
        TestFolder out;
        QVERIFY(runExport(bank, CardPassword(), {7, 1, 1, 100}, out.path()).result.ok());
        const QByteArray bytes = out.read(QStringLiteral("CARTGRAF.CSV"));
        // Two CR LF only: the header's and the record's; the one inside the face does not reach
        // the file.
        QCOMPARE(bytes.count("\r\n"), 2);
        // The damaged parts become empty fields, and the 25 positions of the face stay where they
        // were.
        QVERIFY(bytes.endsWith(
            "\r\n000007;8;*0000078*;01;;14;04;11;;22;25;28;27;36;43;32;39;42;58;50;54;51;49;67;64;"
            "63;68;74;;\r\n"));
    }

    void replacesFilesOfTheSameName()
    {
        TestFolder out;
        out.write(QStringLiteral("CARTGRAF.CSV"), "old export");
        // Names in the working folder are matched without regard to case.
        out.write(QStringLiteral("cartgraf103.csv"), "old export, named in small letters");
        QVERIFY(runExport(m_bank, CardPassword(), {1, 3, 1, 100}, out.path()).result.ok());
        QVERIFY(runExport(m_bank, CardPassword(), {1, 250, 3, 100}, out.path()).result.ok());

        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"CARTGRAF.CSV", "CARTGRAF1.CSV", "CARTGRAF205.CSV", "cartgraf103.csv"}));
        const auto golden = [](const char *file) {
            return CartgrafGolden::readFile(CartgrafGolden::goldenPath(QString::fromLatin1(file)));
        };
        QCOMPARE(out.read(QStringLiteral("CARTGRAF.CSV")), golden("three-cards/CARTGRAF.CSV"));
        QCOMPARE(out.read(QStringLiteral("cartgraf103.csv")), golden("split-250/CARTGRAF103.CSV"));
    }

    void reportsAFolderItCannotWriteTo()
    {
        // Works as root too, where permissions would not stop the writes: the folder's parent is a file.
        TestFolder out;
        // A plain file as parent keeps the folder from being created, even by root.
        out.write(QStringLiteral("plain-file"), "not a folder");
        const QString folder = out.filePath(QStringLiteral("plain-file/export"));
        const ExportRun run = runExport(m_bank, CardPassword(), {1, 250, 3, 100}, folder);
        QVERIFY(!run.result.ok());
        // The error names the first file; nothing is reported as written, and no progress line is
        // given.
        QVERIFY2(run.result.error.contains(QStringLiteral("CARTGRAF1.CSV")), qPrintable(run.result.error));
        QVERIFY(run.result.files.isEmpty());
        QVERIFY(run.progress.isEmpty());
    }

    void reportsAReadOnlyFolder()
    {
        if (geteuid() == 0)
            QSKIP("running as root, permissions do not stop writes; reportsAFolderItCannotWriteTo covers the "
                  "failure");
        TestFolder out;
        QVERIFY(QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner));
        const ExportRun run = runExport(m_bank, CardPassword(), {1, 3, 1, 100}, out.path());
        // Restored before any check can return early, so the folder is not left unwritable.
        QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!run.result.ok());
        QVERIFY2(run.result.error.contains(QStringLiteral("CARTGRAF.CSV")), qPrintable(run.result.error));
        QVERIFY(CartgrafGolden::exportFilesIn(out.path()).isEmpty());
    }

    void keepsEarlierFilesWholeWhenTheDiskFills_data()
    {
        QTest::addColumn<int>("limit");
        // The third file, with faces, is about 19.5 KB; the first two, faceless, about 9.5 KB.
        QTest::newRow("fails while writing") << 12000;     // the first 16 KB block does not fit
        // 18000 lies between the 16 KB already written and the 19,531 bytes of the whole file.
        QTest::newRow("fails on the last block") << 18000; // only the block flushed on closing fails
    }

    void keepsEarlierFilesWholeWhenTheDiskFills()
    {
        QFETCH(int, limit);
        CardBank bank;
        // Only cards 401 to 800 have faces, so files 1-200 and 201-400 are the small faceless
        // ones.
        for (int card = 401; card <= 800; ++card)
            bank.setFace(card, BuiltInFaces::face(card));
        // 800 cards at 200 per file make four files, starting at 1, 201, 401 and 601.
        const CartgrafRequest request{1, 800, 1, 200};

        TestFolder expected;
        QVERIFY(runExport(bank, CardPassword(), request, expected.path()).result.ok());
        // An unlimited run into another folder gives the expected bytes, and shows that the third
        // file passes both limits.
        QCOMPARE(expected.read(QStringLiteral("CARTGRAF401.CSV")).size(), 19531);

        TestFolder out;
        // An earlier file with the name of the file that will fail.
        out.write(QStringLiteral("CARTGRAF401.CSV"), "an earlier export");
        ExportRun run;
        {
            // In its own scope, so the limit is lifted before the checks read any file.
            FileSizeLimit full{rlim_t(limit)};
            QVERIFY(full.active());
            run = runExport(bank, CardPassword(), request, out.path());
        }
        QVERIFY(!run.result.ok());
        QVERIFY2(run.result.error.contains(QStringLiteral("CARTGRAF401.CSV")), qPrintable(run.result.error));
        // The run stops at the third file; the fourth is never written.
        QCOMPARE(run.result.files, (QStringList{"CARTGRAF1.CSV", "CARTGRAF201.CSV"}));
        QCOMPARE(run.progress,
                 (QStringList{"Arquivo gerado: CARTGRAF1.CSV", "Arquivo gerado: CARTGRAF201.CSV"}));
        // Nothing else is left in the folder: no part of the failed file, no temporary; an earlier
        // file of the failed name is left as it was rather than lost.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"CARTGRAF1.CSV", "CARTGRAF201.CSV", "CARTGRAF401.CSV"}));
        QCOMPARE(out.read(QStringLiteral("CARTGRAF401.CSV")), QByteArray("an earlier export"));
        // The files reported are byte for byte those of the unlimited run.
        for (const QString &name : run.result.files)
            QCOMPARE(out.read(name), expected.read(name));
    }

    void reportsAFileNameTakenByAFolder()
    {
        TestFolder out;
        // A folder takes the name of the second file of 1-250 at 3 per line.
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("CARTGRAF103.CSV")));
        const ExportRun run = runExport(m_bank, CardPassword(), {1, 250, 3, 100}, out.path());
        QVERIFY(!run.result.ok());
        QVERIFY2(run.result.error.contains(QStringLiteral("CARTGRAF103.CSV")), qPrintable(run.result.error));
        // The first file is kept and reported, and is whole.
        QCOMPARE(run.result.files, QStringList{"CARTGRAF1.CSV"});
        QCOMPARE(
            out.read(QStringLiteral("CARTGRAF1.CSV")),
            CartgrafGolden::readFile(CartgrafGolden::goldenPath(QStringLiteral("split-250/CARTGRAF1.CSV"))));
    }

private:
    TestFolder m_bankFolder;
    CardBank m_bank;
};

QTEST_GUILESS_MAIN(TestCartgrafExport)
#include "tst_cartgrafexport.moc"
