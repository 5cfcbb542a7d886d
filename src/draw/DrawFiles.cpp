#include "draw/DrawFiles.h"

#include "carddata/tables/TableFiles.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

const char *const kModeEvent = "modo";
const char *const kKindEvent = "cartela";
const char *const kKitEvent = "kit";
const char *const kPrizeEvent = "premio";
const char *const kPriorityEvent = "prioridade";
const char *const kPriorityAppliedEvent = "aplicada";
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
        int rowCount = 0;
        while (rows.next()) {
            ++rowCount;
            const QString name = rows.text(event);
            const qint64 number = rows.integer(value);
            if (!take(record, name, number, hasMode, hasKind))
                return damaged(QStringLiteral("o registro '%1' com o valor %2 não é válido")
                                   .arg(name.left(20))
                                   .arg(number));
        }
        if (!rows.errorString().isEmpty())
            return damaged(rows.errorString());
        // A draw's start empties its record before naming the draw in it: a kill in between
        // leaves no draw behind, not a damaged one.
        if (rowCount == 0)
            return {};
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
        if (name == QLatin1String(kPriorityEvent) && (number == 0 || number == 1)) {
            record.singleWinnerPriority = number == 1;
            return true;
        }
        if (name == QLatin1String(kPriorityAppliedEvent) && number == 1) {
            record.priorityApplied = true;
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
    connect(&state, &DrawState::drawStarted, this, &DrawFiles::startRecord);
    connect(&state, &DrawState::drawResumed, this, &DrawFiles::reopenRecord);
    connect(&state, &DrawState::ballEntered, this, &DrawFiles::recordEnteredBall);
    connect(&state, &DrawState::ballTakenBack, this, &DrawFiles::recordTakenBackBall);
    connect(&state, &DrawState::prizeTypeChanged, this, [this](PrizeType prize) {
        if (m_state.isRunning())
            appendStep(kPrizeEvent, int(prize));
    });
    connect(&state, &DrawState::singleWinnerPriorityChanged, this, [this](bool on) {
        if (m_state.isRunning())
            appendStep(kPriorityEvent, on ? 1 : 0);
    });
    connect(&state, &DrawState::priorityAppliedNoted, this, [this] {
        if (m_state.isRunning())
            appendStep(kPriorityAppliedEvent, 1);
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

// Said whole, as the files' names differ in gender.
void DrawFiles::report(DrawFile file, const LocalTable &table)
{
    QString what;
    switch (file) {
    case DrawFile::Record:
        what = QStringLiteral("O registro do sorteio não pôde ser gravado");
        break;
    case DrawFile::BallOrder:
        what = QStringLiteral("A ordem das pedras não pôde ser gravada");
        break;
    case DrawFile::Winners:
        what = QStringLiteral("A tabela das cartelas ganhadoras não pôde ser gravada");
        break;
    }
    emit writeFailed(
        QStringLiteral("%1: %2 O sorteio continua, mas pode não ser recuperado se o programa for "
                       "interrompido.")
            .arg(what, table.errorString()));
}

// Whatever point a kill reaches, the next start finds either no draw or the new one without
// anything of the previous draw: the record is emptied first, which leaves no draw to resume,
// then the winners and the ball order, and the record names the new draw last, in one commit.
void DrawFiles::startRecord()
{
    m_nextStep = 1;
    if (resetTable(m_journal, TableFiles::drawInProgress()))
        emit changeWritten(Change::RecordEmptied);
    else
        report(DrawFile::Record, m_journal);
    if (resetTable(m_winners, TableFiles::winners()))
        emit changeWritten(Change::WinnersEmptied);
    else
        report(DrawFile::Winners, m_winners);
    const DrawMode mode = m_state.drawMode();
    if (mode == DrawMode::Manual) {
        if (resetTable(m_order, TableFiles::ballOrder()))
            emit changeWritten(Change::BallOrderEmptied);
        else
            report(DrawFile::BallOrder, m_order);
    }
    if (!m_journal.isOpen())
        return;
    LocalTable::Batch batch(m_journal);
    const bool named = appendRow(kModeEvent, mode == DrawMode::Manual ? kManualValue : kElectronicValue) &&
                       appendRow(kKindEvent, int(m_state.cardKind())) &&
                       appendRow(kKitEvent, m_state.kitSize()) &&
                       appendRow(kPrizeEvent, int(m_state.prizeType())) &&
                       appendRow(kPriorityEvent, m_state.singleWinnerPriority() ? 1 : 0);
    if (named && batch.commit())
        emit changeWritten(Change::DrawRecorded);
    else
        report(DrawFile::Record, m_journal);
}

// The resumed draw writes on where the interrupted one stopped: its record and its winners stay
// as they were, and its ball order gets what the record has beyond it.
void DrawFiles::reopenRecord()
{
    describe(m_journal, TableFiles::drawInProgress());
    if (!m_journal.open())
        return report(DrawFile::Record, m_journal);
    m_nextStep = 1;
    if (m_journal.last())
        m_nextStep = m_journal.field(QStringLiteral("Passo")).toLongLong() + 1;
    const auto openOrCreate = [this](LocalTable &table, const TableFile &file, DrawFile which) {
        describe(table, file);
        const bool opened = table.fileExists() ? table.open() : table.create();
        if (!opened)
            report(which, table);
        return opened;
    };
    if (m_state.drawMode() == DrawMode::Manual &&
        openOrCreate(m_order, TableFiles::ballOrder(), DrawFile::BallOrder))
        repairBallOrder();
    openOrCreate(m_winners, TableFiles::winners(), DrawFile::Winners);
}

bool DrawFiles::appendRow(const char *event, qint64 value)
{
    LocalTable::Appender row(m_journal);
    row.setInteger(0, m_nextStep);
    row.setText(1, QString::fromLatin1(event));
    row.setInteger(2, value);
    if (!row.append())
        return false;
    ++m_nextStep;
    return true;
}

void DrawFiles::appendStep(const char *event, qint64 value)
{
    if (!m_journal.isOpen())
        return;
    if (appendRow(event, value))
        emit changeWritten(Change::StepRecorded);
    else
        report(DrawFile::Record, m_journal);
}

bool DrawFiles::insertOrderRow(int ball, const QString &time)
{
    return m_order.insert() && m_order.setField(QStringLiteral("Hora"), time) &&
           m_order.setField(QStringLiteral("Dezena"), Balls::twoDigit(ball)) && m_order.post();
}

// The record is written before the ball order, so a kill between the two leaves the order a step
// behind: a ball that counts without its row, or the row of a ball taken back.
void DrawFiles::repairBallOrder()
{
    QList<int> missing = m_state.ballsInOrder();
    std::vector<qint64> extra;
    QString latest;
    {
        LocalTable::Reader rows(m_order);
        const int time = m_order.fieldIndex(QStringLiteral("Hora"));
        const int ball = m_order.fieldIndex(QStringLiteral("Dezena"));
        while (rows.next()) {
            if (!missing.removeOne(rows.text(ball).toInt()))
                extra.push_back(rows.rowId());
            latest = std::max(latest, rows.text(time));
        }
        if (!rows.errorString().isEmpty())
            return report(DrawFile::BallOrder, m_order);
    }
    if (missing.isEmpty() && extra.empty())
        return;
    // The time a missing ball was called is lost; the rows rebuilt go after every row kept, even
    // when the draw is resumed on a later day at an earlier hour.
    const QString time = std::max(Clock::now().toString(QStringLiteral("HH:mm:ss")), latest);
    LocalTable::Batch batch(m_order);
    bool written = m_order.removeRows(extra);
    for (int ball : missing)
        written = written && insertOrderRow(ball, time);
    if (written && batch.commit())
        emit changeWritten(Change::BallOrderWritten);
    else
        report(DrawFile::BallOrder, m_order);
}

void DrawFiles::recordEnteredBall(int ball)
{
    appendStep(kBallEvent, ball);
    if (m_state.drawMode() != DrawMode::Manual || !m_order.isOpen())
        return;
    if (insertOrderRow(ball, Clock::now().toString(QStringLiteral("HH:mm:ss"))))
        emit changeWritten(Change::BallOrderWritten);
    else
        report(DrawFile::BallOrder, m_order);
}

void DrawFiles::recordTakenBackBall(int ball)
{
    appendStep(kTakeBackEvent, ball);
    if (m_state.drawMode() != DrawMode::Manual || !m_order.isOpen())
        return;
    // The row may be missing when its write failed; the draw state in memory stays the truth.
    if (!m_order.locate({QStringLiteral("Dezena")}, {Balls::twoDigit(ball)}))
        return;
    if (m_order.remove())
        emit changeWritten(Change::BallOrderWritten);
    else
        report(DrawFile::BallOrder, m_order);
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
