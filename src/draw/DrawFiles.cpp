#include "draw/DrawFiles.h"

#include "carddata/tables/TableFiles.h"
#include "platform/Clock.h"

namespace {

const char *const kModeEvent = "modo";
const char *const kKindEvent = "cartela";
const char *const kKitEvent = "kit";
const char *const kPrizeEvent = "premio";
const char *const kBallEvent = "pedra";
const char *const kTakeBackEvent = "retirada";

constexpr qint64 kManualValue = 1;
constexpr qint64 kElectronicValue = 2;

// Reads a draw record, refusing anything a running draw cannot have written.
class RecordReader
{
public:
    explicit RecordReader(const QString &fileName) : m_fileName(fileName) {}

    DrawFiles::InterruptedDraw read(LocalTable &table)
    {
        if (!table.open(LocalTable::Access::ReadOnly) || !table.structureIsSound())
            return damaged(QStringLiteral("não é uma tabela do sistema ou está corrompido"));
        const int event = table.fieldIndex(QStringLiteral("Evento"));
        const int value = table.fieldIndex(QStringLiteral("Valor"));
        if (event < 0 || value < 0 || table.fieldIndex(QStringLiteral("Passo")) < 0)
            return damaged(QStringLiteral("faltam campos"));
        LocalTable::Reader rows(table);
        DrawRecord record;
        bool hasMode = false, hasKind = false;
        while (rows.next()) {
            const QString name = rows.text(event);
            const qint64 number = rows.integer(value);
            if (!take(record, name, number, hasMode, hasKind))
                return damaged(QStringLiteral("o registro '%1' com o valor %2 não é válido")
                                   .arg(name.left(20))
                                   .arg(number));
        }
        if (!rows.errorString().isEmpty())
            return damaged(rows.errorString());
        if (!hasMode || !hasKind)
            return damaged(QStringLiteral("falta o tipo ou o modo do sorteio"));
        std::array<bool, Balls::kCount + 1> drawn;
        QString why;
        if (!DrawState::replay(record, &drawn, &why))
            return damaged(why);
        if (!isAvailable(record.prize, record.kind))
            record.prize = PrizeType::FullCard;
        return {true, record, {}};
    }

private:
    static bool take(DrawRecord &record, const QString &name, qint64 number, bool &hasMode, bool &hasKind)
    {
        const bool beforeSteps = record.steps.isEmpty();
        if (name == QLatin1String(kModeEvent) && beforeSteps &&
            (number == kManualValue || number == kElectronicValue)) {
            record.mode = number == kManualValue ? DrawMode::Manual : DrawMode::Electronic;
            return hasMode = true;
        }
        if (name == QLatin1String(kKindEvent) && beforeSteps && cardKindFromCount(number)) {
            record.kind = *cardKindFromCount(number);
            return hasKind = true;
        }
        if (name == QLatin1String(kKitEvent) && beforeSteps && isKitSize(number)) {
            record.kitSize = int(number);
            return true;
        }
        if (name == QLatin1String(kPrizeEvent) && number >= int(PrizeType::FullCard) &&
            number <= int(PrizeType::LineOrColumn)) {
            record.prize = PrizeType(number);
            return true;
        }
        const bool takeBack = name == QLatin1String(kTakeBackEvent);
        if ((takeBack || name == QLatin1String(kBallEvent)) && Balls::isBall(number)) {
            record.steps << DrawStep{int(number), takeBack};
            return true;
        }
        return false;
    }

    DrawFiles::InterruptedDraw damaged(const QString &why) const
    {
        return {true, std::nullopt,
                QStringLiteral("O arquivo %1 do sorteio interrompido está danificado: %2. O arquivo foi "
                               "mantido como está.")
                    .arg(m_fileName, why)};
    }

    QString m_fileName;
};

} // namespace

DrawFiles::DrawFiles(const WorkingFolder &folder, DrawState &state, BackgroundTableWriter &workingTables,
                     LocalTable &winners, QObject *parent)
    : QObject(parent), m_folder(folder), m_state(state), m_workingTables(workingTables), m_winners(winners),
      m_journal(folder, TableFiles::drawInProgress().fileName, LocalTable::WriteMode::EachPost),
      m_order(folder, TableFiles::ballOrder().fileName, LocalTable::WriteMode::EachPost)
{
    connect(&state, &DrawState::drawStarted, this, &DrawFiles::startJournal);
    connect(&state, &DrawState::drawResumed, this, &DrawFiles::reopenJournal);
    connect(&state, &DrawState::ballEntered, this, &DrawFiles::recordEnteredBall);
    connect(&state, &DrawState::ballTakenBack, this, &DrawFiles::recordTakenBackBall);
    connect(&state, &DrawState::prizeTypeChanged, this, [this](PrizeType prize) {
        if (m_state.isRunning())
            appendStep(kPrizeEvent, int(prize));
    });
    connect(&state, &DrawState::drawEnded, this, &DrawFiles::closeDraw);
}

DrawFiles::~DrawFiles()
{
    m_journal.close();
    m_order.close();
}

QString DrawFiles::journalPath() const
{
    return m_journal.filePath();
}

void DrawFiles::report(const QString &what, const LocalTable &table)
{
    emit writeFailed(QStringLiteral("%1 não pôde ser gravado: %2 O sorteio continua, mas pode não ser "
                                    "recuperado se o programa for interrompido.")
                         .arg(what, table.errorString()));
}

void DrawFiles::startJournal()
{
    m_nextStep = 1;
    const DrawMode mode = m_state.drawMode();
    if (!resetTable(m_journal, TableFiles::drawInProgress()))
        return report(QStringLiteral("O registro do sorteio"), m_journal);
    {
        LocalTable::Batch batch(m_journal);
        appendStep(kModeEvent, mode == DrawMode::Manual ? kManualValue : kElectronicValue);
        appendStep(kKindEvent, int(m_state.cardKind()));
        appendStep(kKitEvent, m_state.kitSize());
        appendStep(kPrizeEvent, int(m_state.prizeType()));
        if (!batch.commit())
            report(QStringLiteral("O registro do sorteio"), m_journal);
    }
    if (mode == DrawMode::Manual && !resetTable(m_order, TableFiles::ballOrder()))
        report(QStringLiteral("A ordem das pedras"), m_order);
    if (!resetTable(m_winners, TableFiles::winners()))
        report(QStringLiteral("A tabela das cartelas ganhadoras"), m_winners);
}

// The resumed draw writes on where the interrupted one stopped: its record, its ball order and
// its winners stay as they were.
void DrawFiles::reopenJournal()
{
    describe(m_journal, TableFiles::drawInProgress());
    if (!m_journal.open())
        return report(QStringLiteral("O registro do sorteio"), m_journal);
    m_nextStep = 1;
    if (m_journal.last())
        m_nextStep = m_journal.field(QStringLiteral("Passo")).toLongLong() + 1;
    const auto openOrCreate = [this](LocalTable &table, const TableFile &file, const QString &what) {
        describe(table, file);
        if (!(table.fileExists() ? table.open() : table.create()))
            report(what, table);
    };
    if (m_state.drawMode() == DrawMode::Manual)
        openOrCreate(m_order, TableFiles::ballOrder(), QStringLiteral("A ordem das pedras"));
    openOrCreate(m_winners, TableFiles::winners(), QStringLiteral("A tabela das cartelas ganhadoras"));
}

void DrawFiles::appendStep(const char *event, qint64 value)
{
    if (!m_journal.isOpen())
        return;
    LocalTable::Appender row(m_journal);
    row.setInteger(0, m_nextStep);
    row.setText(1, QString::fromLatin1(event));
    row.setInteger(2, value);
    if (!row.append())
        return report(QStringLiteral("O registro do sorteio"), m_journal);
    ++m_nextStep;
}

void DrawFiles::recordEnteredBall(int ball)
{
    appendStep(kBallEvent, ball);
    if (m_state.drawMode() != DrawMode::Manual || !m_order.isOpen())
        return;
    const bool written =
        m_order.insert() &&
        m_order.setField(QStringLiteral("Hora"), Clock::now().toString(QStringLiteral("HH:mm:ss"))) &&
        m_order.setField(QStringLiteral("Dezena"), Balls::TwoDigit(ball)) && m_order.post();
    if (!written)
        report(QStringLiteral("A ordem das pedras"), m_order);
}

void DrawFiles::recordTakenBackBall(int ball)
{
    appendStep(kTakeBackEvent, ball);
    if (m_state.drawMode() != DrawMode::Manual || !m_order.isOpen())
        return;
    // The row may be missing when its write failed; the draw state in memory stays the truth.
    if (m_order.locate({QStringLiteral("Dezena")}, {Balls::TwoDigit(ball)}) && !m_order.remove())
        report(QStringLiteral("A ordem das pedras"), m_order);
}

void DrawFiles::closeDraw()
{
    m_journal.deleteFile();
    m_order.close();
    // The scoring table belongs to the draw that ends; failing to remove it harms nothing.
    m_workingTables.remove(TableFiles::scoring().fileName);
}

DrawFiles::InterruptedDraw DrawFiles::findInterruptedDraw() const
{
    LocalTable reader(m_folder, TableFiles::drawInProgress().fileName);
    if (!reader.fileExists())
        return {};
    describe(reader, TableFiles::drawInProgress());
    InterruptedDraw found = RecordReader(reader.fileName()).read(reader);
    // A manual draw goes on writing its ball order: a damaged one is not written over.
    LocalTable order(m_folder, TableFiles::ballOrder().fileName);
    if (found.record && found.record->mode == DrawMode::Manual && order.fileExists() &&
        !(order.open(LocalTable::Access::ReadOnly) && order.structureIsSound())) {
        found.record.reset();
        found.problem =
            QStringLiteral("O arquivo %1 do sorteio interrompido está danificado. O arquivo foi mantido "
                           "como está.")
                .arg(order.fileName());
    }
    return found;
}

bool DrawFiles::discardInterruptedDraw()
{
    m_journal.close();
    return m_journal.deleteFile();
}
