#include "GoldenText.h"
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "draw/ScoringPass.h"
#include "validation/ValidationRegister.h"

#include <QProcess>
#include <QTest>

namespace {

struct CliRun
{
    int status = -1;
    QStringList lines;
    QString errors;
};

CliRun audit(const TestFolder &dir, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINARA_HOME"), dir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUINARA_CLI_PATH), QStringList{"apurar"} + arguments);
    process.waitForFinished(60000);
    CliRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestDrawAudit : public QObject
{
    Q_OBJECT

private slots:
    // The audit prints, after each ball, the memo the draw panel showed, then the wins: the same
    // draw run here through the engine gives the same lines.
    void theAuditRepeatsTheDrawBallByBall()
    {
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open() && reg.registerRange(1, 40, 2, 1).ok && reg.insert({77, {}, {}}) &&
                    reg.close());
        }
        CardBank bank;
        LoadCardBank(bank, dir.folder(), "banco1mi.db"); // the built-in faces
        // The balls of card 7's diagonal, one taken back and called again.
        QList<int> balls;
        for (int position : {1, 7, 13, 19, 25})
            balls << faceNumberValue(bank, 7, position);
        const QList<int> called = {balls[0], balls[1], balls[2], balls[2], balls[3], balls[2], balls[4]};
        QStringList ballsText;
        for (int ball : called)
            ballsText << QString::number(ball);

        const CliRun run = audit(dir, {"--bolas", ballsText.join(','), "--tipo", "5"});
        QCOMPARE(run.status, 0);

        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        DrawState draw;
        ScoringPass pass(draw, reg.index(), nullptr);
        draw.confirmDrawType(CardKind::Five, 0);
        draw.start(DrawMode::Manual, reg.inNumberOrder(), bank);
        QStringList expected;
        for (int ball : called) {
            const DrawStep step = draw.toggleBall(ball);
            expected << QStringLiteral("== %1%2 (pedras sorteadas: %3)")
                            .arg(step.takenBack ? "retirada a pedra " : "pedra ", Balls::TwoDigit(ball))
                            .arg(draw.DrawnCount());
            expected << pass.run().memo;
        }
        expected << draw.OrderText().trimmed() << "Ganhadoras (Numero;Digito;Tipo;Pedras;Lote;Lan):";
        for (const WinnerRow &win : pass.wins())
            expected << QStringLiteral("%1;%2;%3;%4;%5;%6")
                            .arg(win.numero)
                            .arg(win.digito, win.tipo)
                            .arg(win.pedras)
                            .arg(win.lote, win.lan);
        QVERIFY(!pass.wins().empty()); // card 7 at least wins its diagonal
        QCOMPARE(run.lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(run.lines[i].trimmed(), expected[i].trimmed());
    }

    // Whole memos of known cards (the built-in faces of cards 1 to 40, thirty of them sold in a
    // lot), ball by ball, held to golden files: a changed character of any memo shows there.
    void memosOfKnownCardsMatchTheGoldenFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("golden");
        const QString balls = "7,12,33,41,60,2,19,25,48,70,11,30,38,55,64,1,16,31,46,61,5,20,35,50,65,3,18,"
                              "33,44,59,74,9,24,39,54,69,13,28,43,58,73,4,17,32,47,62,6,21,36,51,66,8,23";
        QString everyBall = balls; // then the balls not yet called, to the end of the cage
        for (int ball = 1; ball <= 75; ++ball) {
            if (!balls.split(',').contains(QString::number(ball)))
                everyBall += ',' + QString::number(ball);
        }
        QTest::newRow("25 numbers, full card")
            << QStringList{"--bolas", everyBall, "--tipo", "25"} << "cheia25.txt";
        QTest::newRow("15 numbers") << QStringList{"--bolas", balls, "--tipo", "15"} << "cheia15.txt";
        QTest::newRow("diagonal") << QStringList{"--bolas", balls, "--tipo", "5"} << "diagonal5.txt";
        QTest::newRow("line or column")
            << QStringList{"--bolas", balls.left(60), "--tipo", "25", "--premio", "linhaoucoluna"}
            << "linhaoucoluna.txt";
    }
    void memosOfKnownCardsMatchTheGoldenFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, golden);
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open() && reg.registerRange(1, 30, 12, 1).ok &&
                    reg.registerRange(31, 40, {}, {}).ok && reg.close());
        }
        const CliRun run = audit(dir, arguments);
        QCOMPARE(run.status, 0);
        GoldenText::compare(run.lines.join('\n') + '\n', QStringLiteral(DRAW_GOLDEN_DIR "/") + golden);
    }

    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("ball 76") << QStringList{"--bolas", "5,76", "--tipo", "25"} << 2
                                 << "pedra inválida '76'";
        QTest::newRow("ball 0") << QStringList{"--bolas", "0", "--tipo", "25"} << 2 << "pedra inválida";
        QTest::newRow("letters") << QStringList{"--bolas", "a,b", "--tipo", "25"} << 2
                                 << "pedra inválida 'a'";
        QTest::newRow("empty list") << QStringList{"--bolas", "", "--tipo", "25"} << 2 << "pedra inválida";
        QTest::newRow("no kind") << QStringList{"--bolas", "5"} << 2 << "--tipo";
        QTest::newRow("kind 24") << QStringList{"--bolas", "5", "--tipo", "24"} << 2 << "tipo inválido";
        QTest::newRow("line with 15")
            << QStringList{"--bolas", "5", "--tipo", "15", "--premio", "linha"} << 2 << "25 pedras";
        QTest::newRow("unknown prize")
            << QStringList{"--bolas", "5", "--tipo", "25", "--premio", "x"} << 2 << "prêmio inválido";
        QTest::newRow("no register") << QStringList{"--bolas", "5", "--tipo", "25"} << 1
                                     << "não foi encontrado";
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        TestFolder dir;
        const CliRun run = audit(dir, arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QVERIFY(run.lines.isEmpty());
    }

    void anEmptyRegisterHasNothingToAudit()
    {
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open() && reg.close());
        }
        const CliRun run = audit(dir, {"--bolas", "5", "--tipo", "25"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains("Nenhuma cartela validada"), qPrintable(run.errors));
    }
};

QTEST_GUILESS_MAIN(TestDrawAudit)
#include "tst_drawaudit.moc"
