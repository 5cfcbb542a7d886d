#pragma once

#include "platform/RowIdList.h"
#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class FieldType
{
    Integer,
    String,
    Boolean
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0; // maximum characters of a String field
};

// A table of the working folder: named, typed fields, one active ordering, optional indexes and
// a field=value filter, with a current row that the program moves through. Each table is one
// SQLite database file, whose inner layout is this class's own business.
//
// Nothing is ever half-written: in EachPost mode every post is committed (and synced) before
// post() returns; in OnClose mode the rows since create/open form one transaction committed by
// close(), so a killed process leaves the table as it was last closed.
//
// Moving through the rows in order reads them as one ordered pass over the file; positions are
// worked out only when the program jumps (last, prior, a position far away, a located row), and
// changing a row that keeps its place in the ordering costs no new pass.
class LocalTable
{
public:
    enum class WriteMode
    {
        OnClose,
        EachPost
    };
    enum class Access
    {
        ReadWrite,
        ReadOnly
    };
    enum class State
    {
        Inactive,
        Browse,
        Insert,
        Edit
    };
    struct IndexOptions
    {
        bool primary = false;
        bool unique = false;
    };

    LocalTable(const WorkingFolder &folder, QString fileName, WriteMode mode = WriteMode::OnClose);
    ~LocalTable();
    LocalTable(const LocalTable &) = delete;
    LocalTable &operator=(const LocalTable &) = delete;

    QString fileName() const { return m_fileName; }
    QString filePath() const;
    bool fileExists() const;
    bool isOpen() const { return m_db.isOpen(); }
    bool isReadOnly() const { return m_readOnly; }
    State state() const { return m_state; }
    QString errorString() const { return m_error; }

    // Field list used by create() and recreate(); open() takes the list stored in the file instead.
    void defineFields(QList<FieldDef> fields);
    const QList<FieldDef> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;

    // Gives the file the defined fields and no rows, and opens it. A missing file appears whole or
    // not at all; an existing one, whatever it held, is replaced inside the file itself, never by
    // another file, so that a connection holding it is not left writing into a file gone. In
    // OnClose mode that replacement is part of what close() commits.
    bool create();
    // ReadOnly never writes to the file, not even a journal setting: a file can be read while
    // another program writes it, and a damaged file stays exactly as it was. The exceptions are
    // SQLite's own: the journal of a writer killed mid-transaction is rolled back first, which
    // brings the file back to its last commit, and the last connection to close a write-ahead
    // file folds its log into it.
    bool open(Access access = Access::ReadWrite);
    // Writes what is pending and closes. A row still being inserted or edited is posted first; a
    // batch still open is undone, as dropping it would. False when something could not be written.
    bool close();
    // Deletes the file only while SQLite grants this table the file alone: false, with the file
    // untouched, while another connection reads or writes it.
    bool deleteFile();
    // SQLite's check of the open file's pages and b-trees. Reading every row does not find a
    // broken index or a damaged page that the rows never reach. The quick check does not compare
    // an index with its table either: a file whose rows are to be deleted needs the whole check,
    // or a row missing from an index can make the deletion damage the file.
    enum class Check
    {
        Quick,
        Whole
    };
    bool structureIsSound(Check check = Check::Quick);
    // Empties the table and gives it the defined fields, as deleting its file and creating it
    // again would, but as one transaction in the file already there: a working table emptied on
    // every ball costs no new file. A missing or unusable file is created anew.
    bool recreate();

    bool insert();
    bool edit();
    bool setField(const QString &name, const QVariant &value);
    bool post();
    void cancel();
    bool remove();
    // Deletes the rows that a Reader named by Reader::rowId(), wherever they stand: for removing
    // many rows without walking to each. Ids no longer in the table are passed over. Without a
    // batch around it, each row is its own change.
    bool removeRows(const std::vector<qint64> &rowIds);
    // insert, set every field in field order, post.
    bool appendRecord(const QVariantList &values);
    // Appends whole rows of a table whose fields hold numbers only: one value per field in field
    // order, row after row, nullopt for an empty value. Many rows go into one statement, for
    // writers of thousands of rows, whose cost would otherwise lie in the statements more than in
    // the rows. The current row does not move. Outside a batch the rows are stored all or none;
    // inside one, a failure may leave some of them, for the batch to be undone.
    bool appendRows(std::span<const std::optional<qint64>> values);

    QVariant field(const QString &name) const;
    QVariant field(int index) const;

    bool first();
    bool last();
    bool next();
    bool prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    // The current row's place among the visible rows (0-based), found if the program jumped to it;
    // -1 without a current row.
    int position() const;
    // The values of the visible row at that place, in field order, without moving the current
    // row: for views that paint rows the program is not on. Empty when there is no such row.
    QVariantList recordAt(int position) const;
    // Makes the row at that place current: a walk forward costs one step of the ordered pass.
    bool moveTo(int position);

    // Current row := the first visible match in the active ordering; false leaves it unmoved.
    bool locate(const QStringList &fieldNames, const QVariantList &values);
    // The same search by the ordering's own fields, which the ordering's index answers quickly.
    bool findKey(const QVariantList &values);

    bool setOrdering(const QStringList &fieldNames);
    QStringList ordering() const { return m_ordering; }
    bool addIndex(const QString &name, const QStringList &fieldNames, IndexOptions options);

    // "field=value"; an empty text removes the filter.
    bool setFilter(const QString &expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    void setAfterScroll(std::function<void()> handler) { m_afterScroll = std::move(handler); }

    // Groups many posts into one commit. Committing is explicit; a batch left without commit()
    // is rolled back, so a failure part-way leaves the file as it was before the batch. Batches
    // nest: an inner batch rolled back undoes its own posts only. A batch outlived by the table's
    // opening (the table was closed or opened again meanwhile) has nothing left to do.
    class Batch
    {
    public:
        explicit Batch(LocalTable &table);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        bool commit();

    private:
        bool finish(bool keep);

        LocalTable &m_table;
        QString m_savepoint;
        quint64 m_opening = 0;
        bool m_active = false;
    };

    // Appends rows from typed values without going through the current row: for writers of many
    // rows at once. The current row does not move. Fields not set are empty.
    class Appender
    {
    public:
        explicit Appender(LocalTable &table);
        void setInteger(int field, qint64 value);
        void setText(int field, QStringView text);
        void setNull(int field);
        // Stores the row set so far and starts an empty one; false (with the table's
        // errorString()) when the row cannot be stored.
        bool append();

    private:
        LocalTable &m_table;
        bool m_valid = true;
    };

    // Reads every visible row once, in the active ordering, straight from the file: for readers
    // of whole tables (the register at start-up, a bank of faces). A stored value that does not
    // fit its field's type ends the reading as damage.
    class Reader
    {
    public:
        // Checked ends the reading at a value of another type than its field's. AsStored hands
        // over whatever each row holds, for files that another program wrote: the caller reads
        // the values as texts and judges them itself.
        enum class Values
        {
            Checked,
            AsStored
        };

        explicit Reader(LocalTable &table, Values values = Values::Checked);
        // False at the end, and on a failure or damage, which errorString() then tells.
        bool next();
        QString errorString() const { return m_error; }

        bool isNull(int field) const;
        qint64 integer(int field) const; // 0 when empty
        std::string_view utf8(int field) const;
        QString text(int field) const;
        // Names the current row for removeRows(), as long as the table stays open.
        qint64 rowId() const;

    private:
        bool rowFitsTypes();

        LocalTable &m_table;
        SqliteStatement m_query;
        QString m_error;
        // Per field: the kind of value it must hold, and the kind the current row holds.
        std::vector<SqliteStatement::Stored> m_expected;
        std::vector<SqliteStatement::Stored> m_stored;
        bool m_checked = true;
    };

private:
    // Opening.
    bool connect(const QString &path, Access access, SqliteDatabase::Mode writing);
    bool readStoredTable(const QString &path);
    bool openUnchanging(const QString &path);
    bool chooseJournal();
    bool failOpening();
    void becomeOpen();
    QString cannotWrite() const;
    bool beginWork();
    bool commitWork();

    // The field list and the file's whole content.
    bool readFieldList();
    bool prepareStatements();
    bool writeFieldList(SqliteDatabase &db) const;
    bool dropEverything(bool *heldTables);
    bool placeNewTable(const QString &path, bool *taken);
    bool createInPlace(const QString &path);
    bool replaceContent(bool keepPending, bool *heldTables);

    bool requireWritable();
    void resetCursor();
    bool fail(const QString &message);
    bool failSql(const QString &context);
    QString columnList() const;
    QString orderClause() const;
    QString filterClause() const;
    QString selectSql(const QString &columns) const;
    void bindFilter(SqliteStatement &statement, int firstIndex) const;
    bool convert(int fieldIndex, const QVariant &value, QVariant *out);
    bool failInsert();
    int rowsPerInsert() const;
    QVariant fromColumn(const SqliteStatement &statement, int column, int fieldIndex) const;
    bool bufferMatchesFilter() const;
    bool keyOrFilterChanged() const;

    // The ordered pass and the positions.
    bool startScan();
    bool stepScan();
    void stopScan();
    void forgetPositions();
    bool ensureRows() const;
    bool ensurePosition() const;
    bool unreadableRows();
    bool fetchRow(qint64 rowid);
    bool goToPosition(int position);
    bool moveToRowid(qint64 rowid);
    void clearCurrent();
    void notifyScroll();
    void noteWrite();

    WorkingFolder m_folder;
    QString m_fileName;
    WriteMode m_mode;
    QList<FieldDef> m_fields;
    SqliteDatabase m_db;
    SqliteStatement m_insert, m_update, m_delete, m_fetch, m_scan;
    // The insert of many rows at once, prepared at its first use.
    SqliteStatement m_insertMany;
    bool m_readOnly = false;
    bool m_folderWritable = true;
    bool m_inTransaction = false;
    int m_batchDepth = 0;
    // Counts the openings, so that a batch knows whether the table it began on is still open.
    quint64 m_opening = 0;
    QString m_error;

    State m_state = State::Inactive;
    qint64 m_currentRowid = -1;
    QVariantList m_current;
    QVariantList m_buffer;
    bool m_eof = true;
    bool m_bof = true;

    QStringList m_ordering;
    QString m_filterText;
    int m_filterField = -1;
    QVariant m_filterValue;
    bool m_filtered = false;

    // The ordered pass under way: m_scanPosition is the position of the row it stands on.
    bool m_scanLive = false;
    int m_scanPosition = -1;
    // Where the current row stands among the visible rows; -1 when not known yet.
    mutable int m_position = -1;
    // The visible rows' ids in order, listed only when the program jumps.
    mutable RowIdList m_rows;
    mutable bool m_rowsValid = false;
    mutable std::optional<int> m_count;

    std::function<void()> m_afterScroll;
};
