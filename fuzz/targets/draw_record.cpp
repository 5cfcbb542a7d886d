// The record of an interrupted draw (SorteioEmAndamento.cds), read at start-up: reading never
// changes the file, it gives a record or a reason, and a record it gives can be resumed, written on
// and read back with the new ball.
#include "FuzzCheck.h"
#include "PrivateFolder.h"
#include "TableFileTarget.h"

#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "draw/DrawFiles.h"

namespace {

const QString kRecord = TableFiles::drawInProgress().fileName;

int firstUndrawnBall(const DrawState &draw)
{
    for (int ball = 1; ball <= Balls::kCount; ++ball) {
        if (!draw.isDrawn(ball))
            return ball;
    }
    return 0;
}

// The rows of the record, read apart from the draw's own reader; -1 when they cannot be read.
int rowCount(const WorkingFolder &folder)
{
    LocalTable table(folder, kRecord);
    if (!table.open(LocalTable::Access::ReadOnly))
        return -1;
    LocalTable::Reader rows(table, LocalTable::Reader::Values::AsStored);
    int count = 0;
    while (rows.next())
        ++count;
    return rows.errorString().isEmpty() ? count : -1;
}

// One more ball of the resumed draw, as the panel would enter it; the step it took.
DrawStep nextBall(DrawState &draw)
{
    const int ball = firstUndrawnBall(draw);
    if (ball == 0)
        return {};
    if (draw.drawMode() == DrawMode::Electronic)
        return draw.enterBall(ball) ? DrawStep{ball, false} : DrawStep{};
    return draw.toggleBall(ball);
}

void readAndResume(const WorkingFolder &folder, BackgroundTableWriter &workingTables)
{
    static const CardBank noFaces;
    const QByteArray written = PrivateFolder::readFile(kRecord);
    LocalTable winners(folder, TableFiles::winners().fileName, LocalTable::WriteMode::EachPost);
    DrawState draw;
    DrawFiles files(folder, draw, workingTables, winners);
    bool writeFailed = false;
    QObject::connect(&files, &DrawFiles::writeFailed, [&writeFailed] { writeFailed = true; });

    const DrawFiles::InterruptedDraw found = files.findInterruptedDraw();
    fuzzCheck(PrivateFolder::readFile(kRecord) == written, "ler o registro não o muda");
    // A draw that starts empties its record before naming itself: a kill in between leaves a
    // record without rows, which is no draw.
    if (!found.found) {
        fuzzCheck(rowCount(folder) == 0, "só um registro sem linhas não é um sorteio");
        return;
    }
    fuzzCheck(found.record.has_value() == found.problem.isEmpty(),
              "há um registro ou um motivo, nunca os dois");
    if (!found.record)
        return;
    const DrawRecord &record = *found.record;
    fuzzCheck(isAvailable(record.prize, record.kind), "o prêmio lido vale para o tipo de cartela");
    fuzzCheck(record.drawnCount() >= 0 && record.drawnCount() <= Balls::kCount,
              "as pedras que contam vão de 0 a 75");

    const RegisterIndex noCards;
    draw.resume(record, noCards.inNumberOrder(), noFaces);
    fuzzCheck(draw.drawnCount() == record.drawnCount() && draw.steps() == record.steps,
              "o sorteio retomado é o do registro");
    const DrawStep step = nextBall(draw);
    if (step.ball == 0 || writeFailed)
        return;
    const DrawFiles::InterruptedDraw again = files.findInterruptedDraw();
    fuzzCheck(again.record.has_value(), "o registro retomado e escrito continua legível");
    fuzzCheck(again.record->steps == record.steps + QList<DrawStep>{step} &&
                  again.record->mode == record.mode && again.record->kind == record.kind &&
                  again.record->prize == record.prize,
              "o registro retomado guarda a pedra nova depois das que tinha");
}

// The working tables' writer serves every input: its thread, started and joined per input, cost
// more than the reading. Each input's jobs end before the next input empties the folder.
void checkRecord(const WorkingFolder &folder)
{
    static BackgroundTableWriter workingTables(folder);
    readAndResume(folder, workingTables);
    workingTables.waitUntilWritten();
}

} // namespace

std::vector<TableFileTarget> tableFileTargets()
{
    return {{kRecord,
             TableFiles::drawInProgress().fields,
             {QStringLiteral("modo"), QStringLiteral("cartela"), QStringLiteral("kit"),
              QStringLiteral("premio"), QStringLiteral("pedra"), QStringLiteral("retirada")},
             checkRecord}};
}
