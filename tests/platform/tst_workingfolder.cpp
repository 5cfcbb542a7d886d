/*
 * Checks where the working folder is found, how names inside it are looked up, and how the
 * installation settings file is created and read. Each test makes its own TestFolder, so no test
 * sees another's files.
 */
#include "TestFolder.h"
#include "platform/InstallationSettings.h"
#include "platform/WorkingFolder.h"

#include <QSettings>

class TestWorkingFolder : public QObject
{
    Q_OBJECT

private slots:
    void defaultPathFollowsEnvironment()
    {
        // QUINARA_HOME overrides the default. Once it is unset, the path falls back to a "Quinara"
        // folder under the home directory. Unsetting it also keeps it from leaking into later
        // tests.
        qputenv("QUINARA_HOME", "/tmp/quinara-elsewhere");
        QCOMPARE(WorkingFolder::defaultPath(), QStringLiteral("/tmp/quinara-elsewhere"));
        qunsetenv("QUINARA_HOME");
        QCOMPARE(WorkingFolder::defaultPath(), QDir::home().filePath("Quinara"));
    }

    void namesResolveWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("as on disk") << "Cartelas.cds";
        QTest::newRow("lower case") << "cartelas.cds";
        // A leading drive prefix such as "c:" is dropped, and the rest still matches the file on
        // disk whatever its case.
        QTest::newRow("drive prefix") << "c:cartelas.cds";
        QTest::newRow("upper drive prefix") << "C:CARTELAS.CDS";
    }
    void namesResolveWithoutRegardToCase()
    {
        QFETCH(QString, name);
        TestFolder dir;
        dir.write("Cartelas.cds", "x");
        QCOMPARE(dir.folder().resolve(name), dir.filePath("Cartelas.cds"));
        QVERIFY(dir.folder().exists(name));
    }

    void missingNameResolvesAsGiven()
    {
        TestFolder dir;
        // A name with no file on disk loses only its drive prefix and keeps the case it was given.
        QCOMPARE(dir.folder().resolve("c:ordem.cds"), dir.filePath("ordem.cds"));
        QVERIFY(!dir.folder().exists("ordem.cds"));
    }

    void settingsAreWrittenWithDefaultsAndReadBack()
    {
        TestFolder dir;
        // Loading from an empty folder writes quinara.ini with the defaults, issuer number 1 among
        // them.
        InstallationSettings first = InstallationSettings::load(dir.folder());
        QCOMPARE(first.issuerNumber, 1);
        QVERIFY(QFile::exists(dir.filePath("quinara.ini")));

        QSettings(dir.filePath("quinara.ini"), QSettings::IniFormat).setValue("Emissor/NumeroEmissor", 12345);
        QCOMPARE(InstallationSettings::load(dir.folder()).issuerNumber, 12345);

        // A value that is not a number reads as 0, not as the default 1.
        QSettings(dir.filePath("quinara.ini"), QSettings::IniFormat)
            .setValue("Emissor/NumeroEmissor", "doze");
        QCOMPARE(InstallationSettings::load(dir.folder()).issuerNumber, 0);
    }
};

QTEST_GUILESS_MAIN(TestWorkingFolder)
#include "tst_workingfolder.moc"
