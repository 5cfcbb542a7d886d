#include "TestFolder.h"
#include "emission/designer/DesignerLayoutFile.h"
#include "platform/LocalTable.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

// The layout files: the defaults when there is none, every rule of reading one back, and what a
// close writes.
namespace {

const DesignerDescription &designer(int model)
{
    return *designerForModel(model);
}

QStringList visibleHandles(const DesignerLayout &layout)
{
    QStringList visible;
    for (int i = 0; i < layout.description().handles.size(); ++i) {
        if (layout.isVisible(i))
            visible << layout.description().handles[i].name;
    }
    return visible;
}

QStringList numbered(const QString &prefix, int from, int to, const QString &suffix = {})
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i) + suffix;
    return names;
}

// Every handle moved and every option changed from its default.
DesignerLayout changedEverywhere(const DesignerDescription &description)
{
    DesignerLayout layout(description);
    for (int i = 0; i < description.handles.size(); ++i)
        layout.setPosition(i, description.handles[i].defaultAt + QPoint(i + 1, -2 * i - 3));
    for (const DesignerCheck &check : description.checks)
        layout.setTicked(check.name, !check.tickedByDefault);
    for (const DesignerCount &count : description.counts)
        layout.setCountText(count.name, QString::number(count.storedLimit));
    layout.setTwoOnA4(false);
    layout.setNumberFont({"Courier New", 22, false, QColor(10, 20, 30)});
    layout.setCellBackground(QColor(200, 210, 220));
    return layout;
}

// The stored values of the only row of a layout file, by field name.
QVariantMap storedRow(const TestFolder &home, const QString &file)
{
    LocalTable table(home.folder(), file);
    QVariantMap row;
    if (!table.open(LocalTable::Access::ReadOnly) || !table.first())
        return row;
    for (const FieldDef &field : table.fields())
        row.insert(field.name, table.field(field.name));
    row.insert("#rows", table.recordCount());
    return row;
}

QStringList storedFields(const TestFolder &home, const QString &file)
{
    LocalTable table(home.folder(), file);
    QStringList names;
    if (table.open(LocalTable::Access::ReadOnly)) {
        for (const FieldDef &field : table.fields())
            names << field.name;
    }
    return names;
}

// A layout file with the fields given, and one row holding the values given.
void writeLayoutFile(const TestFolder &home, const QString &file, const QList<FieldDef> &fields,
                     const QVariantMap &values)
{
    LocalTable table(home.folder(), file);
    table.defineFields(fields);
    QVERIFY(table.create() && table.open() && table.insert());
    for (auto it = values.begin(); it != values.end(); ++it)
        QVERIFY(table.setField(it.key(), it.value()));
    QVERIFY(table.post() && table.close());
}

// The designer's own record without the fields named.
QList<FieldDef> recordWithout(const DesignerDescription &description, const QStringList &left)
{
    QList<FieldDef> fields;
    for (const RecordField &field : description.record) {
        if (!left.contains(field.def.name))
            fields << field.def;
    }
    return fields;
}

// The place of the first handle in the layout a child stores before it is killed.
constexpr QPoint kStoredPlace(11, 22);
constexpr char kDamagedBytes[] = "isto não é um leiaute";

// Makes the designer's file unreadable in one of the ways a disk, a tool or a person damages it.
void damageLayoutFile(const TestFolder &home, const DesignerDescription &description, const QString &damage)
{
    const QString file = description.layoutFile;
    if (damage == "text") {
        home.write(file, "Q1Top=5\nQ1Left=7\n");
    } else if (damage == "empty") {
        home.write(file, "");
    } else if (damage == "header") {
        home.write(file, QByteArray("SQLite format 3\0garbage", 24));
    } else if (damage == "foreign") {
        writeLayoutFile(home, file, {{"Nome", FieldType::String, 20}, {"Q1Top", FieldType::Integer}},
                        {{"Nome", "x"}, {"Q1Top", 3}});
    } else if (damage == "field gone") {
        writeLayoutFile(home, file, recordWithout(description, {"Q1Top"}), {{"Q1Left", 3}});
    } else if (damage == "no row") {
        LocalTable table(home.folder(), file);
        table.defineFields(recordWithout(description, {}));
        QVERIFY(table.create() && table.close());
    } else {
        QVERIFY(saveDesignerLayout(changedEverywhere(description), home.folder(), nullptr));
        QByteArray bytes = home.read(file);
        if (damage == "half") {
            bytes.truncate(bytes.size() / 2);
        } else { // the last page, where the row lies
            const qsizetype pageSize = 4096;
            QVERIFY(bytes.size() >= 2 * pageSize);
            bytes.replace(bytes.size() - pageSize, pageSize, QByteArray(pageSize, '\xA5'));
        }
        home.write(file, bytes);
    }
}

// Child process of the kill test: stores the single-numbers layout over what the case puts first,
// and is killed at the moment the new layout would become the file's.
int runChildSave(const QString &folderPath, const QString &before)
{
    const WorkingFolder folder(folderPath);
    const DesignerDescription &description = designer(25);
    if (before == "stored") {
        DesignerLayout stored(description);
        stored.setPosition(0, kStoredPlace);
        if (!saveDesignerLayout(stored, folder, nullptr))
            return 3;
    } else if (before == "damaged") {
        QFile file(folder.resolve(description.layoutFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(kDamagedBytes) < 0)
            return 4;
    }
    runBeforeLayoutCommitForTests([] { raise(SIGKILL); });
    DesignerLayout next(description);
    next.setPosition(0, {33, 44});
    saveDesignerLayout(next, folder, nullptr);
    return 5; // not killed: the test fails on the exit status
}

} // namespace

Q_DECLARE_METATYPE(LayoutRead)

class TestDesignerLayoutFile : public QObject
{
    Q_OBJECT

private slots:
    // Without a file, the counts are applied as 1 and the check boxes as they start.
    void withoutAFileTheDefaultsApply_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("visible");
        const QStringList nineFrames = numbered("BQuadro", 1, 9);
        QTest::newRow("A4") << 9 << nineFrames + QStringList{"BC6", "BM"};
        QTest::newRow("2 or 3 cards") << 23 << QStringList{"BQuadro1", "BQuadro2", "BC2", "BM"};
        QTest::newRow("A5") << 69 << nineFrames + QStringList{"BC1", "BM"};
        QTest::newRow("large frames") << 16 << numbered("BQuadro", 1, 6) + QStringList{"BC2", "BM"};
        QTest::newRow("4 per sheet") << 4 << QStringList{"BQuadro1", "BC1", "BCodigo"};
        QTest::newRow("single numbers") << 25 << numbered("QD", 1, 25) + QStringList{"BC1", "BC2", "BM"};
    }
    void withoutAFileTheDefaultsApply()
    {
        QFETCH(int, model);
        TestFolder home;
        const LoadedLayout loaded = loadDesignerLayout(designer(model), home.folder());
        QCOMPARE(loaded.read, LayoutRead::Missing);
        QTEST(visibleHandles(loaded.layout), "visible");
    }

    // The first A4 layout: frames in a 3 x 3 grid; the close stores the count 1.
    void theFirstA4LayoutStoresCount1()
    {
        TestFolder home;
        const DesignerLayout layout = loadDesignerLayout(designer(9), home.folder()).layout;
        QList<QPoint> frames;
        for (int k = 1; k <= 9; ++k)
            frames << layout.position(QStringLiteral("BQuadro%1").arg(k));
        QCOMPARE(frames, (QList<QPoint>{{18, 6},
                                        {137, 6},
                                        {250, 6},
                                        {18, 158},
                                        {137, 158},
                                        {250, 158},
                                        {18, 312},
                                        {137, 312},
                                        {250, 312}}));
        QVERIFY(saveDesignerLayout(layout, home.folder(), nullptr));
        QCOMPARE(storedRow(home, "Variantes.cds").value("NNCart"), QVariant(1));
    }

    // The large frames start with the count box at 3 and one card number shown; a restart reads the
    // 3 back, which shows no other handle, so both card numbers stay.
    void theLargeFramesCountOf3ShowsNothingNew()
    {
        TestFolder home;
        const DesignerLayout first = loadDesignerLayout(designer(16), home.folder()).layout;
        QCOMPARE(first.countText("EditNN"), QString("3"));
        QVERIFY(!first.isVisible("BC1"));
        QVERIFY(first.isVisible("BC2"));
        QVERIFY(saveDesignerLayout(first, home.folder(), nullptr));
        QCOMPARE(storedRow(home, "Variantes6.cds").value("NNCart"), QVariant(3));
        const LoadedLayout again = loadDesignerLayout(designer(16), home.folder());
        QCOMPARE(again.read, LayoutRead::Read);
        QVERIFY(again.layout.isVisible("BC1"));
        QVERIFY(again.layout.isVisible("BC2"));
    }

    // Whatever a designer holds comes back after a close and a restart.
    void aLayoutComesBackWhole_data()
    {
        QTest::addColumn<int>("model");
        for (const DesignerDescription &description : designerDescriptions())
            QTest::newRow(qPrintable(description.name)) << description.modelCode;
    }
    void aLayoutComesBackWhole()
    {
        QFETCH(int, model);
        TestFolder home;
        const DesignerDescription &description = designer(model);
        const DesignerLayout saved = changedEverywhere(description);
        QVERIFY(saveDesignerLayout(saved, home.folder(), nullptr));
        const LoadedLayout loaded = loadDesignerLayout(description, home.folder());
        QCOMPARE(loaded.read, LayoutRead::Read);
        for (int i = 0; i < description.handles.size(); ++i)
            QCOMPARE(loaded.layout.position(i), saved.position(i));
        for (const DesignerCheck &check : description.checks) {
            // The extra code box of the 4-per-sheet designer is not stored.
            const bool stored = model != 4;
            QCOMPARE(loaded.layout.isTicked(check.name), stored ? saved.isTicked(check.name) : false);
        }
        for (const DesignerCount &count : description.counts)
            QCOMPARE(loaded.layout.countText(count.name), saved.countText(count.name));
        if (description.paper)
            QCOMPARE(loaded.layout.twoOnA4(), false);
        if (description.numberFont) {
            QCOMPARE(loaded.layout.numberFont(), saved.numberFont());
            QCOMPARE(loaded.layout.cellBackground(), saved.cellBackground());
        }
    }

    // The records as other programs read them: the fields in their order, one row.
    void theRecordsKeepTheirFieldOrder()
    {
        TestFolder home;
        for (int model : {9, 23, 4})
            QVERIFY(saveDesignerLayout(DesignerLayout(designer(model)), home.folder(), nullptr));

        QStringList a4;
        for (int k = 1; k <= 9; ++k)
            a4 << QStringLiteral("Q%1Top").arg(k) << QStringLiteral("Q%1Left").arg(k);
        for (int i = 1; i <= 6; ++i)
            a4 << QStringLiteral("Cart%1Top").arg(i) << QStringLiteral("Cart%1Left").arg(i);
        a4 << "MatrizTop"
           << "MatrizLeft"
           << "CSN"
           << "CSB"
           << "CSC"
           << "CSM"
           << "NNCart";
        QCOMPARE(storedFields(home, "Variantes.cds"), a4);

        const QStringList twoOrThree = {"Q1Top",      "Q1Left",      "Q2Top",     "Q2Left",     "Cart1Top",
                                        "Cart1Left",  "Cart2Top",    "Cart2Left", "MatrizMTop", "MatrizMLeft",
                                        "MatrizNTop", "MatrizNLeft", "CSN",       "CSB",        "Cor",
                                        "Fonte",      "Tamanho",     "Negrito",   "NNCart",     "MC"};
        QCOMPARE(storedFields(home, "Variantes23.cds"), twoOrThree);
        const QVariantMap row = storedRow(home, "Variantes23.cds");
        QCOMPARE(row.value("#rows"), QVariant(1));
        for (const char *never : {"MatrizNTop", "Cor", "Fonte", "Tamanho", "Negrito"})
            QVERIFY2(row.value(never).isNull(), never);
        QCOMPARE(row.value("MatrizMTop"), QVariant(360));

        QCOMPARE(storedFields(home, "Variantes4.cds"),
                 (QStringList{"Q1Top", "Q1Left", "Cart1Top", "Cart1Left", "CodigoTop", "CodigoLeft"}));
    }

    // The single-numbers record keeps its options and font as texts.
    void theSingleNumbersRecordHoldsTexts()
    {
        TestFolder home;
        DesignerLayout layout(designer(25));
        layout.setTicked("Check2Cart", true);
        layout.setNumberFont({"Times New Roman", 18, false, QColor(0, 0, 255)});
        layout.setCellBackground(QColor(255, 255, 0));
        layout.setPosition("QD25", {-3, 4000});
        QVERIFY(saveDesignerLayout(layout, home.folder(), nullptr));

        const QStringList fields = storedFields(home, "DVariantes.cds");
        QCOMPARE(fields.mid(0, 4), (QStringList{"QD1Top", "QD1Left", "QD2Top", "QD2Left"}));
        QCOMPARE(fields.mid(48), (QStringList{"QD25Top", "QD25Left", "Cart1Top", "Cart1Left", "Cart2Top",
                                              "Cart2Left", "MatrizTop", "MatrizLeft", "CSM", "CSD", "CSB",
                                              "Cor", "C2C", "C2D", "Fundo", "Fonte", "Tamanho", "Negrito"}));
        const QVariantMap row = storedRow(home, "DVariantes.cds");
        QCOMPARE(row.value("QD25Top"), QVariant(4000));
        QCOMPARE(row.value("QD25Left"), QVariant(-3));
        QCOMPARE(row.value("Cor"), QVariant("16711680")); // blue * 65536
        QCOMPARE(row.value("Fundo"), QVariant("65535"));  // red + green * 256
        QCOMPARE(row.value("C2C"), QVariant("True"));
        QCOMPARE(row.value("C2D"), QVariant("True"));
        QCOMPARE(row.value("Fonte"), QVariant("Times New Roman"));
        QCOMPARE(row.value("Tamanho"), QVariant(18));
        QCOMPARE(row.value("Negrito"), QVariant("Nao"));
    }

    // A count outside what the designer can show is read back as 1; a text stored as 1.
    void storedCountsOutOfRangeReadAs1_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("A4: nine") << 9 << "EditNN"
                                  << "9" << QVariant(9) << "1";
        QTest::newRow("A4: six") << 9 << "EditNN"
                                 << "6" << QVariant(6) << "6";
        QTest::newRow("A4: zero") << 9 << "EditNN"
                                  << "0" << QVariant(0) << "0";
        QTest::newRow("A4: negative") << 9 << "EditNN"
                                      << "-2" << QVariant(-2) << "1";
        QTest::newRow("A4: letters") << 9 << "EditNN"
                                     << "dois" << QVariant(1) << "1";
        QTest::newRow("A4: huge") << 9 << "EditNN"
                                  << "99999999999" << QVariant(INT_MAX) << "1";
        QTest::newRow("2 or 3 cards: three") << 23 << "EditNN"
                                             << "3" << QVariant(3) << "1";
        QTest::newRow("2 or 3 cards: matrix 3") << 23 << "EditMC"
                                                << "3" << QVariant(3) << "1";
        QTest::newRow("2 or 3 cards: matrix 0") << 23 << "EditMC"
                                                << "0" << QVariant(0) << "0";
        QTest::newRow("large frames: six") << 16 << "EditNN"
                                           << "6" << QVariant(6) << "6";
    }
    void storedCountsOutOfRangeReadAs1()
    {
        QFETCH(int, model);
        QFETCH(QString, count);
        QFETCH(QString, typed);
        TestFolder home;
        DesignerLayout layout(designer(model));
        layout.setCountText(count, typed);
        QVERIFY(saveDesignerLayout(layout, home.folder(), nullptr));
        const QString field = count == "EditMC" ? "MC" : "NNCart";
        QTEST(storedRow(home, designer(model).layoutFile).value(field), "stored");
        QTEST(loadDesignerLayout(designer(model), home.folder()).layout.countText(count), "readBack");
    }

    // An A4 layout from before the matrix could be suppressed is not read: the plain defaults, with
    // all six card numbers shown.
    void anA4LayoutWithoutCSMIsObsolete()
    {
        TestFolder home;
        writeLayoutFile(home, "Variantes.cds", recordWithout(designer(9), {"CSM"}),
                        {{"Q1Top", 100}, {"Q1Left", 100}, {"NNCart", 1}});
        const LoadedLayout loaded = loadDesignerLayout(designer(9), home.folder());
        QCOMPARE(loaded.read, LayoutRead::Obsolete);
        QCOMPARE(loaded.layout.position("BQuadro1"), QPoint(18, 6));
        QCOMPARE(visibleHandles(loaded.layout).filter("BC").size(), 6);
        // A CSM that is not a boolean is no better.
        QList<FieldDef> textCsm = recordWithout(designer(9), {});
        for (FieldDef &field : textCsm) {
            if (field.name == "CSM")
                field = {"CSM", FieldType::String, 5};
        }
        writeLayoutFile(home, "Variantes.cds", textCsm, {{"CSM", "True"}});
        QCOMPARE(loadDesignerLayout(designer(9), home.folder()).read, LayoutRead::Obsolete);
    }

    // Older 4-per-sheet layouts have no code block: it stays where it starts.
    void a4PerSheetLayoutWithoutTheCodeKeepsItsDefault()
    {
        TestFolder home;
        writeLayoutFile(home, "Variantes4.cds", recordWithout(designer(4), {"CodigoTop", "CodigoLeft"}),
                        {{"Q1Top", 10}, {"Q1Left", 20}, {"Cart1Top", 30}, {"Cart1Left", 40}});
        const LoadedLayout loaded = loadDesignerLayout(designer(4), home.folder());
        QCOMPARE(loaded.read, LayoutRead::Read);
        QCOMPARE(loaded.layout.position("BQuadro1"), QPoint(20, 10));
        QCOMPARE(loaded.layout.position("BC1"), QPoint(40, 30));
        QCOMPARE(loaded.layout.position("BCodigo"), QPoint(200, 400));
    }

    // An A5 layout that cannot give its paper or its stub box keeps every option at its default,
    // and its positions.
    void anA5LayoutWithoutPaperKeepsTheDefaultOptions_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("paper") << "Papel";
        QTest::newRow("stub") << "CCA";
    }
    void anA5LayoutWithoutPaperKeepsTheDefaultOptions()
    {
        QFETCH(QString, missing);
        TestFolder home;
        writeLayoutFile(home, "VariantesA5.cds", recordWithout(designer(69), {missing}),
                        {{"Q9Top", 1}, {"Q9Left", 2}, {"CSN", true}, {"CSC", true}});
        const LoadedLayout loaded = loadDesignerLayout(designer(69), home.folder());
        QCOMPARE(loaded.read, LayoutRead::Read);
        QCOMPARE(loaded.layout.position("BQuadro9"), QPoint(2, 1));
        QVERIFY(!loaded.layout.isTicked("CheckSN"));
        QVERIFY(!loaded.layout.isTicked("CheckSC"));
        QVERIFY(!loaded.layout.isVisible("BC2"));
        QVERIFY(loaded.layout.twoOnA4());
    }

    void thePaperOfTheA5Designer_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("twoOnA4");
        QTest::newRow("A4") << QVariant("A4") << true;
        QTest::newRow("A5") << QVariant("A5") << false;
        QTest::newRow("anything else") << QVariant("Ofício") << false;
        QTest::newRow("empty") << QVariant() << false;
    }
    void thePaperOfTheA5Designer()
    {
        QFETCH(QVariant, stored);
        TestFolder home;
        writeLayoutFile(home, "VariantesA5.cds", recordWithout(designer(69), {}),
                        {{"Papel", stored}, {"CSC", true}});
        const DesignerLayout layout = loadDesignerLayout(designer(69), home.folder()).layout;
        QTEST(layout.twoOnA4(), "twoOnA4");
        QVERIFY(layout.isVisible("BC2")); // the duplicated number, applied at creation
    }

    // Two cards per sheet read back give the band 558 and the half-height page picture.
    void twoSingleNumberCardsReadBack()
    {
        TestFolder home;
        DesignerLayout layout(designer(25));
        layout.tick("Check2Cart", true);
        QCOMPARE(layout.cardBandHeight(), 552);
        layout.tick("Check2Cod", false);
        QVERIFY(saveDesignerLayout(layout, home.folder(), nullptr));
        const DesignerLayout read = loadDesignerLayout(designer(25), home.folder()).layout;
        QCOMPARE(read.cardBandHeight(), 558);
        QCOMPARE(read.panelSize(), QSize(359, 261));
        QVERIFY(!read.isVisible("BC2"));
    }

    // A file that cannot be read as this designer's layout gives the defaults and says why, and
    // stays exactly as it is; the next layout written keeps it aside, under the name the problem
    // gives, and takes its place.
    void damagedFilesAreReportedAndKept_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("damage");
        QTest::newRow("text file") << 23 << "text";
        QTest::newRow("empty file") << 69 << "empty";
        QTest::newRow("SQLite header and garbage") << 25 << "header";
        QTest::newRow("cut in half") << 9 << "half";
        QTest::newRow("last page overwritten") << 25 << "last page";
        QTest::newRow("another program's table") << 16 << "foreign";
        QTest::newRow("a field gone") << 23 << "field gone";
        QTest::newRow("no row") << 4 << "no row";
    }
    void damagedFilesAreReportedAndKept()
    {
        QFETCH(int, model);
        QFETCH(QString, damage);
        TestFolder home;
        const DesignerDescription &description = designer(model);
        damageLayoutFile(home, description, damage);
        const QByteArray damaged = home.read(description.layoutFile);

        const LoadedLayout loaded = loadDesignerLayout(description, home.folder());
        QCOMPARE(loaded.read, LayoutRead::Damaged);
        const QString keptAs = description.layoutFile + ".danificado";
        QVERIFY2(loaded.problem.startsWith("O leiaute gravado em " + description.layoutFile +
                                           " não pôde ser lido: "),
                 qPrintable(loaded.problem));
        QVERIFY2(loaded.problem.endsWith("guardado como " + keptAs + "."), qPrintable(loaded.problem));
        QVERIFY(loaded.layout == loadDesignerLayout(description, TestFolder().folder()).layout);
        QCOMPARE(home.read(description.layoutFile), damaged);

        DesignerLayout moved = loaded.layout;
        moved.setPosition(0, {77, 88});
        QString error;
        QVERIFY2(saveDesignerLayout(moved, home.folder(), &error), qPrintable(error));
        const LoadedLayout again = loadDesignerLayout(description, home.folder());
        QCOMPARE(again.read, LayoutRead::Read);
        QCOMPARE(again.layout.position(0), QPoint(77, 88));
        QCOMPARE(home.read(keptAs), damaged);
    }

    // A layout stored over another keeps neither's damage: a second damaged file goes aside under a
    // name of its own.
    void aSecondDamagedFileIsKeptToo()
    {
        TestFolder home;
        const DesignerDescription &description = designer(9);
        for (const QByteArray bytes : {QByteArray("primeiro"), QByteArray("segundo")}) {
            home.write(description.layoutFile, bytes);
            QVERIFY(saveDesignerLayout(DesignerLayout(description), home.folder(), nullptr));
        }
        QCOMPARE(home.read("Variantes.cds.danificado"), QByteArray("primeiro"));
        QCOMPARE(home.read("Variantes.cds.danificado2"), QByteArray("segundo"));
        QCOMPARE(loadDesignerLayout(description, home.folder()).read, LayoutRead::Read);
    }

    // A kill at the very moment a layout is being written leaves the layout before it, or, when
    // there was none to read, no file at all: never an empty or half-written one.
    void aKilledSaveLeavesTheLayoutBefore_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<LayoutRead>("read");
        QTest::newRow("over a stored layout, before its commit") << "stored" << LayoutRead::Read;
        QTest::newRow("the first layout, before it takes its place") << "none" << LayoutRead::Missing;
        QTest::newRow("over a damaged file, before the new one takes its place")
            << "damaged" << LayoutRead::Missing;
    }
    void aKilledSaveLeavesTheLayoutBefore()
    {
        QFETCH(QString, before);
        TestFolder home;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child-save", home.path(), before});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAllStandardError().constData());

        const LoadedLayout loaded = loadDesignerLayout(designer(25), home.folder());
        QTEST(loaded.read, "read");
        const QPoint expected = before == "stored" ? kStoredPlace : designer(25).handles[0].defaultAt;
        QCOMPARE(loaded.layout.position(0), expected);
        if (before == "damaged")
            QCOMPARE(home.read("DVariantes.cds.danificado"), QByteArray(kDamagedBytes));
        // The file is whole: the next layout is written over it in place.
        QVERIFY(saveDesignerLayout(loaded.layout, home.folder(), nullptr));
        QCOMPARE(loadDesignerLayout(designer(25), home.folder()).read, LayoutRead::Read);
    }

    // Values no window could have written are held to what a window can show.
    void wildStoredValuesStayUsable()
    {
        TestFolder home;
        writeLayoutFile(home, "DVariantes.cds", recordWithout(designer(25), {}),
                        {{"QD1Top", 2000000000},
                         {"QD1Left", -2000000000},
                         {"Cor", "blue"},
                         {"Fundo", "-5"},
                         {"Tamanho", 100000},
                         {"Fonte", "  "},
                         {"Negrito", "SIM"},
                         {"C2C", "x"}});
        const DesignerLayout layout = loadDesignerLayout(designer(25), home.folder()).layout;
        QCOMPARE(layout.position("QD1"), QPoint(-32767, 32767));
        const NumberFont font = layout.numberFont();
        QCOMPARE(font.colour, QColor(Qt::red));
        QCOMPARE(layout.cellBackground(), QColor(Qt::white));
        QCOMPARE(font.size, 400);
        QCOMPARE(font.family, QString("Arial"));
        QVERIFY(!font.bold);
        QCOMPARE(layout.cardBandHeight(), 1118);
    }

    // The close deletes the file of the designer's older program.
    void savingDeletesTheObsoleteFile()
    {
        TestFolder home;
        home.write("DVariaveis.cds", "old");
        home.write("Variaveis.cds", "old");
        QVERIFY(saveDesignerLayout(DesignerLayout(designer(25)), home.folder(), nullptr));
        QVERIFY(!QFile::exists(home.filePath("DVariaveis.cds")));
        QVERIFY(QFile::exists(home.filePath("Variaveis.cds")));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child-save") == 0)
        return runChildSave(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestDesignerLayoutFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_designerlayoutfile.moc"
