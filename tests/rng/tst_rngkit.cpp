#include "CliRunner.h"
#include "TestFolder.h"
#include "rng/DrawGenerator.h"
#include "rng/RngBattery.h"
#include "rng/RngSample.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

DrawGenerator::Seed countingSeed()
{
    DrawGenerator::Seed seed;
    std::iota(seed.begin(), seed.end(), 0);
    return seed;
}

QString drawLine(const std::array<int, 75> &balls)
{
    QStringList items;
    for (int ball : balls)
        items << QString::number(ball);
    return items.join(u' ');
}

enum class Rigging
{
    None,
    InOrder,   // every draw 1, 2, ..., 75
    BiasedBall // one draw in ten brings ball 7 out first
};

// Draws from the generator, rigged as asked, written as a sample file by hand (one per line).
QString riggedSample(const TestFolder &dir, Rigging rigging, int draws)
{
    DrawGenerator generator(countingSeed());
    QString text = QStringLiteral("# amostra de teste\n");
    for (int draw = 0; draw < draws; ++draw) {
        std::array<int, 75> balls = generator.completeDraw();
        if (rigging == Rigging::InOrder)
            std::iota(balls.begin(), balls.end(), 1);
        if (rigging == Rigging::BiasedBall && draw % 10 == 0) {
            const auto seven = std::find(balls.begin(), balls.end(), 7);
            std::rotate(balls.begin(), seven, seven + 1);
        }
        text += drawLine(balls) + u'\n';
    }
    const QString path = dir.filePath(QStringLiteral("amostra.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0)
        return {};
    return path;
}

QList<bool> passedOf(const QString &path)
{
    RngBattery battery;
    qint64 draws = 0;
    QString error;
    if (!readRngSample(
            path, [&](std::span<const int, 75> balls) { battery.addDraw(balls); }, &draws, &error))
        return {};
    QList<bool> passed;
    for (const RngVerdict &verdict : battery.verdicts())
        passed << verdict.passed;
    return passed;
}

} // namespace

class TestRngKit : public QObject
{
    Q_OBJECT

private slots:
    // The verdicts are frequency per position, serial correlation, runs. A fair sample passes all
    // three; balls called in order break all three; one ball favoured at the first position breaks
    // only the frequency test, which is the one that must catch it. The samples are fixed (a fixed
    // seed), so the outcome never varies from run to run.
    void verdicts_data()
    {
        QTest::addColumn<int>("rigging");
        QTest::addColumn<QList<bool>>("passed");
        QTest::newRow("gerador") << int(Rigging::None) << QList<bool>{true, true, true};
        QTest::newRow("em ordem") << int(Rigging::InOrder) << QList<bool>{false, false, false};
        QTest::newRow("pedra viciada") << int(Rigging::BiasedBall) << QList<bool>{false, true, true};
    }
    void verdicts()
    {
        QFETCH(int, rigging);
        QFETCH(QList<bool>, passed);
        TestFolder dir;
        const QString path = riggedSample(dir, Rigging(rigging), 2000);
        QVERIFY(!path.isEmpty());
        QCOMPARE(passedOf(path), passed);
    }

    // The file written holds the header with seed and commitment, then the generator's draws in
    // order, two digits each.
    void sampleFileFormat()
    {
        TestFolder dir;
        const QString path = dir.filePath(QStringLiteral("amostra.txt"));
        QString error;
        QVERIFY2(writeRngSample(path, 3, countingSeed(), &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QCOMPARE(lines.size(), 5); // header, three draws, nothing after the last line feed
        QVERIFY2(
            lines[0].startsWith(u'#') && lines[0].contains(DrawGenerator::toHex(countingSeed())) &&
                lines[0].contains(QString::fromLatin1(DrawGenerator::commitment(countingSeed()).toHex())),
            qPrintable(lines[0]));
        QVERIFY(lines[1].startsWith(QLatin1String("74 24 25 09 64 ")));
        DrawGenerator generator(countingSeed());
        QStringList twoDigits;
        for (int ball : generator.completeDraw())
            twoDigits << QString::number(ball + 100).right(2);
        QCOMPARE(lines[1], twoDigits.join(u' '));
        QVERIFY(lines[4].isEmpty());
    }

    void badLineNamed_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("saying");
        QStringList all;
        for (int ball = 1; ball <= 75; ++ball)
            all << QString::number(ball);
        QTest::newRow("falta uma") << QStringList(all.mid(0, 74)).join(u' ') << "tem 74 pedra(s)";
        QTest::newRow("repetida") << (QStringList(all.mid(0, 74)) << "3").join(u' ')
                                  << "a pedra 3 aparece duas vezes";
        QTest::newRow("76") << (QStringList(all.mid(0, 74)) << "76").join(u' ') << "\"76\" não é uma pedra";
        QTest::newRow("texto") << "x" + all.join(u' ') << "\"x1\" não é uma pedra";
        QTest::newRow("binário") << QString::fromLatin1("\x7f"
                                                        "ELF\x02\x01")
                                 << "\"?ELF??\" não é uma pedra";
        QTest::newRow("longa") << QString(100'000, u'7') << "linha longa demais";
        QTest::newRow("zero") << (QStringList(all.mid(1)) << "0").join(u' ') << "\"0\" não é uma pedra";
    }
    void badLineNamed()
    {
        QFETCH(QString, line);
        QFETCH(QString, saying);
        TestFolder dir;
        const QString good = riggedSample(dir, Rigging::InOrder, 2);
        QFile file(good);
        QVERIFY(file.open(QIODevice::Append));
        file.write(line.toLatin1() + "\r\n");
        file.close();
        qint64 draws = 0;
        QString error;
        QVERIFY(!readRngSample(
            good, [](std::span<const int, 75>) {}, &draws, &error));
        QCOMPARE(draws, 2);
        QVERIFY2(error.contains(QLatin1String("linha 4: ") + saying), qPrintable(error));
    }

    // The two commands as a laboratory runs them: a fresh sample passes, and a sample too small
    // for the chi-square test is refused rather than judged.
    void commandLine()
    {
        TestFolder dir;
        const QString path = dir.filePath(QStringLiteral("amostra.txt"));
        CliRun run = runCli(dir.path(), {"rng", "amostra", "400", "--arquivo", path});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(QLatin1String("semente: ")), qPrintable(run.out));
        run = runCli(dir.path(), {"rng", "testar", path});
        QVERIFY2(run.out.contains(QLatin1String("Amostra: 400 sorteios")), qPrintable(run.out));
        const QRegularExpression verdictLine(QStringLiteral("^\\d\\. .*: (APROVADO|REPROVADO)$"),
                                             QRegularExpression::MultilineOption);
        QCOMPARE(run.out.count(verdictLine), 3);

        const QString inOrder = riggedSample(dir, Rigging::InOrder, 400);
        run = runCli(dir.path(), {"rng", "testar", inOrder});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.out.contains(QLatin1String("Resultado: REPROVADO em 3 de 3 testes")),
                 qPrintable(run.out));

        const QString small = riggedSample(dir, Rigging::None, 10);
        run = runCli(dir.path(), {"rng", "testar", small});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QLatin1String("pelo menos 375")), qPrintable(run.err));

        run = runCli(dir.path(), {"rng", "amostra", "0", "--arquivo", path});
        QCOMPARE(run.status, 2);
    }
};

QTEST_GUILESS_MAIN(TestRngKit)
#include "tst_rngkit.moc"
