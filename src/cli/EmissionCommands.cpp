// quinara-cli emitir: the sheets of a print run written straight to a PDF, as the emission request
// would preview them, for print shops and scripts that produce big runs. Like the listing, it builds
// its card table in a folder of its own, so that it never meets the program's print run. The models
// that a layout designer composes are composed with the layout stored in the working folder, as
// "Procede a emissão" would right after the designer opened, so a layout designed once prints in batch.
#include "CliCommand.h"
#include "CliPassword.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardPassword.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "emission/EmissionCatalogue.h"
#include "emission/PrintRun.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/DesignerLayoutFile.h"
#include "platform/InstallationSettings.h"
#include "platform/NumberInput.h"
#include "platform/WorkingFolder.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>

namespace {

const QString kPdf = QStringLiteral("--pdf");
const QString kFrames = QStringLiteral("--quadros");
const QString kTwoPerSheet = QStringLiteral("--duas-por-folha");

int writeSheets(const QStringList &arguments, CliContext &context)
{
    const CliArguments given = context.readArguments(arguments, {.switches = {kPasswordSwitch, kTwoPerSheet},
                                                                 .options = {kPdf, kFrames},
                                                                 .requiredOptions = {kPdf},
                                                                 .words = 3});
    if (!given.ok())
        return CliUsage;
    for (const QString &text : given.words()) {
        if (!parseWholeNumber(text))
            return context.fail(notAWholeNumberMessage(text)), CliUsage;
    }
    const qint64 model = *parseWholeNumber(given.words()[0]);
    const qint64 first = *parseWholeNumber(given.words()[1]);
    const qint64 quantity = *parseWholeNumber(given.words()[2]);
    const SheetPreparation *preparation = sheetPreparation(int(std::clamp<qint64>(model, 0, INT_MAX)));
    if (!preparation)
        return context.fail(QStringLiteral("Modelo de folha desconhecido: %1").arg(model)), CliUsage;
    if (first <= 0 || quantity <= 0)
        return context.fail(QStringLiteral(
                   "Nada a emitir: a cartela inicial e a quantidade devem ser maiores que zero.")),
               CliUsage;
    // The window corrects the first card of a kit sheet in front of the operator; here nobody would
    // see it, and the corrected sheets would reprint cards before the ones asked for.
    const int kitBlock = kitBlockOf(int(model));
    if (const std::optional<qint64> proposed = kitStartProposal(kitBlock, first)) {
        const Notice notice = kitStartNotice(kitBlock, *proposed);
        return context.fail(notice.caption + QStringLiteral(": ") + notice.text), CliUsage;
    }
    const QString pdf = given.value(kPdf);
    if (!context.acceptsOutputFile(pdf))
        return CliUsage;
    // Text is drawn with the fonts of the window system, which a plain core application lacks.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return context.fail(QStringLiteral("A emissão em PDF precisa do módulo gráfico (QGuiApplication)."));

    CardPassword password;
    if (given.has(kPasswordSwitch) && !readCardPasswordFromStdin(context, password))
        return CliUsage;
    // A layout that cannot be read would print every sheet with the defaults instead of the
    // operator's design: nothing is printed, and the file stays for the designer to replace.
    std::optional<DesignerLayout> layout;
    if (const DesignerDescription *designer = designerForModel(int(model))) {
        const LoadedLayout loaded = loadDesignerLayout(*designer, context.folder());
        if (loaded.read == LayoutRead::Damaged)
            return context.fail(
                loaded.problem +
                QStringLiteral(" Nada foi emitido: emita este modelo pela janela do programa e "
                               "feche o editor para gravar um leiaute novo."));
        layout = loaded.layout;
    }

    const CardBank *bank = context.bank();
    if (!bank)
        return CliFailed;
    const BankRange cards = BankRange::of(first, quantity);
    if (cards.outside > 0)
        context.err() << QStringLiteral("Aviso: ") << cards.outsideNotice().text << Qt::endl;
    if (cards.isEmpty())
        return context.fail(QStringLiteral("Nenhuma cartela do banco no intervalo pedido."));
    context.warnOfMissingFaces(*bank, cards.first, cards.last);
    AppearanceSettings appearance(context.folder());
    if (!appearance.open())
        return context.fail(appearance.errorString());
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return context.fail(
            QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(scratch.errorString()));

    const CardAuthenticator authenticator{*bank, password, context.settings().issuerNumber};
    PrintRun run(*bank, authenticator, WorkingFolder(scratch.path()));
    run.setWebAddress(context.settings().webAddressLabel);
    QString error;
    const bool twoPerSheet = given.has(kTwoPerSheet);
    const std::optional<PreparedSheets> sheets =
        run.prepare({int(model), first, quantity, given.value(kFrames), twoPerSheet},
                    SheetAppearance::from(appearance), &error);
    if (!sheets)
        return context.fail(error);
    if (layout) {
        layout->startEmission(sheets->count, twoPerSheet);
        composeSheets(*layout, *sheets->form, appearance.backgroundPicture());
    }
    ReportDocument document(*sheets->form, run.cardRows());
    const bool written = writeReportPdf(document, pdf, &error);
    const int pages = document.pageCount();
    run.end();
    if (!written)
        return context.fail(error);
    context.out() << QStringLiteral("Emissão de %1 cartela(s) em %2 página(s) gravada em %3\n")
                         .arg(cards.last - cards.first + 1)
                         .arg(pages)
                         .arg(pdf);
    return CliOk;
}

const CliRegistrar emission({"emitir",
                             "MODELO INICIAL QUANTIDADE --pdf ARQUIVO [--quadros N] [--duas-por-folha] "
                             "[--senha-stdin]",
                             "grava em PDF as folhas de cartelas do modelo (o código do modelo de folha), de "
                             "QUANTIDADE cartelas a partir de INICIAL, com as configurações de aparência; "
                             "--quadros dá o número de quadros ou de linhas dos modelos que o pedem; os "
                             "modelos de leiaute variável saem com o leiaute gravado pelo seu editor; "
                             "--duas-por-folha põe 2 cartelas por folha no modelo 23 (sem ela, 3); com "
                             "--senha-stdin lê a senha das cartelas e imprime os códigos de autenticação",
                             writeSheets});

} // namespace
