/*
 * Tests EventSession's start-up and table handling on throwaway folders. Each test seeds files in
 * a Fixture's folders, calls start(), and checks three things: the StartupReport (success,
 * notices, refusal, background), the session's accessors, and the files left on disk, reread
 * through fresh LocalTable objects. The card bank comes from the banco1mi.db database, or from the
 * Banco1mi.cds copy when the database is damaged, or else from the built-in faces. Calling start()
 * a second time stands for the program's next run after one that ended without closing.
 */
#include "TestFolder.h"
#include "carddata/FullBankDatabase.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"
#include "shell/EventSession.h"

namespace {

// A face used for card 1 in the database the tests write, so a bank read from that database can be
// told from the built-in one.
const QString kCard2Face = QStringLiteral("12090207152530222826433144324256585147546475707362");

// The program's start-up on a working folder of its own, with a desktop folder and a menu folder of
// its own.
struct Fixture
{
    // The working folder handed to EventSession; every table and ini file the tests inspect lives
    // here.
    TestFolder home;
    // Receives the desktop shortcut that start-up copies.
    TestFolder desktop;
    // The menu folder searched for an installed entry, given to DesktopPlaces as its only
    // application folder.
    TestFolder applications;

    // Held by pointer so that start() can destroy one session and build another in its place.
    std::unique_ptr<EventSession> session;
    // The report of the most recent start(); tests read it after each call.
    StartupReport report;

    EventSession &start()
    {
        // Without this reset, make_unique would build the new session while the old one still
        // exists, and the old one would be destroyed only after the new one had started.
        session.reset(); // a session ends before the next one starts, as the program's runs do
        session = std::make_unique<EventSession>(home.folder());
        report = session->startProgram(DesktopPlaces{desktop.path(), {applications.path()}});
        return *session;
    }
};

// Opens the table anew from disk, so it sees only what the session has written there. Returns an
// empty list when the table cannot be opened or has no rows.
QVariantList firstRow(const WorkingFolder &folder, const QString &file)
{
    LocalTable table(folder, file);
    if (!table.open() || !table.first())
        return {};
    QVariantList row;
    for (int i = 0; i < table.fields().size(); ++i)
        row << table.field(i);
    return row;
}

// Returns -1 when the table cannot be opened, so a missing file is told apart from an empty table.
int rowCount(const WorkingFolder &folder, const QString &file)
{
    LocalTable table(folder, file);
    return table.open() ? table.recordCount() : -1;
}

// A database whose only row is card 1 (with card 2's face, so that it is told from the built-in one).
void writeBankDatabase(const TestFolder &dir)
{
    // QVERIFY failing here returns from this helper only; QtTest still records the failure for the
    // calling test.
    SqliteDatabase db;
    QVERIFY(db.open(dir.filePath("banco1mi.db"), SqliteDatabase::Mode::ReadWriteCreate));
    // A single row, which the later checks find as card 1 (faceOf(1) matches and hasFace(2) is
    // false).
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE BANCO1MI(Todas TEXT); INSERT INTO BANCO1MI VALUES('%1')")
                        .arg(kCard2Face)));
}

void writeBankCopy(const TestFolder &dir)
{
    // A copy holding only card 2, so a bank taken from the copy has card 2 and not the built-in
    // card 1.
    LocalTable bankCopy(dir.folder(), "Banco1mi.cds");
    describe(bankCopy, TableFiles::faces("Banco1mi.cds"));
    QVERIFY(bankCopy.create() && bankCopy.appendRecord({2, kCard2Face}));
    QVERIFY(bankCopy.close());
}

} // namespace

class TestEventSession : public QObject
{
    Q_OBJECT

private slots:
    // With an empty working folder, every table and the ini are created. The built-in bank holds
    // faces up to 8999 but not 9000.
    void startUpWithNoFilesPreparesEverything()
    {
        Fixture fixture;
        EventSession &session = fixture.start();
        QVERIFY(fixture.report.succeeded());
        QVERIFY(fixture.report.notices.isEmpty());
        QCOMPARE(fixture.report.background, StartupReport::Background::Plain);

        QVERIFY(!session.cardPassword().isSet());
        QVERIFY(!session.authenticator().isActive());
        QCOMPARE(session.issuerNumber(), 1);
        QCOMPARE(session.cardBankSource(), CardBankLoad::Source::BuiltIn);
        QVERIFY(session.cardBank().hasFace(8999));
        QVERIFY(!session.cardBank().hasFace(9000));

        const WorkingFolder folder = fixture.home.folder();
        const QVariantList settings = firstRow(folder, "premios.cds");
        // 21 fields: twelve empty prize texts, the five letters, then the four remaining defaults.
        QCOMPARE(settings.size(), 21);
        for (int prize = 0; prize < 12; ++prize)
            QCOMPARE(settings[prize].toString(), QString());
        QCOMPARE(settings.mid(12, 5), (QVariantList{"B", "I", "N", "G", "O"}));
        QCOMPARE(settings.mid(17), (QVariantList{255, 16777215, "Apresenta.jpg", "Nenhum"}));
        QCOMPARE(rowCount(folder, "sorteadas.cds"), 0);
        QCOMPARE(rowCount(folder, "RodaSorte.cds"), 0);
        QVERIFY(session.validationRegister().isOpen());
        QCOMPARE(session.validationRegister().count(), 0);
        QVERIFY(QFile::exists(fixture.home.filePath("Validadas.cds")));
        QVERIFY(QFile::exists(fixture.home.filePath("quinara.ini")));
    }

    // Both working tables are given a row before start-up; the start must leave them with zero
    // rows.
    void workingTablesAreEmptiedAtEveryStart()
    {
        Fixture fixture;
        for (const TableFile &file : {TableFiles::scoring(), TableFiles::luckySpin()}) {
            LocalTable table(fixture.home.folder(), file.fileName);
            describe(table, file);
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({1}));
            QVERIFY(table.close());
        }
        fixture.start();
        QVERIFY(fixture.report.succeeded());
        QCOMPARE(rowCount(fixture.home.folder(), "sorteadas.cds"), 0);
        QCOMPARE(rowCount(fixture.home.folder(), "RodaSorte.cds"), 0);
    }

    // In every case no notice is raised. "old" is a table in an older layout, and its CorDezena of
    // 65280 is not carried over: the expected colour is the default 255, as for garbage.
    void settingsSurviveAndDamagedSettingsAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("damage"); // empty: a valid file whose values must survive
        QTest::newRow("valid, changed") << QByteArray();
        QTest::newRow("garbage") << QByteArray("isto não é uma tabela");
        QTest::newRow("older version without CFundo") << QByteArray("old");
    }
    void settingsSurviveAndDamagedSettingsAreReplaced()
    {
        QFETCH(QByteArray, damage);
        Fixture fixture;
        const WorkingFolder folder = fixture.home.folder();
        if (damage.isEmpty()) {
            // A first start stores the change; the second start below must keep it.
            QVERIFY(fixture.start().appearance().setValue("CorDezena", 65280));
        } else if (damage == "old") {
            LocalTable old(folder, "premios.cds");
            old.defineFields({{"premio1", FieldType::String, 30}, {"CorDezena", FieldType::Integer}});
            QVERIFY(old.create() && old.appendRecord({"TV", 65280}) && old.close());
        } else {
            fixture.home.write("premios.cds", damage);
        }

        EventSession &session = fixture.start();
        QVERIFY(fixture.report.succeeded());
        QVERIFY(fixture.report.notices.isEmpty()); // replaced without a word
        QCOMPARE(session.appearance().numberColour(), damage.isEmpty() ? 65280 : 255);
        QCOMPARE(session.appearance().backgroundPicture(), QString("Nenhum"));
    }

    // "said" is a piece of text that some notice must contain. "others" holds every key but the
    // issuer. "issuer lost" yields issuer 0, while a four-digit issuer is kept but raises the
    // notice about the authentication code.
    void installationSettingsAreSaidWhenUnreadable_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("issuer");
        QTest::addColumn<QString>("said"); // empty: nothing to say
        const QByteArray others = "[BancoDeCartelas]\nArquivo=banco1mi.db\n[Site]\nDownloads=a\nAjudaPdf=b\n"
                                  "EnderecoImpresso=c\n";
        QTest::newRow("valid issuer") << "[Emissor]\nNumeroEmissor=12345\n" + others << 12345 << "";
        QTest::newRow("issuer lost") << others << 0 << "Emissor/NumeroEmissor";
        QTest::newRow("issuer not a number") << "[Emissor]\nNumeroEmissor=12a45\n" + others << 0 << "12a45";
        QTest::newRow("issuer of four digits")
            << "[Emissor]\nNumeroEmissor=1234\n" + others << 1234 << "Nenhum código de autenticação";
        QTest::newRow("other key lost") << QByteArray("[Emissor]\nNumeroEmissor=1\n") << 1 << "Site/AjudaPdf";
    }
    void installationSettingsAreSaidWhenUnreadable()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, issuer);
        QFETCH(QString, said);
        Fixture fixture;
        fixture.home.write("quinara.ini", ini);
        EventSession &session = fixture.start();
        QVERIFY(fixture.report.succeeded());
        QCOMPARE(session.issuerNumber(), issuer);
        QStringList notices;
        for (const Notice &notice : fixture.report.notices)
            notices << notice.text;
        if (said.isEmpty())
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join('|')));
        else
            QVERIFY2(notices.join('|').contains(said), qPrintable(notices.join('|')));
        // The ini file stays byte for byte what was written, whatever was wrong with it.
        QCOMPARE(fixture.home.read("quinara.ini"), ini); // never replaced by defaults
    }

    // A readable database gives the FullBank background. A damaged database with a good copy gives
    // BankCopy, and raises no notice.
    void cardBankSourceShowsInTheReport()
    {
        Fixture full;
        writeBankDatabase(full.home);
        EventSession &fromDatabase = full.start();
        QVERIFY(full.report.succeeded());
        QCOMPARE(full.report.background, StartupReport::Background::FullBank);
        QCOMPARE(QString::fromLatin1(fromDatabase.cardBank().faceOf(1)), kCard2Face);
        QVERIFY(!fromDatabase.cardBank().hasFace(2));

        Fixture copy;
        copy.home.write("banco1mi.db", "damaged");
        writeBankCopy(copy.home);
        EventSession &fromCopy = copy.start();
        QVERIFY(copy.report.succeeded());
        QCOMPARE(copy.report.background, StartupReport::Background::BankCopy);
        QVERIFY(fromCopy.cardBank().hasFace(2));
        QVERIFY(copy.report.notices.isEmpty());
    }

    // A damaged database with no copy refuses the start-up, with the exact caption and text shown.
    void missingCardBankRefusesTheStartUp()
    {
        Fixture fixture;
        fixture.home.write("banco1mi.db", "damaged");
        fixture.start();
        QVERIFY(!fixture.report.succeeded());
        QCOMPARE(fixture.report.refusal->caption, QString("Faltando banco de dados das cartelas"));
        QCOMPARE(fixture.report.refusal->text,
                 QString("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá."));
        // RodaSorte.cds is created on an ordinary start-up, so its absence shows the refusal
        // stopped everything that follows the bank.
        QVERIFY(!QFile::exists(fixture.home.filePath("RodaSorte.cds"))); // nothing after the bank ran
    }

    // With the copy damaged as well, the caption changes, the text names the copy, and no bank
    // memory is left held.
    void damagedBankCopyRefusesTheStartUp()
    {
        Fixture fixture;
        fixture.home.write("banco1mi.db", "damaged");
        fixture.home.write("Banco1mi.cds", "damaged too");
        fixture.start();
        QVERIFY(!fixture.report.succeeded());
        QCOMPARE(fixture.report.refusal->caption, QString("Banco de dados das cartelas danificado"));
        QVERIFY(fixture.report.refusal->text.contains("Banco1mi.cds"));
        QVERIFY(fixture.session->cardBank().memoryHeld() == 0);
    }

    // An unreadable complement raises exactly one notice, and the start goes on: the built-in
    // faces load and RodaSorte.cds is created.
    void unreadableComplementIsANoticeAndTheStartUpGoesOn()
    {
        Fixture fixture;
        fixture.home.write("compl111mix.cds", "isto não é uma tabela");
        EventSession &session = fixture.start();
        QVERIFY(fixture.report.succeeded());
        QCOMPARE(fixture.report.notices.size(), 1);
        QCOMPARE(fixture.report.notices[0].caption, QString("Complemento das cartelas"));
        QVERIFY(session.cardBank().hasFace(8999));
        QVERIFY(QFile::exists(fixture.home.filePath("RodaSorte.cds")));
    }

    // A register that cannot be read refuses the start-up and is left untouched on disk.
    void damagedRegisterRefusesTheStartUpAndIsKept()
    {
        Fixture fixture;
        const QByteArray damaged("Numero;Lote;Lan\r\n1;;\r\n");
        fixture.home.write("Validadas.cds", damaged);
        fixture.start();
        QVERIFY(!fixture.report.succeeded());
        QVERIFY2(fixture.report.refusal->text.contains("Validadas.cds"),
                 qPrintable(fixture.report.refusal->text));
        QCOMPARE(fixture.home.read("Validadas.cds"), damaged);
    }

    // The second start() destroys the first session through the fixture's reset, without
    // closeTables. The ten entries and entry 10's lote of 7 must still be there.
    void registerSurvivesAnEndWithoutClosing()
    {
        Fixture fixture;
        QVERIFY(fixture.start().validationRegister().registerRange(1, 10, 7, 1).ok);
        // The next start-up ends this session without closing anything, as a crash would.
        EventSession &again = fixture.start();
        QVERIFY(fixture.report.succeeded());
        QCOMPARE(again.validationRegister().count(), 10);
        QCOMPARE(again.validationRegister().entry(10)->lote, 7);
    }

    // closeTables returns an empty list here; afterwards the register is closed and premios.cds
    // holds the value on its own, with no -wal file beside it.
    void closingWritesTheTablesThatStayOpen()
    {
        Fixture fixture;
        EventSession &session = fixture.start();
        QVERIFY(session.appearance().setValue("premio1", "Televisor"));
        QVERIFY(session.closeTables().isEmpty());
        QVERIFY(!session.validationRegister().isOpen());
        QVERIFY(!QFile::exists(fixture.home.filePath("premios.cds-wal"))); // nothing left in a journal
        QCOMPARE(firstRow(fixture.home.folder(), "premios.cds").first().toString(), QString("Televisor"));
    }

    // The shortcut is copied while the desktop has none. Once the desktop holds its own file, a
    // later start leaves it unchanged.
    void desktopShortcutIsCopiedButNeverReplaced()
    {
        Fixture fixture;
        fixture.home.write("quinara.desktop", "[Desktop Entry]\nName=Quinara Pro\n");
        fixture.start();
        QCOMPARE(fixture.desktop.read("quinara.desktop"), QByteArray("[Desktop Entry]\nName=Quinara Pro\n"));

        fixture.desktop.write("quinara.desktop", "mine");
        fixture.start();
        QCOMPARE(fixture.desktop.read("quinara.desktop"), QByteArray("mine"));
    }

    // An installed program's shortcut is its menu entry, which finds the program wherever it is
    // installed; the working folder's entry serves a program run from its build folder.
    void desktopShortcutComesFromTheInstalledEntryFirst_data()
    {
        QTest::addColumn<QByteArray>("installedEntry");
        QTest::addColumn<QByteArray>("workingFolderEntry");
        QTest::addColumn<QByteArray>("shortcut");
        QTest::newRow("both") << QByteArray("installed") << QByteArray("build") << QByteArray("installed");
        QTest::newRow("installed only") << QByteArray("installed") << QByteArray() << QByteArray("installed");
        QTest::newRow("working folder only") << QByteArray() << QByteArray("build") << QByteArray("build");
    }

    // The applications folder also holds a plain quinara.desktop belonging to another program. It
    // must never become the shortcut, even when the working folder has no entry.
    void desktopShortcutComesFromTheInstalledEntryFirst()
    {
        QFETCH(QByteArray, installedEntry);
        QFETCH(QByteArray, workingFolderEntry);
        QFETCH(QByteArray, shortcut);
        Fixture fixture;
        if (!installedEntry.isEmpty())
            fixture.applications.write("br.com.quinarapro.quinara.desktop", installedEntry);
        fixture.applications.write("quinara.desktop",
                                   "an entry of another program under the shortcut's name");
        if (!workingFolderEntry.isEmpty())
            fixture.home.write("quinara.desktop", workingFolderEntry);
        fixture.start();
        QCOMPARE(fixture.desktop.read("quinara.desktop"), shortcut);
    }

    void aFewCardsAreReadWithoutTheWholeBank_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("database") << "database";
        QTest::newRow("database copy") << "copy";
        QTest::newRow("built-in faces") << "built-in";
    }
    // Sessions are built here without startProgram; loadCardBank alone picks the same source as
    // for the whole bank.
    void aFewCardsAreReadWithoutTheWholeBank()
    {
        QFETCH(QString, source);
        TestFolder home;
        if (source == "database")
            writeBankDatabase(home);
        if (source == "copy") {
            home.write("banco1mi.db", "damaged");
            writeBankCopy(home);
        }
        EventSession whole(home.folder());
        QVERIFY(whole.loadCardBank().succeeded());

        EventSession few(home.folder());
        const int cards[] = {2, 1};
        // Cards 2 and 1 are asked for out of order; their faces must match the whole bank's.
        QVERIFY(few.loadCardBank(cards).succeeded());
        QCOMPARE(few.cardBankSource(), whole.cardBankSource());
        for (int card : {1, 2})
            QCOMPARE(few.cardBank().faceOf(card), whole.cardBank().faceOf(card));
        QVERIFY(!few.cardBank().hasFace(3));
        QVERIFY(few.cardBank().memoryHeld() <= whole.cardBank().memoryHeld());
        // Two cards cost exactly one block (kCardsPerBlock × kEntrySize), so cards 1 and 2 share a
        // block.
        QCOMPARE(few.cardBank().memoryHeld(), size_t(CardBank::kCardsPerBlock * CardBank::kEntrySize));
    }

    // What a draw does on the day through the session alone, over the whole bank: a tenth of it sold
    // at once, then after some balls every sold card scored into the scoring table and read back in
    // order. (The whole bank sold is measured by bench_startup; a working table of a million rows
    // filled and read in order, by bench_localtable 1000000.)
    void aTenthOfTheBankIsSoldAndScoredWithoutAWindow()
    {
        // A tenth of kCardCount cards, registered as one range starting at 1.
        constexpr int kSold = CardBank::kCardCount / 10;
        Fixture f;
        QString error;
        QVERIFY2(writeFullBankDatabase(f.home.filePath("banco1mi.db"), &error), qPrintable(error));
        EventSession &session = f.start();
        QVERIFY(f.report.succeeded());
        ValidationRegister &sold = session.validationRegister();
        QVERIFY(sold.registerRange(1, kSold, 1, 1).ok);

        const QSet<int> balls = {1, 5, 12, 16, 20, 31, 33, 44, 45, 52, 60, 61, 68, 71, 75};
        LocalTable &scoring = session.scoringTable();
        QVERIFY(resetTable(scoring, TableFiles::scoring()));
        const int cartela = scoring.fieldIndex("cartela");
        const int pedras = scoring.fieldIndex("pedras");
        const int decres = scoring.fieldIndex("decres");
        {
            // The braces end the Appender's life before recordCount and the ordered read below.
            LocalTable::Appender row(scoring);
            for (const RegisterEntry &entry : sold.inNumberOrder()) {
                int hits = 0;
                for (int position = 1; position <= CardBank::kNumbersPerFace; ++position)
                    hits += balls.contains(faceNumberValue(session.cardBank(), entry.numero, position));
                row.setText(cartela, QString::number(entry.numero));
                row.setInteger(pedras, hits);
                row.setInteger(decres, CardBank::kNumbersPerFace - hits);
                QVERIFY2(row.append(), qPrintable(scoring.errorString()));
            }
        }
        QCOMPARE(scoring.recordCount(), kSold);

        // In the table's order (fewest numbers still missing first), every card once.
        QVERIFY(scoring.setOrdering({"decres"}));
        LocalTable::Reader rows(scoring);
        // Sized kSold + 1 so that card numbers, which start at 1, index it directly; a repeated
        // card fails the testBit check.
        QBitArray seen(kSold + 1);
        qint64 previous = -1;
        qint64 fewestMissing = -1;
        int read = 0;
        while (rows.next()) {
            if (read == 0)
                fewestMissing = rows.integer(decres);
            QVERIFY(rows.integer(decres) >= previous);
            previous = rows.integer(decres);
            const int card = rows.text(cartela).toInt();
            QVERIFY(card >= 1 && card <= kSold);
            QVERIFY(!seen.testBit(card));
            seen.setBit(card);
            ++read;
        }
        QVERIFY2(rows.errorString().isEmpty(), qPrintable(rows.errorString()));
        QCOMPARE(read, kSold);
        // A first row strictly below the last shows that the ordering sorted values that really
        // differ.
        QVERIFY(fewestMissing < previous); // fifteen balls mark some cards of 100,000, not all alike
        QVERIFY(session.closeTables().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEventSession)
#include "tst_eventsession.moc"
