#include "GoldenText.h"
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "draw/ScoringPass.h"
#include "validation/ValidationRegister.h"

#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <tuple>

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
    // The audit prints after each ball the memo's lines around the winner lines as the draw panel
    // showed them, and of the winner lines only those the ball brought (+) or took away (-): added
    // up ball by ball they are the panel's winner lines. The wins follow in the winners table's
    // order. The same draw run here through the engine gives the same memos and wins.
    void theAuditAddsUpToTheMemoBallByBall_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prize");
        QTest::addColumn<QList<int>>("positions"); // of card 7's numbers that complete a prize
        QTest::newRow("diagonal") << 5 << "cheia" << QList<int>{1, 7, 13, 19, 25};
        QTest::newRow("line or column") << 25 << "linhaoucoluna" << QList<int>{1, 2, 3, 4, 5};
    }
    void theAuditAddsUpToTheMemoBallByBall()
    {
        QFETCH(int, kind);
        QFETCH(QString, prize);
        QFETCH(QList<int>, positions);
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open() && reg.registerRange(1, 40, 2, 1).ok && reg.insert({77, {}, {}}) &&
                    reg.close());
        }
        CardBank bank;
        fillCardBank(bank, dir.folder(), "banco1mi.db"); // the built-in faces
        // The balls that complete card 7's prize, one taken back and called again, the last one taken
        // back once card 7 has won and called again, then ten more.
        QList<int> balls;
        for (int position : positions)
            balls << faceNumberValue(bank, 7, position);
        QList<int> called = {balls[0], balls[1], balls[2], balls[2], balls[3],
                             balls[2], balls[4], balls[4], balls[4]};
        for (int ball = 1; called.size() < 19; ++ball) {
            if (!balls.contains(ball))
                called << ball;
        }
        called << called.last(); // the last ball taken back
        QStringList ballsText;
        for (int ball : called)
            ballsText << QString::number(ball);

        const CliRun run =
            audit(dir, {"--bolas", ballsText.join(','), "--tipo", QString::number(kind), "--premio", prize});
        QCOMPARE(run.status, 0);

        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        DrawState draw;
        ScoringPass pass(draw, reg.index(), nullptr);
        draw.confirmDrawType(*cardKindFromCount(kind), 0);
        draw.setPrizeType(prize == "cheia" ? PrizeType::FullCard : PrizeType::LineOrColumn);
        draw.start(DrawMode::Manual, reg.inNumberOrder(), bank);
        qsizetype at = 0;
        QStringList winnerLines; // as the audit's + and - lines leave them
        bool sawTakenAway = false;
        for (int ball : called) {
            const DrawStep step = draw.toggleBall(ball);
            pass.run();
            QCOMPARE(run.lines.value(at++),
                     QStringLiteral("== %1%2 (pedras sorteadas: %3)")
                         .arg(step.takenBack ? "retirada a pedra " : "pedra ", Balls::twoDigit(ball))
                         .arg(draw.drawnCount()));
            QStringList around;
            const auto memoGoesOn = [&] {
                return at < run.lines.size() && !run.lines[at].startsWith("==") &&
                       !run.lines[at].startsWith("Ordem do sorteio:");
            };
            for (; memoGoesOn(); ++at) {
                const QString &line = run.lines[at];
                if (line.startsWith('+')) {
                    winnerLines << line.mid(1);
                } else if (line.startsWith('-')) {
                    QVERIFY2(winnerLines.removeOne(line.mid(1)), qPrintable(line));
                    sawTakenAway = true;
                } else {
                    around << line;
                }
            }
            const ScoringMemo &memo = pass.memo();
            QStringList aroundInMemo = memo.head() + memo.tail();
            if (memo.hasSummary())
                aroundInMemo << memo.line(memo.lineCount() - 1);
            QCOMPARE(around, aroundInMemo);
            QStringList shown;
            for (long long i = memo.head().size(); i < memo.head().size() + memo.winnerLineCount(); ++i)
                shown << memo.line(i);
            QStringList added = winnerLines;
            added.sort();
            shown.sort();
            QCOMPARE(added, shown);
        }
        QVERIFY(!winnerLines.isEmpty()); // card 7 at least wins its diagonal
        QVERIFY(sawTakenAway);

        QCOMPARE(run.lines.value(at++).trimmed(), draw.orderText().trimmed());
        QCOMPARE(run.lines.value(at++), "Ganhadoras (Numero;Digito;Tipo;Pedras;Lote;Lan):");
        QStringList wins;
        pass.wins().forEachInTableOrder([&wins](const WinnerRow &win) {
            wins << QStringLiteral("%1;%2;%3;%4;%5;%6")
                        .arg(win.numero)
                        .arg(win.digito, win.tipo)
                        .arg(win.pedras)
                        .arg(win.lote, win.lan);
        });
        QCOMPARE(run.lines.mid(at), wins);
    }

    // The wins are printed as the winners table orders them: by the balls they took, then by type,
    // then by card number; never in the order the cards came.
    void theWinsComeInTheTablesOrder()
    {
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open() && reg.registerRange(1, 400, 2, 1).ok && reg.close());
        }
        QString balls;
        for (int ball = 75; ball >= 1; --ball)
            balls += QString::number(ball) + ',';
        balls.chop(1);
        const CliRun run = audit(dir, {"--bolas", balls, "--tipo", "25", "--premio", "linhaoucoluna"});
        QCOMPARE(run.status, 0);
        const qsizetype header = run.lines.indexOf("Ganhadoras (Numero;Digito;Tipo;Pedras;Lote;Lan):");
        QVERIFY(header > 0);
        QList<std::tuple<int, QString, int>> keys;
        for (const QString &line : run.lines.mid(header + 1)) {
            const QStringList fields = line.split(';');
            QCOMPARE(fields.size(), 6);
            keys << std::tuple(fields[3].toInt(), fields[2], fields[0].toInt());
        }
        QVERIFY(keys.size() > 50);
        QSet<QString> types;
        for (const auto &key : keys)
            types << std::get<1>(key);
        QVERIFY(types.size() >= 4); // columns and lines, at many ball counts
        QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    }

    // Only the sold cards the bank has no face for are named in the warning, with what becomes of
    // them; the cards nobody bought do not matter to the audit.
    void theWarningNamesOnlySoldCardsWithoutAFace_data()
    {
        QTest::addColumn<QList<int>>("sold");
        QTest::addColumn<QString>("warning");
        QTest::newRow("every sold card has a face") << QList<int>{1, 8999} << QString();
        QTest::newRow("two beyond the built-in faces")
            << QList<int>{5, 9000, 1'000'000}
            << "Aviso: 2 cartela(s) validada(s) não têm face no banco de cartelas carregado: concorrem sem "
               "números e não podem ganhar; a primeira é a 9000.";
    }
    void theWarningNamesOnlySoldCardsWithoutAFace()
    {
        QFETCH(QList<int>, sold);
        QFETCH(QString, warning);
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open());
            for (int numero : sold)
                QVERIFY(reg.insert({numero, {}, {}}));
            QVERIFY(reg.close());
        }
        const CliRun run = audit(dir, {"--bolas", "1,2,3", "--tipo", "25"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.errors.trimmed(), warning);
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
