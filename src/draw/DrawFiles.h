#pragma once

#include "draw/DrawState.h"
#include "platform/BackgroundTableWriter.h"
#include "platform/LocalTable.h"
#include "platform/WorkingFolder.h"

#include <QObject>

#include <optional>

// Keeps the draw on disk as it happens, so that a crash, a power cut or a kill loses no ball:
// every step reaches SorteioEmAndamento.cds before the program handles anything else, and a
// manual draw also writes its balls to ordem.cds with the time each was called. A draw that
// starts empties the winners of the previous one; a draw that ends removes its record, so only
// an interrupted draw leaves one behind. The record is the truth: a resumed draw mends the ball
// order from it.
class DrawFiles : public QObject
{
    Q_OBJECT

public:
    DrawFiles(const WorkingFolder &folder, DrawState &state, BackgroundTableWriter &workingTables,
              LocalTable &winners, QObject *parent = nullptr);
    ~DrawFiles() override;

    // The draw found on disk when the program starts: none, one that can be resumed, or a record
    // that cannot be read (problem says why; the file is left as it is).
    struct InterruptedDraw
    {
        bool found = false;
        std::optional<DrawRecord> record;
        QString problem;
    };
    InterruptedDraw findInterruptedDraw() const;
    // The operator chose not to resume: the record goes, and the next start offers nothing.
    bool discardInterruptedDraw();

    QString journalPath() const;

    // The changes of the files, in the order they are made. A kill can fall between any two.
    enum class Change
    {
        RecordEmptied,
        WinnersEmptied,
        BallOrderEmptied,
        DrawRecorded, // the record names the new draw: from here on it can be resumed
        StepRecorded,
        BallOrderWritten
    };

signals:
    // A step could not be written; the draw goes on in memory.
    void writeFailed(const QString &message);
    // Each change once it is on disk: for whoever follows the files' progress.
    void changeWritten(DrawFiles::Change change);

private:
    enum class DrawFile
    {
        Record,
        BallOrder,
        Winners
    };

    void startRecord();
    void reopenRecord();
    bool appendRow(const char *event, qint64 value);
    void appendStep(const char *event, qint64 value);
    bool insertOrderRow(int ball, const QString &time);
    void repairBallOrder();
    void recordEnteredBall(int ball);
    void recordTakenBackBall(int ball);
    void closeDraw();
    void report(DrawFile file, const LocalTable &table);

    WorkingFolder m_folder;
    DrawState &m_state;
    BackgroundTableWriter &m_workingTables; // the scoring table is written there
    LocalTable &m_winners;
    LocalTable m_journal;
    LocalTable m_order; // TableOrd
    qint64 m_nextStep = 1;
};
