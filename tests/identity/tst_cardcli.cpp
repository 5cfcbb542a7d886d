/*
 * Runs the command-line tool through runCli in a fresh TestFolder for each test and checks its
 * exit status, standard output and error text. The face and cartela commands are compared with
 * fixture faces and with authentication codes worked out by hand. When a test needs settings or a
 * bank, it writes quinara.ini or banco1mi.db into the folder first. The barras command writes PNG
 * files, which are read back with zbarimg through BarcodeReader or compared pixel by pixel with
 * barcodeImage. All error cases are driven from one data table and must leave stdout empty and no
 * output file behind.
 */
#include "BarcodeReader.h"
#include "CliRunner.h"
#include "IdentityFixtures.h"
#include "TestFolder.h"
#include "carddata/BarcodeImage.h"
#include "platform/Sqlite.h"

#include <QtTest>

class TestCardCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fails the whole run up front when no zbarimg is found, because barcodePng reads its
        // files back through it.
        QVERIFY2(!BarcodeReader::zbarimg().isEmpty(),
                 "zbarimg is missing: install zbar-tools (scripts/setup-deps --for-tests)");
    }

    void faceOfBuiltInCards()
    {
        // An empty folder holds no bank file, so these faces are those of the built-in cards, each
        // printed with one newline after it.
        TestFolder dir;
        CliRun run = runCli(dir.path(), {"face", "1"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString::fromLatin1(kFaceOfCard1) + u'\n');
        run = runCli(dir.path(), {"face", "8999"});
        QCOMPARE(run.out, QString::fromLatin1(kFaceOfCard8999) + u'\n');
    }

    // The command reads the bank the program would: here a full-bank database whose first row
    // holds the face of built-in card 2.
    void faceFromTheFullBank()
    {
        TestFolder dir;
        {
            // The inner block ends before the tool runs, so the database is closed and its rows
            // are on disk when the tool reads them.
            SqliteDatabase db;
            QVERIFY(db.open(dir.filePath("banco1mi.db"), SqliteDatabase::Mode::ReadWriteCreate));
            // Rows go in as face 2, then face 1, and card 1 reads the first row, so getting face 2
            // back proves the file was read and not the built-in bank.
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE BANCO1MI(Todas TEXT);"
                                           "INSERT INTO BANCO1MI VALUES('%1'),('%2');")
                                .arg(kFaceOfCard2, kFaceOfCard1)));
        }
        const CliRun run = runCli(dir.path(), {"face", "1"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString::fromLatin1(kFaceOfCard2) + u'\n');
    }

    void card()
    {
        TestFolder dir;
        // Without --senha-stdin no code is formed: the fields give the card in each written form,
        // and there is no autenticacao field.
        const CliRun run = runCli(dir.path(), {"cartela", "1"});
        QCOMPARE(run.status, 0);
        const QMap<QString, QString> fields = run.fields();
        QCOMPARE(fields.value("cartela"), "1");
        // Card 1: 1·2 = 2, 2 mod 11 = 2, 11 − 2 = 9. digitada is the number with this digit
        // appended, and barras pads it to seven digits.
        QCOMPARE(fields.value("digito"), "9");
        QCOMPARE(fields.value("digitada"), "19");
        QCOMPARE(fields.value("impressa"), "000001-9");
        QCOMPARE(fields.value("seis_digitos"), "000001");
        // The numbers field is compared with its blanks removed, against a fixture face that has
        // none.
        QCOMPARE(fields.value("numeros").remove(u' '), QString::fromLatin1(kFaceOfCard1));
        QCOMPARE(fields.value("barras"), "0000019");
        QVERIFY(!fields.contains("autenticacao"));
    }

    void cardWithPassword_data()
    {
        QTest::addColumn<QString>("issuerSetting"); // empty: the default issuer number 1
        QTest::addColumn<int>("card");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("barcode");
        // Codes worked out by hand in tst_authcode.
        QTest::newRow("card 1") << "" << 1 << QByteArray("abcde\n") << "06690"
                                << "000001906690";
        // There is no newline after this password, so reading stdin must accept a last line that
        // lacks one.
        QTest::newRow("card 8999") << "" << 8999 << QByteArray("12345") << "81851"
                                   << "008999081851";
        // Here the issuer number comes from quinara.ini. barras is card 1's seven digits followed
        // by the five-digit code, twelve digits in all.
        QTest::newRow("issuer 12345") << "12345" << 1 << QByteArray("ABCDE\n") << "93848"
                                      << "000001993848";
    }
    void cardWithPassword()
    {
        QFETCH(QString, issuerSetting);
        QFETCH(int, card);
        QFETCH(QByteArray, input);
        QFETCH(QString, code);
        QFETCH(QString, barcode);
        TestFolder dir;
        // Only a non-empty setting writes quinara.ini, so the default rows run with no settings
        // file at all.
        if (!issuerSetting.isEmpty())
            dir.write("quinara.ini", "[Emissor]\nNumeroEmissor=" + issuerSetting.toLatin1() + "\n");
        const CliRun run = runCli(dir.path(), {"cartela", QString::number(card), "--senha-stdin"}, input);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.fields().value("autenticacao"), code);
        QCOMPARE(run.fields().value("barras"), barcode);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("issuerSetting");
        QTest::addColumn<int>("status"); // 2: what was typed is wrong; 1: the work could not be done
        QTest::newRow("face without number") << QStringList{"face"} << QByteArray() << "" << 2;
        QTest::newRow("face 0") << QStringList{"face", "0"} << QByteArray() << "" << 2;
        // 1000001 is one past card 1,000,000, the highest card the number functions accept.
        QTest::newRow("face 1000001") << QStringList{"face", "1000001"} << QByteArray() << "" << 2;
        // Card 9000 is in range, but the built-in bank has no face for it, so the failure is of
        // the work and not of the input.
        QTest::newRow("face of a card without face")
            << QStringList{"face", "9000"} << QByteArray() << "" << 1;
        QTest::newRow("face abc") << QStringList{"face", "abc"} << QByteArray() << "" << 2;
        QTest::newRow("face huge") << QStringList{"face", "99999999999999999999999"} << QByteArray() << ""
                                   << 2;
        QTest::newRow("cartela -1") << QStringList{"cartela", "-1"} << QByteArray() << "" << 2;
        QTest::newRow("cartela 1x") << QStringList{"cartela", "1x"} << QByteArray() << "" << 2;
        QTest::newRow("cartela two numbers") << QStringList{"cartela", "1", "2"} << QByteArray() << "" << 2;
        // A password given in the arguments is refused as wrong input.
        QTest::newRow("password on the command line")
            << QStringList{"cartela", "1", "--senha", "ABCDE"} << QByteArray() << "" << 2;
        // A short password or an empty stdin gets past the argument check and fails only when the
        // code is formed.
        QTest::newRow("short password")
            << QStringList{"cartela", "1", "--senha-stdin"} << QByteArray("abc\n") << "" << 1;
        QTest::newRow("no password") << QStringList{"cartela", "1", "--senha-stdin"} << QByteArray() << ""
                                     << 1;
        QTest::newRow("issuer of four digits")
            << QStringList{"cartela", "1", "--senha-stdin"} << QByteArray("ABCDE\n") << "9999" << 1;
        QTest::newRow("barras with a letter")
            << QStringList{"barras", "12a", "--png", "f.png"} << QByteArray() << "" << 2;
        QTest::newRow("barras without file") << QStringList{"barras", "12"} << QByteArray() << "" << 2;
        QTest::newRow("barras without digits")
            << QStringList{"barras", "--png", "f.png"} << QByteArray() << "" << 2;
        QTest::newRow("barras bad margin")
            << QStringList{"barras", "12", "--png", "f.png", "--margem", "x"} << QByteArray() << "" << 2;
        QTest::newRow("barras unwritable file")
            << QStringList{"barras", "12", "--png", "/nonexistent/dir/f.png"} << QByteArray() << "" << 1;
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, issuerSetting);
        QFETCH(int, status);
        TestFolder dir;
        if (!issuerSetting.isEmpty())
            dir.write("quinara.ini", "[Emissor]\nNumeroEmissor=" + issuerSetting.toLatin1() + "\n");
        const CliRun run = runCli(dir.path(), arguments, input);
        QCOMPARE(run.status, status);
        // Every error row must explain itself on stderr and print nothing on stdout. The f.png
        // check shows that no row, not even a refused barras, leaves a file behind.
        QVERIFY(!run.err.trimmed().isEmpty());
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(dir.filePath("f.png")));
    }

    void outputThatIsNotAPlainFileIsRefused()
    {
        TestFolder dir;
        const CliRun run = runCli(dir.path(), {"barras", "12", "--png", "/dev/null"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("/dev/null"), qPrintable(run.err));
        // Guards the premise: if /dev/null were a plain file, the refusal above would prove
        // nothing.
        QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
        // A folder given as the output is refused in the same way.
        QVERIFY(runCli(dir.path(), {"barras", "12", "--png", dir.path()}).status == 2);
    }

    void aLongArgumentIsQuotedCutShort()
    {
        TestFolder dir;
        // 5000 sevens and an x make an argument that is invalid and far too long to echo. The
        // error must quote its start yet stay under 300 characters.
        const QString pasted = QString(5000, QChar('7')) + "x";
        for (const QStringList &arguments :
             {QStringList{"face", pasted}, QStringList{"barras", pasted, "--png", "f.png"}}) {
            const CliRun run = runCli(dir.path(), arguments);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.size() < 300, qPrintable(run.err));
            QVERIFY(run.err.contains("7777777"));
        }
    }

    void barcodePng()
    {
        TestFolder dir;
        const QString framed = dir.filePath("barras.png");
        QCOMPARE(runCli(dir.path(), {"barras", "0000019", "--png", framed}).status, 0);
        // An odd count of digits is drawn with a leading zero, and read back with it.
        QCOMPARE(BarcodeReader::readFile(framed), QStringList{"00000019"});

        const QString bare = dir.filePath("sem-margem.png");
        // With --margem 0, given here before the digits, the file must equal barcodeImage's
        // drawing exactly.
        QCOMPARE(runCli(dir.path(), {"barras", "--margem", "0", "0000019", "--png", bare}).status, 0);
        const QImage drawn = barcodeImage(u"0000019").convertToFormat(QImage::Format_RGB32);
        // Both images are converted to RGB32, so the comparison is of pixels and not of the format
        // the PNG was saved in.
        QCOMPARE(QImage(bare).convertToFormat(QImage::Format_RGB32), drawn);
        // The default margin adds 20 pixels to both the width and the height.
        QCOMPARE(QImage(framed).size(), drawn.size() + QSize(20, 20));
    }
};

QTEST_MAIN(TestCardCli)
#include "tst_cardcli.moc"
