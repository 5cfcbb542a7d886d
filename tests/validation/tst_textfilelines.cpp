/*
 * Tests TextFileLines, which opens a path and then returns lines one at a time through next until
 * it returns false. readAll drives open, next and errorString the way a caller would. The cases
 * fix the rules for line ends and for mapping each byte to one character. They also cover lines
 * longer than the read blocks, the error text for paths that cannot be read, and a fuzz check
 * against splitting the bytes by hand.
 */
#include "TestFolder.h"
#include "validation/TextFileLines.h"

#include <QRandomGenerator>

namespace {

// The lines are read only if open succeeds, so on failure the list is empty. The error is filled
// in either way, and it is empty after a clean read.
QStringList readAll(const QString &path, QString *error = nullptr)
{
    TextFileLines lines(path);
    QStringList read;
    if (lines.open()) {
        QString line;
        while (lines.next(&line))
            read << line;
    }
    if (error)
        *error = lines.errorString();
    return read;
}

} // namespace

class TestTextFileLines : public QObject
{
    Q_OBJECT

private slots:
    void linesAndTheirEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Only LF ends a line, and one CR just before it is dropped.
        QTest::newRow("CR LF") << QByteArray("19,108\r\n19\r\n") << QStringList{"19,108", "19"};
        QTest::newRow("LF") << QByteArray("1\n10\n") << QStringList{"1", "10"};
        QTest::newRow("mixed, last line without end")
            << QByteArray("1\r\n2\n3") << QStringList{"1", "2", "3"};
        // An empty file yields no lines, not a single empty line.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("blank lines") << QByteArray("\r\n\n\r\n") << QStringList{"", "", ""};
        // A CR not followed by LF stays inside the line.
        QTest::newRow("a lone CR is no line end") << QByteArray("1\r2\n") << QStringList{"1\r2"};
        // Only the CR next to the LF is dropped. The one before it stays.
        QTest::newRow("CR CR LF keeps one CR") << QByteArray("1\r\r\n") << QStringList{"1\r"};
        // Bytes 0x80 to 0x9F map through the code page. 0x81 and 0x9D come back as U+0081 and
        // U+009D.
        QTest::newRow("Windows-1252")
            << QByteArray("\x80 \xe9\xe7\xe3 \x8a\x93\x9f \x81\x9d\n")
            << QStringList{QString::fromUtf8("€ éçã Š“Ÿ ") + QChar(0x81) + QChar(0x9d)};
        QTest::newRow("NUL bytes stay")
            << QByteArray("1\0002\n", 4) << QStringList{QString("1") + QChar(0) + "2"};
    }
    void linesAndTheirEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TestFolder dir;
        dir.write("a.txt", bytes);
        QString error;
        QCOMPARE(readAll(dir.filePath("a.txt"), &error), lines);
        QVERIFY(error.isEmpty());
    }

    // Lines that cross the reader's blocks, one of them 10 MB long, come back whole.
    void longLinesCrossBlocks()
    {
        TestFolder dir;
        // 10 MiB of '7', one line far larger than any read block.
        const QByteArray huge(10 * 1024 * 1024, '7');
        // An odd length, so the line cannot end on a block boundary.
        const QByteArray medium(300'001, 'x');
        dir.write("long.txt", "a\r\n" + huge + "\r\n" + medium + "\nz");
        TextFileLines lines(dir.filePath("long.txt"));
        QVERIFY(lines.open());
        QString line;
        QStringList read;
        while (lines.next(&line))
            read << line;
        QCOMPARE(read.size(), 4);
        QCOMPARE(read[1].size(), huge.size());
        // Comparing with fromLatin1 is exact here, because the line is all ASCII.
        QVERIFY(read[1] == QString::fromLatin1(huge));
        QCOMPARE(read[2], QString::fromLatin1(medium));
        QCOMPARE(read[3], QString("z"));
        // After the last line, which has no line end, the whole file has been consumed.
        QCOMPARE(lines.bytesRead(), lines.size());
    }

    void unreadablePathsSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "nada.csv"
                                 << "não foi encontrado";
        QTest::newRow("folder") << "pasta"
                                << "é uma pasta";
        QTest::newRow("nothing given") << ""
                                       << "Nenhum arquivo";
    }
    void unreadablePathsSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, says);
        TestFolder dir;
        QDir(dir.path()).mkdir("pasta");
        // An empty name passes a null QString rather than the folder path.
        TextFileLines lines(name.isEmpty() ? QString() : dir.filePath(name));
        QVERIFY(!lines.open());
        QVERIFY2(lines.errorString().contains(says), qPrintable(lines.errorString()));
        QString line;
        // next after a failed open returns false at once.
        QVERIFY(!lines.next(&line));
    }

    // Random bytes, line ends among them: the lines come back as the bytes between the LFs, less
    // one CR at the end of each, one character per byte, the same as Latin-1 outside 0x80-0x9F.
    void fuzzedBytes()
    {
        QRandomGenerator random(1313);
        TestFolder dir;
        for (int round = 0; round < 200; ++round) {
            // The first 150 rounds use files under 2000 bytes. The last 50 go up to 700,000 bytes,
            // enough to cross read blocks.
            QByteArray bytes(random.bounded(round < 150 ? 2000 : 700'000), Qt::Uninitialized);
            for (char &b : bytes) {
                const int pick = random.bounded(20);
                // Picks 0 and 1 force an LF or a CR, each about one byte in twenty. Other picks
                // may also land on 10 or 13.
                b = pick == 0 ? '\n' : pick == 1 ? '\r' : char(random.bounded(256));
            }
            dir.write("f.bin", bytes);
            // Splitting on LF gives one piece more than there are line ends. A final empty piece
            // is dropped, which matches both the empty-file rule and a last line without an end.
            QList<QByteArray> expected = bytes.split('\n');
            if (expected.last().isEmpty())
                expected.removeLast();
            const QStringList read = readAll(dir.filePath("f.bin"));
            QCOMPARE(read.size(), expected.size());
            for (int i = 0; i < read.size(); ++i) {
                QByteArray want = expected[i];
                if (want.endsWith('\r'))
                    want.chop(1);
                QCOMPARE(read[i].size(), want.size());
                for (int c = 0; c < want.size(); ++c) {
                    const auto byte = uchar(want[c]);
                    // Bytes 0x80 to 0x9F go through the code page, so only the line length is
                    // checked for them.
                    if (byte < 0x80 || byte > 0x9f)
                        QCOMPARE(read[i][c].unicode(), char16_t(byte));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTextFileLines)
#include "tst_textfilelines.moc"
