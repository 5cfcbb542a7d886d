#include "emission/EmissionRequestPanel.h"

#include "carddata/appearance/CardColoursPanel.h"
#include "carddata/appearance/ColumnTitlesPanel.h"
#include "carddata/appearance/PrizeTextsPanel.h"
#include "platform/Browser.h"
#include "platform/MessageBox.h"
#include "platform/NumberInput.h"
#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <algorithm>

using namespace PlacedWidgets;

namespace {

constexpr int kQuantityWarnedAbove = 100;

// The typed whole number, or 0 for anything else.
qint64 wholeNumberOr0(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// The typed whole number, 0 for an empty box; any other text is refused with a message.
std::optional<qint64> typedWholeNumber(QWidget *parent, const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<qint64> number = parseWholeNumber(text);
    if (!number)
        MessageBox::information(parent, QString::fromUtf8(kNotAWholeNumberCaption),
                                notAWholeNumberMessage(text));
    return number;
}

} // namespace

EmissionRequestPanel::EmissionRequestPanel(PrintRun &run, AppearanceSettings &appearance,
                                           QString pdfHelpAddress, QWidget *parent)
    : QFrame(parent), m_appearance(appearance), m_pdfHelpAddress(std::move(pdfHelpAddress)), m_run(run)
{
    asPanel(this, "PanelFiltraCar");
    setBold(label(this, "LabelEmissao", QStringLiteral("Emissão de cartelas de bingo"), {16, 10, 330, 24}),
            2);
    m_modelName = label(this, "LabelNomemod", {}, {16, 40, 330, 40});
    m_modelName->setWordWrap(true);
    setBold(m_modelName);

    label(this, "LabelNumCar", QStringLiteral("Número da cartela Inicial"), {16, 92, 190, 24});
    m_firstCardEdit = edit(this, "EditCI", {210, 88, 120, 28});
    label(this, "LabelQte", QStringLiteral("Quantidade de cartelas"), {16, 128, 190, 24});
    m_quantityEdit = edit(this, "EditQT", {210, 124, 120, 28});
    for (QLineEdit *box : {m_firstCardEdit, m_quantityEdit})
        box->installEventFilter(this);

    m_countBox = panel(this, "Panel4a6", {16, 164, 330, 70});
    m_countCaption = label(m_countBox, "LabelNumpre", {}, {8, 8, 180, 22});
    m_countRange = label(m_countBox, "LabelNumPre2", {}, {8, 36, 180, 22});
    m_countEdit = edit(m_countBox, "EditNP", {200, 20, 100, 28});

    m_twoPerSheet = radioButton(this, "RB2Car", QStringLiteral("2 cartelas por folha"), {16, 244, 300, 24});
    m_threePerSheet = radioButton(this, "RB3Car", QStringLiteral("3 cartelas por folha"), {16, 272, 300, 24});
    m_threePerSheet->setChecked(true);
    m_twoPerSheet->hide();
    m_threePerSheet->hide();

    QPushButton *ok = button(this, "ButtonOK", QStringLiteral("OK"), {16, 355, 150, 40});
    QPushButton *cancel = button(this, "ButtonCancela", QStringLiteral("Cancela"), {180, 355, 150, 40});
    connect(ok, &QPushButton::clicked, this, &EmissionRequestPanel::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &EmissionRequestPanel::ButtonCancelaClick);
    connect(button(this, "ButtonPDF", QStringLiteral("Emitindo as cartelas em PDF"), {630, 132, 272, 30}),
            &QPushButton::clicked, this, &EmissionRequestPanel::ButtonPDFClick);
    connect(button(this, "ButtonFundo", QStringLiteral("Imagem de fundo da cartela"), {630, 250, 272, 34}),
            &QPushButton::clicked, this, &EmissionRequestPanel::backgroundPictureWanted);

    m_colours = new CardColoursPanel(appearance, this);
    m_colours->move(630, 8);
    m_prizes = new PrizeTextsPanel(appearance, this);
    m_prizes->move(350, 8);
    m_titles = new ColumnTitlesPanel(appearance, this);
    m_titles->move(630, 170);
    connect(m_prizes, &SettingsBoxesPanel::columnTitlesMayHaveChanged, this,
            &EmissionRequestPanel::columnTitlesMayHaveChanged);
    connect(m_titles, &SettingsBoxesPanel::columnTitlesMayHaveChanged, this,
            &EmissionRequestPanel::columnTitlesMayHaveChanged);

    QWidget *order[] = {m_countEdit, m_firstCardEdit, m_quantityEdit, m_twoPerSheet, m_threePerSheet,
                        ok,          cancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// What the model's sheets need of the request, in the order the operator sees it change.
void EmissionRequestPanel::chooseModel(const SheetModel &model, const QString &menuCaption)
{
    setAppearanceVisible(model.hides);
    m_countBox->setVisible(model.asksForCount());
    if (model.asksForCount()) {
        m_countCaption->setText(QString::fromUtf8(model.countCaption));
        m_countRange->setText(QString::fromUtf8(model.countRange));
    }
    if (model.cardsPerSheetChoice) {
        m_twoPerSheet->show();
        m_threePerSheet->show();
    }
    m_model = &model;
    m_modelName->setText(model.nameShown ? QString::fromUtf8(model.nameShown) : menuCaption);
    OpenRequestPanel();
}

void EmissionRequestPanel::OpenRequestPanel()
{
    show();
    raise();
    m_firstCardEdit->setFocus();
}

// Each model hides the panels it has no use for; none comes back until the request is cancelled
// or printed, whatever model is chosen meanwhile.
void EmissionRequestPanel::setAppearanceVisible(SheetModel::Hides hides)
{
    if (hides == SheetModel::Hides::Nothing)
        return;
    m_prizes->hide();
    if (hides == SheetModel::Hides::Appearance) {
        m_colours->hide();
        m_titles->hide();
    }
}

// The operator enters or leaves a box when the focus moves inside the window. The whole window
// losing and regaining the focus (a message box, another program, a context menu) enters and leaves
// nothing: the box that had the focus gets it back as it was, a corrected first card included.
bool EmissionRequestPanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (!focus)
        return QFrame::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return QFrame::eventFilter(watched, event);
    const bool entering = event->type() == QEvent::FocusIn, leaving = event->type() == QEvent::FocusOut;
    if (watched == m_firstCardEdit && entering)
        EditCIEnter();
    else if (watched == m_firstCardEdit && leaving)
        EditCIExit();
    else if (watched == m_quantityEdit && entering)
        EditQTEnter();
    else if (watched == m_quantityEdit && leaving)
        EditQTExit();
    return QFrame::eventFilter(watched, event);
}

void EmissionRequestPanel::EditCIEnter()
{
    m_firstCardEdit->clear();
}

void EmissionRequestPanel::EditQTEnter()
{
    m_quantityEdit->clear();
}

// A kit sheet holds one whole kit: its first card must open one (1, 26, 51, ... for kits of 25).
void EmissionRequestPanel::EditCIExit()
{
    const int block = m_model ? m_model->kitBlock : 0;
    const std::optional<qint64> proposed = kitStartProposal(block, wholeNumberOr0(m_firstCardEdit->text()));
    if (!proposed)
        return;
    const Notice notice = kitStartNotice(block, *proposed);
    MessageBox::information(this, notice.caption, notice.text);
    m_firstCardEdit->setFocus();
    m_firstCardEdit->setText(QString::number(*proposed));
}

void EmissionRequestPanel::EditQTExit()
{
    if (wholeNumberOr0(m_quantityEdit->text()) <= kQuantityWarnedAbove)
        return;
    MessageBox::information(
        this, QStringLiteral("Atenção"),
        QStringLiteral("Você colocou mais de 100 cartelas na quantidade. Isso pode exaurir a "
                       "memória do seu computador provocando erro do sistema. O ideal seria "
                       "emitir de 100 em 100 cartelas."));
}

// The print run: the request closes, the typed cards go into the card table and the model's form
// is dressed and shown, printed, or handed to the model's designer.
void EmissionRequestPanel::ButtonOkClick()
{
    m_twoPerSheet->hide();
    m_threePerSheet->hide();
    showAppearance();
    hide();
    const std::optional<qint64> first = typedWholeNumber(this, m_firstCardEdit->text());
    const std::optional<qint64> quantity =
        first ? typedWholeNumber(this, m_quantityEdit->text()) : std::nullopt;
    if (!quantity || *first == 0 || *quantity == 0)
        return;
    const SheetPreparation *preparation = sheetPreparation(modelCode());
    if (preparation && preparation->countSetting == CountSetting::Lines &&
        !parseWholeNumber(m_countEdit->text()))
        m_countEdit->setText(QString::number(preparation->defaultCount));

    QString error;
    const bool twoCardsPerSheet = m_twoPerSheet->isChecked();
    const std::optional<PreparedSheets> sheets =
        m_run.prepare({modelCode(), *first, *quantity, m_countEdit->text(), twoCardsPerSheet},
                      SheetAppearance::from(m_appearance), &error);
    if (!error.isEmpty())
        MessageBox::information(this, QStringLiteral("Emissão de cartelas"), error);
    if (sheets && sheets->cards.outside > 0) {
        const Notice notice = sheets->cards.outsideNotice();
        MessageBox::information(this, notice.caption, notice.text);
        if (sheets->cards.isEmpty()) { // not one card of the request is in the bank
            m_run.end();
            return;
        }
    }
    if (sheets && sheets->preparation.output == SheetOutput::Designer) {
        // The designer prints from the card table later and takes it away when it closes.
        emit designerWanted(modelCode(), sheets->count, twoCardsPerSheet);
        return;
    }
    if (sheets && sheets->form)
        output(*sheets->form, sheets->preparation.output);
    if (preparation && preparation->countSetting == CountSetting::Lines)
        m_countBox->hide();
    m_run.end();
}

void EmissionRequestPanel::output(ReportForm &form, SheetOutput output)
{
    ReportDocument document(form, m_run.cardRows());
    if (output == SheetOutput::Preview) {
        ReportPreview::show(document, window());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    // The question follows the set-up whatever the operator did there, and is the only way to
    // print: these kit sheets go to a printer loaded for them.
    PrinterSetupDialog::run(printer, window());
    if (MessageBox::question(this, QStringLiteral("Emissão das cartelas"),
                             QStringLiteral("Confirma a emissão das cartelas?")) != MessageBox::Answer::Yes)
        return;
    QString error;
    if (!printReport(document, printer, &error))
        MessageBox::information(this, QStringLiteral("Impressão"), error);
}

void EmissionRequestPanel::ButtonCancelaClick()
{
    showAppearance();
    hide();
}

void EmissionRequestPanel::showAppearance()
{
    for (QWidget *panel : std::initializer_list<QWidget *>{m_colours, m_prizes, m_titles})
        panel->show();
}

void EmissionRequestPanel::reloadAppearance()
{
    m_colours->reload();
    m_prizes->reload();
    m_titles->reload();
}

void EmissionRequestPanel::ButtonPDFClick()
{
    Browser::open(QUrl(m_pdfHelpAddress));
}
