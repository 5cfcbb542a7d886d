// Commands that show a card's identity as the program prints it: its face, its numbers and codes,
// and the barcode image. The card password is read from standard input only.
#include "CliCommand.h"
#include "CliPassword.h"

#include "carddata/AuthCode.h"
#include "carddata/BarcodeImage.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "platform/InstallationSettings.h"
#include "platform/NumberInput.h"

#include <QPainter>

#include <optional>

namespace {

// The card number argument, or nothing (with the reason on standard error).
std::optional<int> cardArgument(const QString &text, CliContext &context)
{
    // The number is parsed as 64-bit and checked against the card range before the cast to int, so
    // a huge value is reported as out of range instead of wrapping.
    const std::optional<qint64> number = parseWholeNumber(text);
    if (!number) {
        context.fail(notAWholeNumberMessage(text));
        return std::nullopt;
    }
    if (!CardBank::isCardNumber(*number)) {
        context.fail(QStringLiteral("Número de cartela fora do intervalo de 1 a 1.000.000: %1").arg(*number));
        return std::nullopt;
    }
    return int(*number);
}

// The face of a card that has one in the bank, or nothing (with the reason on standard error).
// Only this card's face is read: one card needs no more of the bank.
std::optional<QString> cardFace(int card, CliContext &context)
{
    // The span holds just this card. A null bank returns nothing and prints no message of its own
    // here.
    const CardBank *bank = context.bankWith({&card, 1});
    if (!bank)
        return std::nullopt;
    const std::string_view face = bank->faceOf(card);
    // An empty view means the card has no face in the bank.
    if (face.empty()) {
        context.fail(QStringLiteral("A cartela %1 não tem face no banco de cartelas.").arg(card));
        return std::nullopt;
    }
    // The view is not null-terminated, so its size is passed explicitly.
    return QString::fromLatin1(face.data(), qsizetype(face.size()));
}

int showFace(const QStringList &arguments, CliContext &context)
{
    const CliArguments given = context.readArguments(arguments, {.words = 1});
    if (!given.ok())
        return CliUsage;
    const std::optional<int> card = cardArgument(given.words().first(), context);
    if (!card)
        return CliUsage;
    const std::optional<QString> face = cardFace(*card, context);
    if (!face)
        return CliFailed;
    context.out() << *face << '\n';
    return CliOk;
}

QString faceNumbers(const CardBank &bank, int card)
{
    QStringList numbers;
    // Empty positions are skipped, so an incomplete face yields fewer space-separated numbers
    // instead of gaps.
    for (int position = 1; position <= CardBank::kNumbersPerFace; ++position) {
        const std::string_view number = bank.faceNumber(card, position);
        if (!number.empty())
            numbers << QString::fromLatin1(number.data(), qsizetype(number.size()));
    }
    return numbers.join(QLatin1Char(' '));
}

// Why a card with a password has no code: the installation's issuer number or the card's face.
QString noCodeReason(int issuerNumber, int card)
{
    // The issuer is checked first: with an invalid issuer number no card gets a code, so the face
    // is blamed only when the issuer number is valid.
    if (!isValidIssuerNumber(issuerNumber))
        return QStringLiteral("O número do emissor (%1) deve ser 1 ou ter cinco dígitos: nenhum código de "
                              "autenticação é formado.")
            .arg(issuerNumber);
    return QStringLiteral(
               "A face da cartela %1 no banco de cartelas não está completa: ela não tem código de "
               "autenticação.")
        .arg(card);
}

int showCard(const QStringList &arguments, CliContext &context)
{
    const CliArguments given = context.readArguments(arguments, {.switches = {kPasswordSwitch}, .words = 1});
    if (!given.ok())
        return CliUsage;
    const bool withPassword = given.has(kPasswordSwitch);
    const std::optional<int> card = cardArgument(given.words().first(), context);
    if (!card)
        return CliUsage;
    // Called only to check that the card has a face and report why not; the face text itself is
    // not kept.
    if (!cardFace(*card, context))
        return CliFailed;
    // The dereference relies on the check above having already obtained the bank for this same
    // card.
    const CardBank &bank = *context.bankWith({&*card, 1});

    QString code;
    if (withPassword) {
        CardPassword password;
        // The password is read before anything is printed, so a failed read leaves no partial
        // output.
        if (!readCardPasswordFromStdin(context, password))
            return CliFailed;
        const int issuerNumber = context.settings().issuerNumber;
        code = authCode(bank, password, issuerNumber, *card);
        if (code.isEmpty())
            return context.fail(noCodeReason(issuerNumber, *card));
    }

    QTextStream &out = context.out();
    out << "cartela: " << *card << '\n';
    out << "digito: " << checkDigit(qint64(*card)) << '\n';
    out << "digitada: " << CardCode(*card) << '\n';
    // The printed form is the six-digit field, a hyphen and the check digit.
    out << "impressa: " << sixDigitField(*card) << '-' << checkDigit(qint64(*card)) << '\n';
    out << "seis_digitos: " << sixDigitField(*card) << '\n';
    out << "numeros: " << faceNumbers(bank, *card) << '\n';
    if (withPassword)
        out << "autenticacao: " << code << '\n';
    // Without the password switch the code is empty, and the barcode digits are formed from the
    // card alone.
    out << "barras: " << cardBarcodeDigits(*card, code) << '\n';
    return CliOk;
}

// A printed barcode stands on white paper: scanners need that quiet zone around the bars.
constexpr int kDefaultQuietZone = 10;

QImage withQuietZone(const QImage &barcode, int margin)
{
    // For example, a 200 × 50 barcode with margin 10 becomes a 220 × 70 white image with the bars
    // drawn at (10, 10).
    QImage framed(barcode.width() + 2 * margin, barcode.height() + 2 * margin, barcode.format());
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(margin, margin, barcode);
    return framed;
}

int writeBarcode(const QStringList &arguments, CliContext &context)
{
    const QString png = QStringLiteral("--png");
    const QString marginOption = QStringLiteral("--margem");
    const CliArguments given = context.readArguments(
        arguments, {.options = {png, marginOption}, .requiredOptions = {png}, .words = 1});
    if (!given.ok())
        return CliUsage;
    const QString digits = given.words().first();
    const QString file = given.value(png);
    if (!context.acceptsOutputFile(file))
        return CliUsage;
    int margin = kDefaultQuietZone;
    // isNull tells an absent option from a given one; only a given margin is parsed.
    if (const QString text = given.value(marginOption); !text.isNull()) {
        const std::optional<qint64> pixels = parseWholeNumber(text);
        // The margin must be from 0 to 1000 pixels; the comma expression reports the message
        // through fail and returns CliUsage.
        if (!pixels || *pixels < 0 || *pixels > 1000)
            return context.fail(
                       QStringLiteral("A margem deve ser um número de 0 a 1000 pixels: %1").arg(text)),
                   CliUsage;
        margin = int(*pixels);
    }

    const QImage barcode = barcodeImage(digits);
    // A null image means the digits were refused: per the message, only digits 0 to 9, at most
    // 3,000 of them.
    if (barcode.isNull())
        return context.fail(
                   QStringLiteral("Não há código de barras para '%1': o texto deve ter só dígitos de 0 a 9 "
                                  "(no máximo 3.000).")
                       .arg(shortForMessage(digits))),
               CliUsage;
    // Saved as PNG whatever extension the file name has.
    if (!withQuietZone(barcode, margin).save(file, "PNG"))
        return context.fail(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(file));
    return CliOk;
}

const CliRegistrar faceCommand({"face", "N",
                                "mostra os 50 dígitos da face da cartela N, do banco que o programa carrega",
                                showFace});
const CliRegistrar
    cardCommand({"cartela", "N [--senha-stdin]",
                 "mostra número, dígito, formas digitada e impressa, números e dígitos do código de barras "
                 "da cartela N; com --senha-stdin lê a senha da entrada padrão e mostra também o código "
                 "de autenticação",
                 showCard});
const CliRegistrar
    barcodeCommand({"barras", "DIGITOS --png ARQUIVO [--margem PIXELS]",
                    "grava em PNG o código de barras (2 de 5 intercalado) dos dígitos, como impresso nas "
                    "cartelas, com margem branca de 10 pixels (ou PIXELS; 0 grava só as barras)",
                    writeBarcode});

} // namespace
