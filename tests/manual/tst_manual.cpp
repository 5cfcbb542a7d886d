#include "manual/Manual.h"

#include <QtTest>

namespace {

// The requests the page writes itself; any other line opening with a dot or an apostrophe would be
// a piece of text that roff reads as a request and swallows.
bool isOwnRequest(const QString &line)
{
    static const QStringList requests = {".\\\" ", ".TH ", ".SH ", ".PP", ".TP", ".B ", ".br"};
    return std::any_of(requests.begin(), requests.end(),
                       [&](const QString &request) { return line.startsWith(request); });
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private slots:
    void textReachesThePageAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("roff");
        QTest::newRow("a dot opening a line") << ".SH falso"
                                              << "\\&.SH falso";
        QTest::newRow("an apostrophe opening a line") << "'aspas"
                                                      << "\\&'aspas";
        QTest::newRow("a dot on the second line") << "uma\n.dois"
                                                  << "uma\n\\&.dois";
        QTest::newRow("a backslash") << "C:\\pasta\\fB"
                                     << "C:\\epasta\\efB";
        QTest::newRow("options to be copied into a shell") << "--senha-stdin"
                                                           << "\\-\\-senha\\-stdin";
        QTest::newRow("a dot inside a line") << "banco1mi.db"
                                             << "banco1mi.db";
    }

    // Every place a text can go: a paragraph, a usage line, an item's term, arguments and text.
    void textReachesThePageAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, roff);
        const Manual manual{QStringLiteral("programa"),
                            QStringLiteral("propósito"),
                            {text},
                            {{QStringLiteral("Seção"), {text}, {{text, text, text}}}}};
        const QString page = manualPage(manual, QStringLiteral("1.0"));
        QVERIFY2(page.count(roff) >= 5, qPrintable(page));
        for (const QString &line : page.split(u'\n')) {
            if (line.startsWith(u'.') || line.startsWith(u'\''))
                QVERIFY2(isOwnRequest(line), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
