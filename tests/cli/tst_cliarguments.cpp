/*
 * Checks CliArguments against one set of rules that has every kind of argument, in two data-driven
 * tests. Each row builds a reader from an argument list and those rules, then queries it through
 * ok(), problem(), words(), has() and value(). Accepted rows check what was read. Refused rows
 * check the message, and that no words or option values are handed on.
 */
#include "cli/CliArguments.h"

#include <QtTest>

namespace {

// The rules of a command with every kind of argument: two plain words, a switch, an optional and a
// required option.
CliArgumentRules exampleRules()
{
    // The word count is exact: no arguments and three words both fail with wordsProblem, as the
    // refusal rows show. Only --pdf must be present, and a missing --linhas gives whatever default
    // the caller passes to value().
    return {.switches = {"--senha-stdin"},
            .options = {"--pdf", "--linhas"},
            .requiredOptions = {"--pdf"},
            .words = 2,
            .wordsProblem = "informe a cartela inicial e a final"};
}

} // namespace

class TestCliArguments : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheRulesAllow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("linhas");
        QTest::newRow("in the usual order")
            << QStringList{"1", "9", "--pdf", "a.pdf"} << QStringList{"1", "9"} << false << "a.pdf"
            << "3";
        QTest::newRow("options first, switch between the words")
            << QStringList{"--linhas", "5", "--pdf", "b.pdf", "1", "--senha-stdin", "9"}
            << QStringList{"1", "9"} << true << "b.pdf"
            << "5";
        QTest::newRow("an option given twice keeps the last value")
            << QStringList{"--pdf", "a.pdf", "1", "2", "--pdf", "c.pdf"} << QStringList{"1", "2"} << false
            << "c.pdf"
            << "3";
        // A single leading dash does not make an argument an option, so -5 counts as the first of
        // the two words.
        QTest::newRow("a negative number is a word")
            << QStringList{"-5", "--pdf", "x", "7"} << QStringList{"-5", "7"} << false << "x"
            << "3";
        // An option takes the next argument as its value even when that argument is a known
        // switch, so has("--senha-stdin") stays false here.
        QTest::newRow("a value may look like an option") << QStringList{"1", "2", "--pdf", "--senha-stdin"}
                                                         << QStringList{"1", "2"} << false << "--senha-stdin"
                                                         << "3";
    }
    void readsWhatTheRulesAllow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, words);
        QFETCH(bool, password);
        QFETCH(QString, pdf);
        QFETCH(QString, linhas);
        const CliArguments read(arguments, exampleRules());
        QVERIFY2(read.ok(), qPrintable(read.problem()));
        QCOMPARE(read.words(), words);
        QCOMPARE(read.has("--senha-stdin"), password);
        QCOMPARE(read.value("--pdf"), pdf);
        QCOMPARE(read.value("--linhas", "3"), linhas);
    }

    void refusesWhatTheyDoNot_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing") << QStringList{} << "informe a cartela inicial e a final";
        QTest::newRow("one word too many")
            << QStringList{"1", "2", "3", "--pdf", "a"} << "informe a cartela inicial e a final";
        QTest::newRow("unknown option")
            << QStringList{"1", "2", "--pdf", "a", "--colunas", "2"} << "opção desconhecida: --colunas";
        // A value-taking option in last place has nothing left to read, and that is what gets
        // reported.
        QTest::newRow("option without its value")
            << QStringList{"1", "2", "--pdf"} << "falta o valor de --pdf";
        QTest::newRow("required option missing")
            << QStringList{"1", "2", "--linhas", "4"} << "falta a opção --pdf";
        // Names are matched whole, with no name=value form, so a known switch with a suffix is
        // reported as unknown.
        QTest::newRow("a switch is not an option") << QStringList{"1", "2", "--pdf", "a", "--senha-stdin=1"}
                                                   << "opção desconhecida: --senha-stdin=1";
    }
    void refusesWhatTheyDoNot()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const CliArguments read(arguments, exampleRules());
        QVERIFY(!read.ok());
        QCOMPARE(read.problem(), problem);
        QVERIFY(read.words().isEmpty()); // nothing half-read is handed on
        // On refusal, value() gives a null string, not just an empty one, even where --pdf was
        // given with a value.
        QVERIFY(read.value("--pdf").isNull());
    }
};

QTEST_GUILESS_MAIN(TestCliArguments)
#include "tst_cliarguments.moc"
