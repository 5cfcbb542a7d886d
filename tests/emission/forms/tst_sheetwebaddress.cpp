#include "CliRunner.h"
#include "MainWindowFixture.h"
#include "PdfWords.h"
#include "platform/InstallationSettings.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>

// The lines model's page header prints the web address the installation keeps in quinara.ini,
// whether the sheets are printed from the window or from the command line.
namespace {

const QString kAddress = QStringLiteral("(www.bingodaparoquia.org.br)");

// An installation whose quinara.ini names its own address.
void keepAddress(const TestFolder &home)
{
    InstallationSettings::load(home.folder()); // the file with every setting at its default
    QSettings file(home.filePath(QString::fromLatin1(InstallationSettings::kFileName)), QSettings::IniFormat);
    file.setValue("Site/EnderecoImpresso", kAddress);
}

} // namespace

class TestSheetWebAddress : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::startRecording();
        ReportPreview::startRecording({0});
    }

    void fromTheWindow()
    {
        MainWindowFixture program;
        keepAddress(program.home);
        program.start();
        program.form->findChild<QAction *>("Menu4a6")->trigger();
        program.get<QLineEdit>("EditCI")->setText("1");
        program.get<QLineEdit>("EditQT")->setText("1");
        program.click("ButtonOK");
        const QList<ReportPreview::Shown> shown = ReportPreview::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].formName, QString("FormCar4a6"));
        QStringList site;
        for (const PrintedText &text : shown[0].pages[0].texts) {
            if (text.elementName == QLatin1String("LabelSite"))
                site << text.text;
        }
        QCOMPARE(site, QStringList{kAddress});
    }

    void fromTheCommandLine()
    {
        TestFolder home;
        keepAddress(home);
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), {"emitir", "6", "1", "1", "--pdf", pdf});
        QCOMPARE(run.status, 0);
        QStringList words;
        for (const PdfWord &word : pdfWords(pdf))
            words << word.text;
        QVERIFY2(words.contains(kAddress), qPrintable(words.join(' ')));
    }
};

QTEST_MAIN(TestSheetWebAddress)
#include "tst_sheetwebaddress.moc"
