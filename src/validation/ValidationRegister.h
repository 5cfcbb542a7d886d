#pragma once

#include "audit/RegisterFingerprint.h"
#include "platform/LocalTable.h"
#include "validation/RegisterEntry.h"
#include "validation/RegisterIndex.h"

#include <QJsonObject>
#include <QObject>

#include <optional>
#include <vector>

class EventLog;

// The register of sold cards, Validadas.cds. A sale is money taken, so each change is synced to
// disk before the call returns; a copy in memory answers every lookup at once, since a draw asks
// about up to a million cards.
// Every writer of the register goes through this class, which keeps the two in step.
class ValidationRegister : public QObject
{
    Q_OBJECT

public:
    static constexpr int kHighestCard = RegisterIndex::kHighestCard;

    explicit ValidationRegister(const WorkingFolder &folder, QObject *parent = nullptr);
    ~ValidationRegister() override;

    // Creates the file when it is missing, opens it, adds its unique index and loads the entries.
    // A file that exists but is not a readable register is never changed, deleted or replaced:
    // open() fails and errorString() says why, naming the file.
    bool open();
    bool close();
    bool isOpen() const { return m_table.isOpen(); }
    // Every change that reaches the file is then written to the event's log: one entry per
    // operation, and one per batch committed from outside (an import's), naming what it changed.
    void setEventLog(EventLog *log) { m_log = log; }
    // The log the event's changes go to; null when none (a replay, a tool that only reads).
    EventLog *eventLog() const { return m_log; }
    // An import, once over (see ImportAudit).
    void logImport(const QJsonObject &details);
    QString errorString() const { return m_error; }
    QString filePath() const { return m_table.filePath(); }

    // --- lookups, by card number over the whole register ---
    bool contains(int numero) const { return m_index.contains(numero); }
    std::optional<RegisterEntry> entry(int numero) const { return m_index.entry(numero); }
    int count() const { return m_index.count(); }
    // The entry at position k (0-based) in number order; k must be below count().
    RegisterEntry entryAt(int k) const { return m_index.entryAt(k); }
    // Every entry in number order, without copying the register (see RegisterIndex).
    RegisterIndex::NumberOrder inNumberOrder() const { return m_index.inNumberOrder(); }
    const RegisterIndex &index() const { return m_index; }
    // The entries of one lot in launch, then number order (empty launches first).
    std::vector<RegisterEntry> lotEntries(int lote) const { return m_index.lotEntries(lote); }
    std::optional<int> highestLaunch(int lote) const { return m_index.highestLaunch(lote); }
    bool hasLaunch(int lote, int lan) const { return m_index.hasLaunch(lote, lan); }

    // --- changes: each is on disk before it returns, or fails leaving everything as it was ---
    // The card must lie in 1 to 1,000,000 and must not be registered yet.
    bool insert(const RegisterEntry &entry);
    bool remove(int numero);

    struct RangeResult
    {
        bool ok = false;
        int inserted = 0;
        int lastInserted = 0; // 0 when nothing was inserted
        // The cards of the range that were registered before, in number order, left as they were.
        std::vector<RegisterEntry> alreadyRegistered;
    };
    // Registers every card from first to last (none when last < first) that is not registered
    // yet, in one transaction; on failure nothing of the range is kept.
    RangeResult registerRange(int first, int last, std::optional<int> lote, std::optional<int> lan);

    bool removeLot(int lote);
    bool removeLaunch(int lote, int lan);
    // Deletes every entry, keeping the file.
    bool removeAll();
    // Empties the register by deleting the file and creating it again.
    bool clear();

    // Groups many changes into one commit and one changed() notice. Without commit(), or when a
    // change inside it failed, every change since the batch began is undone, in the file and in
    // memory.
    class Batch
    {
    public:
        explicit Batch(ValidationRegister &reg) : Batch(reg, false) {}
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        bool commit();

    private:
        friend class ValidationRegister;
        // An operation of the register logs itself; its own batches add no entry.
        Batch(ValidationRegister &reg, bool partOfOperation);
        void finish(bool keep);

        ValidationRegister &m_register;
        std::optional<LocalTable::Batch> m_tableBatch;
        bool m_active = false;
    };

signals:
    // After every change (once per batch), so that views refresh.
    void changed();

private:
    bool fail(const QString &message);
    bool failTable();
    bool requireOpen();
    bool prepareTable();
    bool insertRow(const RegisterEntry &entry);
    void stage(const RegisterEntry &entry);
    bool writeStaged();
    bool removeRow(int numero);
    bool removeRowsMatching(const QString &filter);
    bool reloadIndex();
    bool readIndexFromFile(QString *error);
    void noteChange();
    void noteRemoved(int numero);
    void notifyIfChanged();
    // Logs the entry of an operation called on its own, not inside a batch that logs itself.
    void log(const char *kind, QJsonObject details, bool calledInBatch);
    void logBatch();

    LocalTable m_table;
    // Rows inserted inside a batch wait here, in the table's field order, and reach the table many
    // to a statement: one statement per card cost more than the cards. The batch's commit, and
    // every other use of the table, writes them first.
    std::vector<std::optional<qint64>> m_staged;
    RegisterIndex m_index;
    QString m_error;
    int m_numeroField = -1;
    int m_loteField = -1;
    int m_lanField = -1;
    int m_batchDepth = 0;
    bool m_batchFailed = false;
    bool m_changedSinceNotice = false;
    EventLog *m_log = nullptr;
    // The changes of the batch under way, for its entry in the log.
    std::optional<RegisterFingerprint> m_batchInserted;
    std::optional<RegisterFingerprint> m_batchRemoved;
};
