#pragma once

// The kinds of entry the event log holds, as stored in its Tipo column. A verifier reads them by
// these names, so a name never changes once written; a new kind is a new name. The fields of each
// kind's Dados are listed in the README ("Registro de auditoria").
namespace AuditKinds {

// The log itself and the program.
inline constexpr char kProgramStarted[] = "programa-iniciado"; // versao, executavel, sha256
inline constexpr char kChainBreak[] = "quebra-da-cadeia";      // arquivo, entrada, problema, ultimo_hash
inline constexpr char kWriteGap[] = "falha-de-gravacao";       // perdidas, desde, motivo

// The register of sold cards.
inline constexpr char kCardRegistered[] = "cartela-validada";     // cartela, lote, lan
inline constexpr char kRangeRegistered[] = "faixa-validada";      // de, ate, lote, lan, inseridas
inline constexpr char kCardRemoved[] = "cartela-excluida";        // cartela, lote, lan
inline constexpr char kLotRemoved[] = "lote-excluido";            // lote, lan (when one launch), excluidas
inline constexpr char kRegisterEmptied[] = "validacoes-apagadas"; // excluidas ("APAGA TUDO")
// A batch of changes committed together, an import's: counts and fingerprints of the cards.
inline constexpr char kRegisterBatch[] = "lote-de-validacoes"; // inseridas(_sha256), excluidas(_sha256)
inline constexpr char kImport[] =
    "importacao"; // origem, arquivo, sha256, lidas, inseridas, recusadas, concluida

// The draw.
inline constexpr char kDrawStarted[] = "sorteio-iniciado"; // modo, tipo, kit, premio, cartelas, impressao
inline constexpr char kDrawResumed[] = "sorteio-retomado"; // the same, with pedras
inline constexpr char kBall[] = "pedra";                   // pedra, como, contadas
inline constexpr char kBallTakenBack[] = "pedra-retirada"; // pedra, como, contadas
inline constexpr char kPrizeChanged[] = "premio-alterado"; // premio
inline constexpr char kNewWinners[] = "ganhadoras";        // pedras, ganhadoras[]
inline constexpr char kTieBreak[] = "desempate";           // cartelas[], numeros[]
inline constexpr char kDrawEnded[] = "sorteio-encerrado";  // pedras, ordem
inline constexpr char kLuckySpin[] = "giro-da-sorte";      // cartela, lote, lan, giro

// Kept for the work that follows: the closing of sales and the electronic draw's seed. A verifier
// that meets them today only checks their place in the chain.
inline constexpr char kSalesClosed[] = "vendas-encerradas";
inline constexpr char kSeedCommitted[] = "semente-compromisso";
inline constexpr char kSeedRevealed[] = "semente-revelada";

} // namespace AuditKinds
