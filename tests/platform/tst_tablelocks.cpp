#include "TestFolder.h"
#include "platform/TableFileGuard.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/PictureDialog.h"
#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportElement.h"
#include "platform/report/ReportForm.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/OperatorConventions.h"
#include "validation/RegisterFile.h"
#include "validation/TextFileLines.h"
#include "validation/ValidationRegister.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// --- the child: the program with its register open, showing one real dialog ----------------------

// Waits inside a dialog's own event loop until the file model of the modal dialog on top has listed
// the working folder, as the operator's look at the folder would have it, then runs `then`.
// The wait starts before the dialog is built, so the listing cannot pass unseen.
void whenFolderListed(const QString &folder, std::function<void(QWidget *)> then)
{
    QTimer::singleShot(0, [folder, then] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        const auto models = dialog->findChildren<QFileSystemModel *>();
        for (QFileSystemModel *model : models) {
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                             [folder, then, dialog](const QString &path) {
                                 if (QDir::cleanPath(path) == folder)
                                     then(dialog);
                             });
        }
    });
}

void closeOnceListed(const QString &folder, bool *listed)
{
    whenFolderListed(folder, [listed](QWidget *dialog) {
        *listed = true;
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
}

// The print dialog lists the home folder for its file-name completion; its browse button opens a
// file dialog of its own where the file name points.
bool showPrintDialog(const QString &folder)
{
    bool completerListed = false;
    bool browserListed = false;
    whenFolderListed(folder, [&](QWidget *printDialog) {
        if (std::exchange(completerListed, true))
            return;
        auto *name = printDialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *browse = printDialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
        if (!name || !browse) {
            QMetaObject::invokeMethod(printDialog, "reject", Qt::QueuedConnection);
            return;
        }
        name->setText(QDir(folder).filePath(QStringLiteral("sorteio.pdf")));
        QMetaObject::invokeMethod(browse, "click", Qt::QueuedConnection);
        whenFolderListed(folder, [&, printDialog](QWidget *fileDialog) {
            browserListed = true;
            QMetaObject::invokeMethod(fileDialog, "reject", Qt::QueuedConnection);
            QMetaObject::invokeMethod(printDialog, "reject", Qt::QueuedConnection);
        });
    });
    QPrinter printer;
    PrinterSetupDialog::run(printer, nullptr);
    return completerListed && browserListed;
}

bool showDialog(const QString &kind, const QString &folder)
{
    if (kind == QLatin1String("impressora"))
        return showPrintDialog(folder);
    bool listed = false;
    closeOnceListed(folder, &listed);
    if (kind == QLatin1String("abrir"))
        FileDialog::openFileName(nullptr, QStringLiteral("Abrir"), folder,
                                 QStringLiteral("Arquivos CSV (*.CSV)"));
    else if (kind == QLatin1String("abrir um arquivo"))
        FileDialog::openFileName(nullptr, QStringLiteral("Arquivo para anexação"),
                                 QDir(folder).filePath(QStringLiteral("Validadas.cds")),
                                 QStringLiteral("Arquivos CDS (vali*.cds)"));
    else if (kind == QLatin1String("salvar"))
        FileDialog::saveFileName(nullptr, QStringLiteral("Salvar"), folder,
                                 QStringLiteral("Arquivos PDF (*.pdf)"));
    else
        PictureDialog::choose(nullptr, folder);
    return listed;
}

// Opens the register as the program does, shows the dialog, then registers each card number the
// parent sends on its input and answers once the register has taken it.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    applyOperatorConventions(app);
    const QString folder = QDir::cleanPath(QString::fromLocal8Bit(argv[2]));
    ValidationRegister reg{WorkingFolder(folder)};
    if (!reg.open())
        return 3;
    QTimer guard; // a dialog that never lists the folder must not hang the test
    guard.callOnTimeout([] {
        while (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    guard.start(20000);
    if (!showDialog(QString::fromLocal8Bit(argv[3]), folder))
        return 4;
    std::puts("pronto");
    std::fflush(stdout);
    char line[32];
    while (std::fgets(line, sizeof line, stdin)) {
        const int numero = std::atoi(line);
        if (!reg.insert({numero, std::nullopt, std::nullopt}))
            return 5;
        std::printf("validada %d\n", numero);
        std::fflush(stdout);
    }
    return 0;
}

// --- the parent ---------------------------------------------------------------------------------

QByteArray nextLine(QProcess &child)
{
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return {};
    }
    return child.readLine().trimmed();
}

// What quinara-cli or any SQLite tool does beside the window: opens the file to write, reads, closes.
bool openAndCloseFromAnotherProgram(const QString &path)
{
    sqlite3 *db = nullptr;
    const bool read =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT count(*) FROM data", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return read;
}

bool registered(const TestFolder &dir, int numero)
{
    bool found = false;
    QString error;
    const bool read = RegisterFile::read(
        dir.filePath(QStringLiteral("Validadas.cds")), false,
        [&](const RegisterEntry &entry) { found = found || entry.numero == numero; }, &error);
    return read && found;
}

// Whether this process holds a lock on the file, as another process sees it.
bool lockedByThisProcess(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET; // from the first byte to the end, wherever SQLite locks
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::_exit(locked ? 0 : 1);
    }
    int status = 1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each way the program opens a file the operator named, handed a table file; true when it refused.
bool refusedByOpener(const QString &opener, const QString &path)
{
    if (opener == QLatin1String("figura")) {
        ReportElement picture;
        return !picture.loadPicture(path);
    }
    if (opener == QLatin1String("texto")) {
        TextFileLines text(path);
        return !text.open() && text.errorString().contains(QStringLiteral("tabela do sistema"));
    }
    ReportForm form(QStringLiteral("teste"));
    MemoryRows rows = MemoryRows::singleEmptyRow();
    ReportDocument document(form, rows);
    QString error;
    if (opener == QLatin1String("PDF"))
        return !writeReportPdf(document, path, &error) && error.contains(QStringLiteral("tabela do sistema"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return !printReport(document, printer, &error) && error.contains(QStringLiteral("tabela do sistema"));
}

} // namespace

// SQLite's locks on a file are the process's: any other opening and closing of the file in the
// program releases them, and then another program closing the register deletes its write-ahead log
// while the program still writes into it. A sale made after that is lost at the next crash.
class TestTableLocks : public QObject
{
    Q_OBJECT

private slots:
    void aDialogOverTheFolderLeavesTheRegisterGuarded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("abrir (CSV)") << "abrir";
        QTest::newRow("abrir com o registro escolhido") << "abrir um arquivo";
        QTest::newRow("salvar (PDF)") << "salvar";
        QTest::newRow("figura") << "figura";
        QTest::newRow("impressora") << "impressora";
    }

    void aDialogOverTheFolderLeavesTheRegisterGuarded()
    {
        QFETCH(QString, kind);
        TestFolder dir;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.path()); // where the print dialog looks
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--child-dialog", dir.path(), kind});
        QVERIFY(child.waitForStarted());
        const QByteArray ready = nextLine(child);
        QVERIFY2(ready == "pronto", qPrintable(QString::fromUtf8(ready + child.readAllStandardError())));

        QVERIFY(openAndCloseFromAnotherProgram(dir.filePath(QStringLiteral("Validadas.cds"))));
        child.write("108\n");
        QCOMPARE(nextLine(child), QByteArray("validada 108"));
        child.kill(); // SIGKILL: the register is never closed
        child.waitForFinished();

        QVERIFY(registered(dir, 108));
    }

    void namesOfTableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("table");
        QTest::newRow("registro") << "Validadas.cds" << true;
        QTest::newRow("maiúsculas") << "PREMIOS.CDS" << true;
        QTest::newRow("diário") << "Validadas.cds-wal" << true;
        QTest::newRow("memória do diário") << "Validadas.cds-shm" << true;
        QTest::newRow("diário de reversão") << "ordem.cds-journal" << true;
        QTest::newRow("figura") << "Apresenta.jpg" << false;
        QTest::newRow("texto") << "vendas.csv" << false;
        QTest::newRow("parecido") << "Validadas.cdsx" << false;
        QTest::newRow("atalho para o registro") << "foto.jpg>Validadas.cds" << true;
    }

    void namesOfTableFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, table);
        TestFolder dir;
        const QStringList linkAndTarget = name.split(QLatin1Char('>'));
        if (linkAndTarget.size() == 2) {
            dir.write(linkAndTarget[1], "SQLite format 3");
            QVERIFY(QFile::link(dir.filePath(linkAndTarget[1]), dir.filePath(linkAndTarget[0])));
        }
        QCOMPARE(namesTableFile(dir.filePath(linkAndTarget[0])), table);
    }

    // The program's own openers of files the operator names, given the open register.
    void openersRefuseTheOpenRegister_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("figura") << "figura";
        QTest::newRow("arquivo de texto") << "texto";
        QTest::newRow("PDF") << "PDF";
        QTest::newRow("impressão em arquivo") << "impressora";
    }

    void openersRefuseTheOpenRegister()
    {
        QFETCH(QString, opener);
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.insert({108, std::nullopt, std::nullopt}));
        const QString path = reg.filePath();
        QVERIFY(lockedByThisProcess(path));

        QVERIFY(refusedByOpener(opener, path));
        QVERIFY(lockedByThisProcess(path));
        QVERIFY(reg.close());
        QVERIFY(registered(dir, 108));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child-dialog") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestTableLocks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tablelocks.moc"
