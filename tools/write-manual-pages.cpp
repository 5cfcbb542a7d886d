// Writes the manual pages of both programs, from what each tells in --help.
// Usage: write-manual-pages FOLDER (writes FOLDER/quinara.1 and FOLDER/quinara-cli.1)
#include "cli/CliManual.h"
#include "manual/ProgramIdentity.h"
#include "manual/ProgramManual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
bool write(const QString &path, const Manual &manual)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(manualPage(manual, QLatin1String(kProgramVersion)).toUtf8()) >= 0 && file.flush();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fputs("uso: write-manual-pages PASTA\n", stderr);
        return 2;
    }
    const QDir folder(app.arguments()[1]);
    for (const Manual &manual : {programManual(), cliManual()}) {
        if (!write(folder.filePath(manual.program + QLatin1String(".1")), manual)) {
            std::fprintf(stderr, "não foi possível gravar %s.1\n", qPrintable(manual.program));
            return 1;
        }
    }
    return 0;
}
