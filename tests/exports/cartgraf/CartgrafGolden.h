#pragma once

#include "TestFolder.h"
#include "platform/LocalTable.h"

#include <QDir>
#include <QtTest>

// The export cases whose expected bytes are kept under golden/<name>/, shared by the tests of the
// export, of the panel and of the command line so that all three are held to the same files.
// The expected files were written once by an independent model of the file rules, not by this code.
namespace CartgrafGolden {

struct Case
{
    const char *name;
    const char *golden; // the folder of expected files
    const char *firstCard;
    const char *quantity;
    const char *cardsPerLine;
    const char *cardsPerFile;
    const char *password; // typed as the operator would; empty for none
};

inline const Case kCases[] = {
    // Card 1 with its built-in face, no password: the line every print shop knows.
    {"three-cards", "three-cards", "1", "3", "1", "100", ""},
    // Cards per line that are no whole number, or below 1, are taken as 1.
    {"letters per line", "three-cards", " 1 ", " 3 ", "um", " 100 ", ""},
    {"overflowing per line", "three-cards", "1", "3", "99999999999999999999", "100", ""},
    {"negative per line", "three-cards", "1", "3", "-2", "100", ""},
    // Files end after the first whole line that reaches 100 cards: 102 cards each, then the rest.
    {"split-250", "split-250", "1", "250", "3", "100", ""},
    // 12 cards per line are taken as 10; a file that takes the whole quantity is CARTGRAF.CSV.
    {"ten-per-line", "ten-per-line", "1", "100", "12", "100", ""},
    // Codes in the barcode text and the last field; cards 9,000 and 9,001 have no face.
    {"password-faceless", "password-faceless", "8997", "5", "2", "100", "abcde"},
    // The range stops at card 1,000,000 (six-digit field 000000); 999,999 has no face.
    {"bank-end", "bank-end", "999998", "10", "2", "100", "K7#Q2"},
};

// Faces given to cards 999,998 and 1,000,000 through the complement file, so that a working
// folder without the full bank still reaches the end of the bank.
inline const QList<QPair<int, QString>> kComplementRows = {
    {999998, QStringLiteral("15141312112928272625444342414059585756557574737271")},
    {1000000, QStringLiteral("01020304051617181920313233343546474849506162636465")},
};

inline void writeComplement(const TestFolder &dir)
{
    LocalTable table(dir.folder(), QStringLiteral("compl111mix.cds"));
    table.defineFields({{"Cartela", FieldType::Integer}, {"Todas", FieldType::String, 100}});
    QVERIFY(table.create());
    for (const auto &[card, face] : kComplementRows)
        QVERIFY(table.appendRecord({card, face}));
    QVERIFY(table.close());
}

inline QString goldenPath(const QString &name)
{
    return QStringLiteral(CARTGRAF_GOLDEN_DIR "/") + name;
}

inline QStringList exportFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("CARTGRAF*.CSV")}, QDir::Files, QDir::Name);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The CARTGRAF files of the folder are exactly those of the case, byte for byte.
inline void compareWithGolden(const QString &folder, const QString &caseName)
{
    const QString expectedDir = goldenPath(caseName);
    const QStringList expectedFiles = exportFilesIn(expectedDir);
    QVERIFY2(!expectedFiles.isEmpty(), qPrintable(expectedDir));
    QCOMPARE(exportFilesIn(folder), expectedFiles);
    for (const QString &name : expectedFiles) {
        const QByteArray actual = readFile(QDir(folder).filePath(name));
        const QByteArray expected = readFile(QDir(expectedDir).filePath(name));
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("%1 differs from its expected bytes").arg(name)));
    }
}

inline void addCaseColumns()
{
    QTest::addColumn<QString>("firstCard");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cardsPerLine");
    QTest::addColumn<QString>("cardsPerFile");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("golden");
    for (const Case &c : kCases) {
        QTest::newRow(c.name) << QString::fromLatin1(c.firstCard) << QString::fromLatin1(c.quantity)
                              << QString::fromLatin1(c.cardsPerLine) << QString::fromLatin1(c.cardsPerFile)
                              << QString::fromLatin1(c.password) << QString::fromLatin1(c.golden);
    }
}

// The progress lines an export that writes these files reports.
inline QStringList progressLinesFor(const QString &caseName)
{
    QStringList lines;
    const QString dir = goldenPath(caseName);
    // In the order written: by first card, which for CARTGRAF<n>.CSV is not the order of the names.
    QStringList files = exportFilesIn(dir);
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.mid(8).chopped(4).toLongLong() < b.mid(8).chopped(4).toLongLong();
    });
    for (const QString &name : files)
        lines << QStringLiteral("Arquivo gerado: ") + name;
    lines << QStringLiteral("Geração de arquivos concluída.");
    return lines;
}

} // namespace CartgrafGolden
