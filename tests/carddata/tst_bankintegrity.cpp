#include "CliRunner.h"
#include "TestFolder.h"
#include "carddata/BankIntegrity.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "platform/Sqlite.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

const char *kCard1 = "01131404111822252827364332394258505451496764636874";
const char *kCard2 = "12090207152530222826433144324256585147546475707362";
const char *kCard8999 = "10091406113016182820404445313448595358576272756865";

// Card 1's face with the two characters at a 1-based position replaced.
QByteArray card1With(int position, const char *number)
{
    QByteArray face(kCard1);
    face.replace(2 * position - 2, 2, number);
    return face;
}

} // namespace

class TestBankIntegrity : public QObject
{
    Q_OBJECT

private slots:
    // Every built-in face is sound and no two share their numbers: the checker must find nothing
    // in a bank known to be good, which a checker too eager about order or ranges would.
    void builtInBankIsSound()
    {
        TestFolder dir;
        CardBank bank;
        fillCardBank(bank, dir.folder(), QStringLiteral("banco1mi.db"));
        const BankIntegrityReport report = checkBankIntegrity(bank);
        QCOMPARE(report.faultCount, 0);
        QCOMPARE(report.faceCount, 8999);
        QCOMPARE(report.highestCard, 8999);
        QCOMPARE(report.emptyBelowHighest, 0);
        QCOMPARE(report.fingerprint, bankFingerprint(bank));
    }

    // Card 1 keeps its good face; card 2 holds the faulty one. Each fault must be found alone,
    // named on card 2, and said with what is wrong.
    void eachFaultNamed_data()
    {
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("saying");

        QTest::newRow("curta") << QByteArray(kCard1).left(48) << int(BankFault::Kind::Length)
                               << "48 caracteres";
        QTest::newRow("letra") << card1With(3, "1a") << int(BankFault::Kind::NotDigits) << "posição 3";
        QTest::newRow("fora da coluna I") << card1With(6, "05") << int(BankFault::Kind::OutOfColumn)
                                          << "número 5 na posição 6 está fora da coluna I (16 a 30)";
        QTest::newRow("zero") << card1With(1, "00") << int(BankFault::Kind::OutOfColumn)
                              << "fora da coluna B";
        QTest::newRow("acima de 75") << card1With(25, "76") << int(BankFault::Kind::OutOfColumn)
                                     << "fora da coluna O (61 a 75)";
        QTest::newRow("repetido") << card1With(2, "01") << int(BankFault::Kind::Repeated) << "posições 1 e 2";
        // Column B of card 1 in another order: the same card for every draw.
        QTest::newRow("mesmos números") << QByteArray("13010414111822252827364332394258505451496764636874")
                                        << int(BankFault::Kind::SameNumbersAs) << "cartela 1";
        QTest::newRow("face idêntica")
            << QByteArray(kCard1) << int(BankFault::Kind::SameNumbersAs) << "mesmos 25 números da cartela 1";
    }
    void eachFaultNamed()
    {
        QFETCH(QByteArray, face);
        QFETCH(int, kind);
        QFETCH(QString, saying);
        CardBank bank;
        bank.setFace(1, kCard1);
        bank.setFace(2, face.toStdString());
        bank.setFace(3, kCard8999);
        const BankIntegrityReport report = checkBankIntegrity(bank);
        QCOMPARE(report.faultCount, 1);
        QCOMPARE(report.faults.size(), 1);
        QCOMPARE(report.faults[0].card, 2);
        QCOMPARE(int(report.faults[0].kind), kind);
        QVERIFY2(report.faults[0].text.contains(saying), qPrintable(report.faults[0].text));
    }

    // A bank with more faults than listed lists the lowest cards and still counts them all; a
    // duplicate found by the sort is listed in card order among the others.
    void listIsCappedAndInCardOrder()
    {
        CardBank bank;
        bank.setFace(10, kCard1);
        bank.setFace(20, kCard1);                           // same numbers as card 10
        bank.setFace(30, card1With(1, "99").toStdString()); // out of column
        bank.setFace(40, "0113");                           // short
        const BankIntegrityReport report = checkBankIntegrity(bank, 2);
        QCOMPARE(report.faultCount, 3);
        QCOMPARE(report.faults.size(), 2);
        QCOMPARE(report.faults[0].card, 20);
        QCOMPARE(report.faults[1].card, 30);
        QCOMPARE(report.emptyBelowHighest, 36);
    }

    // The fingerprint is the SHA-256 of the canonical text written out here by hand. The expected
    // digest is worked out twice without libcrypto: by Qt's own SHA-256 over that text, and by
    // coreutils' sha256sum over the same text (printf '1;...\n3;...\n1000000;...\n' | sha256sum).
    void fingerprintOfTinyBank()
    {
        CardBank bank;
        bank.setFace(1, kCard1);
        bank.setFace(3, kCard2);
        bank.setFace(1'000'000, kCard8999);
        const QByteArray canonical =
            QByteArray("1;") + kCard1 + "\n3;" + kCard2 + "\n1000000;" + kCard8999 + "\n";
        QCOMPARE(bankFingerprint(bank), QCryptographicHash::hash(canonical, QCryptographicHash::Sha256));
        QCOMPARE(bankFingerprint(bank).toHex(),
                 "8db265237b44bec7c78bb21d6e0f3a4a4106e3f932879e89d67a8b6843b6f28b");
        QCOMPARE(checkBankIntegrity(bank).fingerprint, bankFingerprint(bank));
    }

    // The command reads the bank the program loads (here a full-bank database of three rows) and
    // fails with the faulty card named; the sound built-in bank passes with its digest shown.
    void commandLine()
    {
        TestFolder sound;
        CliRun run = runCli(sound.path(), {"banco-verificar"});
        QCOMPARE(run.status, 0);
        CardBank builtIn;
        fillCardBank(builtIn, sound.folder(), QStringLiteral("banco1mi.db"));
        QVERIFY2(
            run.out.contains("SHA-256 do banco: " + QString::fromLatin1(bankFingerprint(builtIn).toHex())),
            qPrintable(run.out));

        TestFolder faulty;
        {
            SqliteDatabase db;
            QVERIFY(db.open(faulty.filePath("banco1mi.db"), SqliteDatabase::Mode::ReadWriteCreate));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE BANCO1MI(Todas TEXT);"
                                           "INSERT INTO BANCO1MI VALUES('%1'),('%2'),('%1');")
                                .arg(kCard1, kCard2)));
        }
        run = runCli(faulty.path(), {"banco-verificar"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.out.contains("Cartela 3: tem os mesmos 25 números da cartela 1"), qPrintable(run.out));
        QVERIFY2(run.out.contains("Problemas encontrados: 1"), qPrintable(run.out));
    }
};

QTEST_GUILESS_MAIN(TestBankIntegrity)
#include "tst_bankintegrity.moc"
