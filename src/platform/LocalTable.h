#pragma once

#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

enum class FieldType { Integer, String, Boolean };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0;  // maximum characters of a String field
};

// A table of the working folder: named, typed fields, one active ordering, optional indexes and
// a field=value filter, with a current row that the program moves through. Each table is one
// SQLite database file; the rows live in the file and only the ordered list of row ids of the
// visible rows is kept in memory while the program navigates.
//
// Nothing is ever half-written: in EachPost mode every post is committed (and synced) before
// post() returns; in OnClose mode the rows since create/open form one transaction committed by
// close(), so a killed process leaves the table as it was last closed.
class LocalTable
{
public:
    enum class WriteMode { OnClose, EachPost };
    // Inside each file: the rows, and the field list with types and sizes.
    static constexpr const char *kRowsTable = "data";
    static constexpr const char *kFieldListTable = "localtable_fields";
    enum class State { Inactive, Browse, Insert, Edit };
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
    State state() const { return m_state; }
    QString errorString() const { return m_error; }

    // Field list used by create(); open() takes the list stored in the file instead.
    void defineFields(QList<FieldDef> fields);
    const QList<FieldDef> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;

    bool create();
    bool open();
    bool close();
    bool deleteFile();

    bool insert();
    bool edit();
    bool setField(const QString &name, const QVariant &value);
    bool post();
    void cancel();
    bool remove();
    // insert, set every field in field order, post.
    bool appendRecord(const QVariantList &values);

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

    // Moves to the first visible row, in the active ordering, whose fields equal the values.
    bool locate(const QStringList &fieldNames, const QVariantList &values);
    // Moves to the row whose active-ordering key equals the values.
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
    // nest: an inner batch rolled back undoes its own posts only.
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
        bool m_active = false;
    };

private:
    bool openFile(const QString &path);
    bool readFieldList();
    bool prepareStatements();
    bool beginWork();
    bool commitWork();
    void resetCursor();
    bool fail(const QString &message);
    bool failSql(const QString &context);
    QString columnList() const;
    QString orderClause() const;
    QString filterClause() const;
    void bindFilter(SqliteStatement &statement, int firstIndex) const;
    bool convert(int fieldIndex, const QVariant &value, QVariant *out);
    QVariant fromColumn(const SqliteStatement &statement, int column, int fieldIndex) const;
    bool loadRow(qint64 rowid);
    bool ensureRows() const;
    bool ensurePosition() const;
    void invalidateRows() const;
    bool moveTo(qsizetype position);
    bool moveToRowid(qint64 rowid);
    void notifyScroll();

    WorkingFolder m_folder;
    QString m_fileName;
    WriteMode m_mode;
    QList<FieldDef> m_fields;
    SqliteDatabase m_db;
    SqliteStatement m_insert, m_update, m_delete, m_fetch;
    bool m_inTransaction = false;
    int m_batchDepth = 0;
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

    mutable std::vector<qint64> m_rows;
    mutable bool m_rowsValid = false;
    mutable qsizetype m_position = -1;

    std::function<void()> m_afterScroll;
};
