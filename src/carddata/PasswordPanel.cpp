/*
 * Builds the password panel: a heading, four explanatory paragraphs, two masked boxes forced to
 * capitals, and an OK button. Enter in the first box moves to the second. OK, or Enter in the
 * second box, passes both texts to enterCardPassword and shows any refusal notice; when the result
 * says to close, the panel empties its boxes and hides. The panel holds the CardPassword by
 * reference and changes it only through that call.
 */
#include "carddata/PasswordPanel.h"

#include "carddata/CardPassword.h"
#include "platform/MessageBox.h"
#include "platform/UpperCaseEdit.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Password boxes mask each character with "*", whatever the desktop style would draw.
class StarMaskStyle : public QProxyStyle
{
public:
    // Overrides two style hints: the mask character, and a mask delay of zero, so a typed
    // character is never shown before it is masked. All other hints come from the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel *paragraph(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Each box echoes as a password, uses the shared star style, and is kept in capitals by
// forceUpperCase, matching what CardPassword::set stores.
QLineEdit *passwordBox(const char *name, QStyle *style, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyle(style);
    forceUpperCase(edit);
    return edit;
}

} // namespace

PasswordPanel::PasswordPanel(CardPassword &password, QWidget *parent) : QFrame(parent), m_password(password)
{
    PlacedWidgets::asPanel(this, "PanelSenha", QColor(192, 192, 192));

    auto *heading = new QLabel(QStringLiteral("Senha de autenticação das cartelas"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);

    // One style object serves both boxes. It is parented to the panel so that it is deleted with
    // it, because setStyle does not take ownership.
    auto *starStyle = new StarMaskStyle;
    starStyle->setParent(this);
    m_editS1 = passwordBox("EditS1", starStyle, this);
    m_editS2 = passwordBox("EditS2", starStyle, this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOkSenha"));
    connect(ok, &QPushButton::clicked, this, &PasswordPanel::ButtonOkSenhaClick);
    // Enter in the first box goes on to "Confirme", as the operator means; taking it as "OK" there
    // would compare against an empty box and clear the password. Enter in "Confirme" is "OK".
    connect(m_editS1, &QLineEdit::returnPressed, m_editS2,
            [this] { m_editS2->setFocus(Qt::TabFocusReason); });
    connect(m_editS2, &QLineEdit::returnPressed, this, &PasswordPanel::ButtonOkSenhaClick);

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Senha"), m_editS1);
    boxes->addRow(QStringLiteral("Confirme"), m_editS2);
    auto *entryRow = new QHBoxLayout;
    entryRow->addStretch();
    entryRow->addLayout(boxes);
    entryRow->addWidget(ok, 0, Qt::AlignBottom);
    entryRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(5);
    layout->addWidget(heading);
    layout->addWidget(paragraph(
        QStringLiteral("Com esta senha o sistema imprime em cada cartela um código de autenticação, "
                       "calculado a partir da senha, do número do emissor e do número da cartela."),
        this));
    layout->addWidget(
        paragraph(QStringLiteral("Quem não conhece a senha não consegue calcular o código, o que torna muito "
                                 "difícil falsificar cartelas."),
                  this));
    layout->addWidget(paragraph(
        QStringLiteral("Por segurança, essa senha não é salva no sistema, tendo que ser digitada e "
                       "confirmada antes de emitir cartelas ou realizar sorteios. Se não for digitada, "
                       "não será emitido código de autenticação."),
        this));
    layout->addWidget(paragraph(QStringLiteral("Digite a senha com 5 caracteres alfanuméricos."), this));
    layout->addLayout(entryRow);
    layout->addStretch();
}

void PasswordPanel::showPanel()
{
    // Empties the boxes before showing the panel, so text left from an earlier visit is not
    // submitted again.
    clearBoxes();
    show();
    raise();
    m_editS1->setFocus();
}

void PasswordPanel::ButtonOkSenhaClick()
{
    // enterCardPassword clears the password whatever the result. "abc" in both boxes leaves no
    // password and brings a notice, while two empty boxes close the panel with no password.
    const PasswordEntryResult result = enterCardPassword(m_password, m_editS1->text(), m_editS2->text());
    if (!result.message.isEmpty())
        MessageBox::information(this, result.caption, result.message);
    // A refusal keeps the panel and the typed text, so the operator can correct the entry.
    if (result.closePanel) {
        // The typed text has no business staying in the boxes once the panel is gone.
        clearBoxes();
        hide();
    }
}

void PasswordPanel::clearBoxes()
{
    m_editS1->clear();
    m_editS2->clear();
}
