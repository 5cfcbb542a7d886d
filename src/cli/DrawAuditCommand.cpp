#include "CliCommand.h"

#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "draw/DrawSession.h"
#include "platform/WorkingFolder.h"
#include "validation/RegisterFile.h"

#include <bit>

namespace {

const QHash<QString, CardKind> kKinds = {
    {"5", CardKind::Five}, {"15", CardKind::Fifteen}, {"20", CardKind::Twenty}, {"25", CardKind::TwentyFive}};
const QHash<QString, PrizeType> kPrizes = {{"cheia", PrizeType::FullCard},
                                           {"linha", PrizeType::Line},
                                           {"coluna", PrizeType::Column},
                                           {"linhaoucoluna", PrizeType::LineOrColumn}};

// The balls in the order they were called; a ball given again is taken back, as in a manual draw.
std::optional<QList<int>> readBalls(const QString &text, QString *problem)
{
    QList<int> balls;
    for (const QString &item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int ball = item.trimmed().toInt(&ok);
        if (!ok || !Balls::isBall(ball)) {
            *problem = QStringLiteral("pedra inválida '%1': as pedras vão de 1 a 75, separadas por vírgulas")
                           .arg(item.trimmed().left(20));
            return std::nullopt;
        }
        balls << ball;
    }
    return balls;
}

// Registered cards the loaded bank has no face for compete without numbers: they never complete
// and they stand among the cards with the fewest points. The operator hears of them, and only of
// them: cards nobody bought do not matter here.
void warnOfFacelessCards(const RegisterIndex &cards, const CardBank &bank, QTextStream &err)
{
    int count = 0, first = 0;
    for (const RegisterEntry &entry : cards.inNumberOrder()) {
        if (!bank.hasFace(entry.numero) && count++ == 0)
            first = entry.numero;
    }
    if (count > 0)
        err << QStringLiteral("Aviso: %1 cartela(s) validada(s) não têm face no banco de cartelas carregado: "
                              "concorrem sem números e não podem ganhar; a primeira é a %2.")
                   .arg(count)
                   .arg(first)
            << Qt::endl;
}

// The memo after a ball as the audit prints it: the lines above and below the winner lines as the
// panel showed them, and of the winner lines only those the ball brought ("+") or took away ("-").
// Printing every winner again after every ball would repeat most of a big draw's winners 75 times;
// the memo after any ball is the winner lines of the balls before it, added up.
void printMemo(const ScoringMemo &memo, QTextStream &out)
{
    for (const QString &line : memo.head())
        out << line << '\n';
    for (const ScoringMemo::Change &change : memo.changes()) {
        const auto print = [&](char sign, std::uint16_t parts) {
            for (; parts; parts &= std::uint16_t(parts - 1))
                out << sign << memo.winnerLine(change.position, std::countr_zero(parts)) << '\n';
        };
        print('-', change.removed);
        print('+', change.added);
    }
    for (const QString &line : memo.tail())
        out << line << '\n';
    // The summary can name most of a million cards: written card by card, it is never held whole.
    for (int piece = 0; piece < memo.summaryPieceCount(); ++piece)
        out << memo.summaryPiece(piece);
    if (memo.hasSummary())
        out << '\n';
}

// Re-runs the draw over the register as it stands, ball by ball, and prints what the draw panel's
// memo showed after each ball, then every win in the winners table's order: the audit of a
// disputed prize. Nothing is written.
int auditDraw(const QStringList &arguments, CliContext &context)
{
    const CliArguments args = context.readArguments(
        arguments, {.options = {"--bolas", "--tipo", "--premio"}, .requiredOptions = {"--bolas", "--tipo"}});
    if (!args.ok())
        return CliUsage;
    const auto wrongArgument = [&context](const QString &problem) {
        context.fail(problem);
        return int(CliUsage);
    };
    QString problem;
    const std::optional<QList<int>> balls = readBalls(args.value("--bolas"), &problem);
    if (!balls)
        return wrongArgument(problem);
    const QString kindText = args.value("--tipo"), prizeText = args.value("--premio", "cheia");
    if (!kKinds.contains(kindText))
        return wrongArgument(
            QStringLiteral("tipo inválido '%1': use 5, 15, 20 ou 25").arg(kindText.left(20)));
    if (!kPrizes.contains(prizeText))
        return wrongArgument(QStringLiteral("prêmio inválido '%1': use cheia, linha, coluna ou linhaoucoluna")
                                 .arg(prizeText.left(20)));
    const CardKind kind = kKinds.value(kindText);
    const PrizeType prize = kPrizes.value(prizeText);
    if (!isAvailable(prize, kind))
        return wrongArgument(QStringLiteral("linhas e colunas só valem para cartelas de 25 pedras"));

    RegisterIndex cards;
    QString error;
    {
        RegisterIndex::Filler filler(cards);
        if (!RegisterFile::read(
                context.folder().resolve(TableFiles::validations().fileName), false,
                [&filler](const RegisterEntry &entry) { filler.add(entry); }, &error))
            return context.fail(error);
    }
    if (cards.count() == 0)
        return context.fail(QStringLiteral("Nenhuma cartela validada: não há o que apurar."));
    const CardBank *bank = context.bank();
    if (!bank)
        return CliFailed;
    warnOfFacelessCards(cards, *bank, context.err());

    // The same session the draw panel acts through, over no files: each ball is taken as the
    // operator's typed ball is.
    DrawState draw;
    ScoringPass pass(draw, cards, nullptr);
    DrawSession session(draw, pass, cards, *bank);
    session.confirmType(kind, 0);
    session.changePrize(prize);
    session.start(DrawMode::Manual);
    QTextStream &out = context.out();
    for (int ball : *balls) {
        const DrawStep step = session.toggleBall(ball, BallEntry::Typed).step;
        out << QStringLiteral("== %1%2 (pedras sorteadas: %3)\n")
                   .arg(step.takenBack ? QStringLiteral("retirada a pedra ") : QStringLiteral("pedra "),
                        Balls::twoDigit(ball))
                   .arg(draw.drawnCount());
        printMemo(pass.memo(), out);
    }
    out << draw.orderText() << '\n' << "Ganhadoras (Numero;Digito;Tipo;Pedras;Lote;Lan):\n";
    pass.wins().forEachInTableOrder([&out](const WinnerRow &win) {
        out << win.numero << ';' << win.digito << ';' << win.tipo << ';' << win.pedras << ';' << win.lote
            << ';' << win.lan << '\n';
    });
    out.flush();
    return CliOk;
}

const CliRegistrar drawAudit(
    {"apurar", "--bolas N,N,... --tipo 5|15|20|25 [--premio cheia|linha|coluna|linhaoucoluna]",
     "refaz o sorteio sobre as cartelas validadas, pedra a pedra na ordem dada (uma pedra "
     "repetida é retirada), e mostra o memorando após cada pedra (das linhas de ganhadoras, só as "
     "que a pedra trouxe, com +, ou tirou, com -) e as ganhadoras, na ordem de pedras, tipo e número",
     auditDraw});

} // namespace
