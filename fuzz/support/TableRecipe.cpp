/*
 * Builds a SQLite table file from the input's choices, consumed in a fixed order: the fields
 * (sound, altered with invented ones, or invented only), whether the rows lack row ids, the rows'
 * values, then an extra index, trigger or view. FieldRecipe keeps a field's entry in the field
 * list apart from its column among the rows, so the two can disagree. TableWriter owns one
 * connection and ignores failed statements, so an impossible recipe still leaves a file. All the
 * writing happens in one transaction, committed at the end.
 */
#include "TableRecipe.h"

#include "PrivateFolder.h"
#include "platform/Sqlite.h"

#include <QFile>

#include <algorithm>

#include <sqlite3.h>

namespace {

// The two tables of every table file, as the program writes them and a station program copies
// them: the field list (position, name, type, size) and the rows.
const QByteArray kFieldList = "localtable_fields";
const QByteArray kRows = "data";

// typeNameOf indexes this list by int(FieldType), so its order must follow FieldType's values.
const QList<QByteArray> kTypeNames = {"Integer", "String", "Boolean"};
// The empty entry leaves a column with no declared type.
const QList<QByteArray> kColumnTypes = {"INTEGER", "TEXT", "REAL", "BLOB", ""};

struct FieldRecipe
{
    QByteArray name;
    QByteArray typeName;
    qint64 size = 0;
    QByteArray columnType; // the declared type of its column among the rows
    bool listed = true;    // named in the field list
    bool inRows = true;    // a column of the rows
};

QByteArray typeNameOf(FieldType type)
{
    return kTypeNames[int(type)];
}

QByteArray columnTypeOf(const QByteArray &typeName)
{
    // Any other name, including "Boolean" and invented text, gives an INTEGER column; REAL, BLOB
    // and no type come only from alter.
    return typeName == "String" ? "TEXT" : "INTEGER";
}

template <typename T> const T &pick(FuzzedDataProvider &input, const QList<T> &list)
{
    return list[input.ConsumeIntegralInRange<qsizetype>(0, list.size() - 1)];
}

QByteArray anyText(FuzzedDataProvider &input, size_t longest)
{
    const std::string text = input.ConsumeRandomLengthString(longest);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// A text with a meaning in the file, as another program may write it: with blanks, in other case.
QByteArray meaningfulText(FuzzedDataProvider &input, const QStringList &words)
{
    // With no words the word is empty, so the result is two blanks or nothing.
    const QByteArray word = words.isEmpty() ? QByteArray() : pick(input, words).toUtf8();
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return " " + word + " ";
    case 1:
        return word.toUpper();
    case 2:
        return word.toLower();
    default:
        return word;
    }
}

// A number as a text: of a card, a ball, a step; with blanks or leading zeros now and then.
QByteArray numberText(FuzzedDataProvider &input)
{
    // Example: -5 with case 1 gives "00-5", a number text no reader should accept as written.
    const QByteArray digits = QByteArray::number(input.ConsumeIntegralInRange<qint64>(-5, 2'000'000));
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return " " + digits;
    case 1:
        return "00" + digits;
    default:
        return digits;
    }
}

QList<FieldRecipe> soundFields(const TableFileTarget &target)
{
    QList<FieldRecipe> fields;
    for (const FieldDef &def : target.fields) {
        const QByteArray type = typeNameOf(def.type);
        // listed and inRows keep their default of true, so a sound field is both in the list and
        // in the rows.
        fields.append({def.name.toUtf8(), type, def.size, columnTypeOf(type)});
    }
    return fields;
}

void alter(FuzzedDataProvider &input, QList<FieldRecipe> &fields)
{
    // Case 7 may swap with any index, earlier or later, so a field already altered can move
    // forward and be altered again.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        FieldRecipe &field = fields[i];
        // Nine choices, eight of them a change, so about one field in nine stays as it was.
        switch (input.ConsumeIntegralInRange(0, 8)) {
        case 0:
            field.typeName = pick(input, kTypeNames);
            break;
        case 1:
            field.name = input.ConsumeBool() ? field.name.toUpper() : field.name.toLower();
            break;
        case 2:
            field.listed = false;
            break;
        case 3:
            field.inRows = false;
            break;
        case 4:
            field.typeName = anyText(input, 10);
            break;
        case 5:
            field.columnType = pick(input, kColumnTypes);
            break;
        case 6:
            // Any 64-bit size, negative ones included.
            field.size = input.ConsumeIntegral<qint64>();
            break;
        case 7:
            fields.swapItemsAt(i, input.ConsumeIntegralInRange<qsizetype>(0, fields.size() - 1));
            break;
        default:
            break;
        }
    }
}

QList<FieldRecipe> inventedFields(FuzzedDataProvider &input, const TableFileTarget &target)
{
    // Invented names are drawn from the target's words and its real field names, so they often
    // collide with real or with each other's names.
    QStringList names = target.words;
    for (const FieldDef &def : target.fields)
        names << def.name;
    QList<FieldRecipe> fields;
    // Zero to six fields; zero with case 3 of chooseFields gives a recipe with no fields at all.
    for (int count = input.ConsumeIntegralInRange(0, 6); count > 0; --count) {
        FieldRecipe field;
        field.name = input.ConsumeBool() ? pick(input, names).toUtf8() : anyText(input, 12);
        // Three chances in four of a known type name.
        field.typeName =
            input.ConsumeIntegralInRange(0, 3) > 0 ? pick(input, kTypeNames) : anyText(input, 10);
        field.size = input.ConsumeIntegralInRange<qint64>(-1, 300);
        field.columnType = columnTypeOf(field.typeName);
        fields.append(field);
    }
    return fields;
}

QList<FieldRecipe> chooseFields(FuzzedDataProvider &input, const TableFileTarget &target)
{
    QList<FieldRecipe> fields = soundFields(target);
    // Cases 0 and 1 keep the sound fields, so about half the inputs vary only the rows and the
    // extras.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 2:
        alter(input, fields);
        if (input.ConsumeBool())
            fields += inventedFields(input, target);
        return fields;
    case 3:
        return inventedFields(input, target);
    default:
        return fields; // a sound file: only its rows vary
    }
}

class TableWriter
{
public:
    explicit TableWriter(const QString &path)
    {
        // SQLite can hand back a handle even when opening fails; it is closed and cleared so that
        // isOpen reports the failure.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // sqlite3_close on a null handle does nothing, so a writer that failed to open is also fine to
    // destroy.
    ~TableWriter() { sqlite3_close(m_db); }
    TableWriter(const TableWriter &) = delete;
    TableWriter &operator=(const TableWriter &) = delete;

    bool isOpen() const { return m_db; }
    // A statement the recipe made impossible (a unique index over equal values, say) is one more
    // variation of the file, not a failure of the fuzzing.
    void exec(const QByteArray &sql) { sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr); }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

QByteArray quoted(const QByteArray &name)
{
    return sqlIdentifier(QString::fromUtf8(name)).toUtf8();
}

void writeFieldList(TableWriter &file, const QList<FieldRecipe> &fields)
{
    file.exec("CREATE TABLE " + kFieldList + "(position INTEGER, name TEXT, type TEXT, size INTEGER)");
    const QByteArray sql = "INSERT INTO " + kFieldList + " VALUES(?,?,?,?)";
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(file.handle(), sql.constData(), -1, &insert, nullptr);
    // The position is the field's index in the recipe, so unlisted fields leave gaps: with fields
    // 0, 1 and 2 and field 1 unlisted, the positions are 0 and 2.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!fields[i].listed)
            continue;
        sqlite3_bind_int64(insert, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the array
        // staying alive.
        sqlite3_bind_text(insert, 2, fields[i].name.constData(), int(fields[i].name.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, fields[i].typeName.constData(), int(fields[i].typeName.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, fields[i].size);
        sqlite3_step(insert);
        // Bindings survive the reset, but each listed field binds all four again.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// The column names of the rows, each with its declared type; a table needs one column at least.
QList<QByteArray> rowColumns(const QList<FieldRecipe> &fields)
{
    QList<QByteArray> columns;
    for (const FieldRecipe &field : fields) {
        if (field.inRows)
            columns << quoted(field.name) + ' ' + field.columnType;
    }
    if (columns.isEmpty())
        columns << "x";
    return columns;
}

void bindText(sqlite3_stmt *insert, int column, const QByteArray &text)
{
    sqlite3_bind_text(insert, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// A value of any storage class, most often of the kind the field's type holds.
void bindValue(FuzzedDataProvider &input, sqlite3_stmt *insert, int column, const QByteArray &typeName,
               const QStringList &words)
{
    // Cases 0 to 2, three in ten, give the kind the field's type holds; the others any storage
    // class whatever the type.
    switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
    case 2:
        // Only "String" fields get text here; any other type name, "Boolean" and invented ones
        // included, gets a small integer.
        if (typeName == "String")
            bindText(insert, column, input.ConsumeBool() ? meaningfulText(input, words) : numberText(input));
        else
            sqlite3_bind_int64(insert, column, input.ConsumeIntegralInRange<qint64>(-2, 100));
        break;
    case 3:
        sqlite3_bind_int64(insert, column, input.ConsumeIntegral<qint64>());
        break;
    case 4:
        sqlite3_bind_int64(insert, column, input.ConsumeIntegralInRange<qint64>(-1, 1'000'002));
        break;
    case 5:
        bindText(insert, column, meaningfulText(input, words));
        break;
    case 6:
        bindText(insert, column, numberText(input));
        break;
    case 7:
        sqlite3_bind_null(insert, column);
        break;
    case 8:
        sqlite3_bind_double(insert, column, input.ConsumeFloatingPoint<double>());
        break;
    default: {
        const QByteArray bytes = anyText(input, 24); // any bytes, not always UTF-8
        if (input.ConsumeBool())
            bindText(insert, column, bytes);
        else
            sqlite3_bind_blob(insert, column, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void writeRows(FuzzedDataProvider &input, TableWriter &file, const QList<FieldRecipe> &fields,
               const QStringList &words)
{
    // One type per column of the rows, in rowColumns' order; "Integer" stands for the fallback
    // column "x", so the marks always match the table's columns.
    QList<QByteArray> types;
    for (const FieldRecipe &field : fields) {
        if (field.inRows)
            types << field.typeName;
    }
    if (types.isEmpty())
        types << "Integer";
    // Example: three types give "?,?,?," chopped to "?,?,?".
    const QByteArray marks = QByteArray("?,").repeated(types.size()).chopped(1);
    const QByteArray sql = "INSERT INTO " + kRows + " VALUES(" + marks + ")";
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(file.handle(), sql.constData(), -1, &insert, nullptr);
    // Zero to 24 rows, each binding every column again.
    for (int row = input.ConsumeIntegralInRange(0, 24); row > 0; --row) {
        for (int column = 0; column < types.size(); ++column)
            bindValue(input, insert, column + 1, types[column], words);
        // A row the table refuses (a duplicate key without row ids, say) is simply left out.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// What another program may have added to its file; added after the rows, so that it judges only
// what the reader does.
void addExtras(FuzzedDataProvider &input, TableWriter &file, const QList<FieldRecipe> &fields)
{
    const QByteArray firstColumn =
        fields.isEmpty() || !fields.first().inRows ? "rowid" : quoted(fields.first().name);
    // Seven choices in sixteen add something; the rest leave the file as written.
    switch (input.ConsumeIntegralInRange(0, 15)) {
    case 0:
        // Over duplicate values the unique index fails and the file stays without it.
        file.exec("CREATE UNIQUE INDEX extra ON " + kRows + "(" + firstColumn + ")");
        break;
    case 1:
        file.exec("CREATE INDEX extra ON " + kRows + "(" + firstColumn + " DESC)");
        break;
    case 2:
    case 3:
    case 4: {
        const QList<QByteArray> changes = {"DELETE", "INSERT", "UPDATE"};
        // A reader that changes the rows in the chosen way meets an abort.
        file.exec("CREATE TRIGGER refuses BEFORE " + changes[input.ConsumeIntegralInRange(0, 2)] + " ON " +
                  kRows + " BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        break;
    }
    case 5:
        // Deleting a row also deletes the row with the next row id.
        file.exec("CREATE TRIGGER spreads AFTER DELETE ON " + kRows + " BEGIN DELETE FROM " + kRows +
                  " WHERE rowid = old.rowid + 1; END");
        break;
    case 6:
        file.exec("CREATE VIEW extra AS SELECT * FROM " + kRows);
        break;
    default:
        break;
    }
}

} // namespace

void writeTableFromRecipe(FuzzedDataProvider &input, const TableFileTarget &target, const QString &path)
{
    const QList<FieldRecipe> fields = chooseFields(input, target);
    // One file in sixteen has rows without row ids.
    const bool withoutRowid = input.ConsumeIntegralInRange(0, 15) == 0;
    TableWriter file(path);
    // Nothing is written, so the target then finds no file: the folder was emptied before.
    if (!file.isOpen())
        return;
    // Small pages keep a rendered file small, as a seed of the raw form.
    file.exec("PRAGMA page_size=512; BEGIN");
    // When no field is listed, the file has no field list table at all, not an empty one.
    if (!fields.isEmpty() &&
        std::any_of(fields.begin(), fields.end(), [](const FieldRecipe &f) { return f.listed; }))
        writeFieldList(file, fields);
    QList<QByteArray> columns = rowColumns(fields);
    // A table without row ids needs a primary key; the first column takes it, "x" included, so
    // rows repeating its value are refused.
    if (withoutRowid)
        columns.first() += " PRIMARY KEY";
    file.exec("CREATE TABLE " + kRows + "(" + columns.join(',') + ")" +
              (withoutRowid ? " WITHOUT ROWID" : ""));
    writeRows(input, file, fields, target.words);
    addExtras(input, file, fields);
    file.exec("COMMIT");
}

const TableFileTarget &placeTableFromRecipe(FuzzedDataProvider &input,
                                            const std::vector<TableFileTarget> &targets)
{
    const TableFileTarget &target = targets[input.ConsumeIntegralInRange<size_t>(0, targets.size() - 1)];
    // Emptied first, so no file of an earlier input, under this name or another, remains beside
    // the new one.
    PrivateFolder::empty();
    writeTableFromRecipe(input, target, PrivateFolder::folder().resolve(target.fileName));
    return target;
}
