#include "emission/designer/DesignerLayoutFile.h"

#include "platform/FileReplacement.h"
#include "platform/LocalTable.h"
#include "platform/NumberInput.h"
#include "platform/StoredColour.h"
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace {

// No window places a widget further out than this; a damaged file must not push a handle beyond.
constexpr int kFarthestPosition = 32767;
constexpr int kLargestFontSize = 400;

bool textAsBoolean(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) || parseWholeNumber(t).value_or(0) != 0;
}

std::optional<QColor> storedColour(const QString &text)
{
    const std::optional<qint64> stored = parseWholeNumber(text);
    if (!stored || *stored < 0 || *stored > 0xFFFFFF)
        return std::nullopt;
    return colourFromStored(int(*stored));
}

// A count as the file gives it back: outside 0 .. limit it reads as 1.
QString storedCount(const QVariant &value, int limit)
{
    const int count = value.toInt();
    return QString::number(count < 0 || count > limit ? 1 : count);
}

// The file's value into the layout. Options and positions go to their own layouts, so that a file
// whose options cannot be read still gives its positions.
void readValue(const RecordField &field, const QVariant &value, DesignerLayout &positions,
               DesignerLayout &options)
{
    const DesignerDescription &description = positions.description();
    switch (field.binding) {
    case RecordBinding::HandleTop:
    case RecordBinding::HandleLeft: {
        QPoint at = positions.position(field.target);
        const int stored = std::clamp(value.toInt(), -kFarthestPosition, kFarthestPosition);
        (field.binding == RecordBinding::HandleTop ? at.ry() : at.rx()) = stored;
        positions.setPosition(field.target, at);
        break;
    }
    case RecordBinding::Check:
        options.setTicked(field.target, field.def.type == FieldType::Boolean
                                            ? value.toBool()
                                            : textAsBoolean(value.toString()));
        break;
    case RecordBinding::Count:
        if (const DesignerCount *count = description.count(field.target))
            options.setCountText(count->name, storedCount(value, count->storedLimit));
        break;
    case RecordBinding::Paper:
        options.setTwoOnA4(value.toString().trimmed() == QLatin1String("A4"));
        break;
    case RecordBinding::FontColour:
    case RecordBinding::CellBackground:
        if (const std::optional<QColor> colour = storedColour(value.toString())) {
            if (field.binding == RecordBinding::CellBackground) {
                options.setCellBackground(*colour);
            } else {
                NumberFont font = options.numberFont();
                font.colour = *colour;
                options.setNumberFont(font);
            }
        }
        break;
    case RecordBinding::FontName:
    case RecordBinding::FontSize:
    case RecordBinding::FontBold: {
        NumberFont font = options.numberFont();
        if (field.binding == RecordBinding::FontName && !value.toString().trimmed().isEmpty())
            font.family = value.toString().trimmed();
        else if (field.binding == RecordBinding::FontSize && value.toInt() > 0)
            font.size = std::min(value.toInt(), kLargestFontSize);
        else if (field.binding == RecordBinding::FontBold)
            font.bold = value.toString() == QLatin1String("Sim");
        options.setNumberFont(font);
        break;
    }
    case RecordBinding::NeverWritten:
        break;
    }
}

// The options of one layout with the positions and visibility of another.
DesignerLayout withPositionsOf(DesignerLayout options, const DesignerLayout &positions)
{
    for (int i = 0; i < positions.description().handles.size(); ++i)
        options.setPosition(i, positions.position(i));
    return options;
}

// Counts and check boxes as the window's creation applies them to the handles.
void applyOptions(DesignerLayout &layout, bool storedCounts)
{
    for (const DesignerCount &count : layout.description().counts)
        layout.applyCount(count.name,
                          storedCounts ? DesignerLayout::countOf(layout.countText(count.name)) : 1);
    layout.applyReadChecks();
}

QVariant valueToStore(const RecordField &field, const DesignerLayout &layout)
{
    const NumberFont font = layout.numberFont();
    switch (field.binding) {
    case RecordBinding::HandleTop:
        return layout.position(field.target).y();
    case RecordBinding::HandleLeft:
        return layout.position(field.target).x();
    case RecordBinding::Check:
        if (field.def.type == FieldType::Boolean)
            return layout.isTicked(field.target);
        return layout.isTicked(field.target) ? QStringLiteral("True") : QStringLiteral("False");
    case RecordBinding::Count:
        return int(
            std::clamp<qint64>(DesignerLayout::countOf(layout.countText(field.target)), INT_MIN, INT_MAX));
    case RecordBinding::Paper:
        return layout.twoOnA4() ? QStringLiteral("A4") : QStringLiteral("A5");
    case RecordBinding::FontColour:
        return QString::number(storedFromColour(font.colour));
    case RecordBinding::CellBackground:
        return QString::number(storedFromColour(layout.cellBackground()));
    case RecordBinding::FontName:
        return font.family;
    case RecordBinding::FontSize:
        return font.size;
    case RecordBinding::FontBold:
        return font.bold ? QStringLiteral("Sim") : QStringLiteral("Nao");
    case RecordBinding::NeverWritten:
        break;
    }
    return {};
}

// Where a damaged layout file is kept when a new layout takes its place: the first free name.
QString keptAsName(const DesignerDescription &description, const WorkingFolder &folder)
{
    const QString base = description.layoutFile + QStringLiteral(".danificado");
    QString name = base;
    for (int n = 2; QFileInfo::exists(folder.resolve(name)) && n < 1000; ++n)
        name = base + QString::number(n);
    return name;
}

// The values of a file of this designer's fields, each of its field's type; no row is damage too,
// since every close writes one.
QString unreadableRows(LocalTable &table)
{
    LocalTable::Reader rows(table);
    if (rows.next())
        return {};
    return rows.errorString().isEmpty() ? QStringLiteral("o arquivo não guarda nenhum leiaute.")
                                        : rows.errorString();
}

LoadedLayout damaged(LoadedLayout loaded, const QString &why, const WorkingFolder &folder)
{
    const DesignerDescription &description = loaded.layout.description();
    loaded.read = LayoutRead::Damaged;
    loaded.problem =
        QStringLiteral("O leiaute gravado em %1 não pôde ser lido: %2 O arquivo fica como está; quando um "
                       "leiaute novo for gravado, ele será guardado como %3.")
            .arg(description.layoutFile, why, keptAsName(description, folder));
    return loaded;
}

// The table holds exactly the fields a close writes, so its row can be replaced in place.
bool holdsItsRecord(const LocalTable &table, const DesignerDescription &description)
{
    const QList<FieldDef> &fields = table.fields();
    if (fields.size() != description.record.size())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef &wanted = description.record[i].def;
        if (fields[i].name != wanted.name || fields[i].type != wanted.type || fields[i].size != wanted.size)
            return false;
    }
    return true;
}

bool setLayoutRow(LocalTable &table, const DesignerLayout &layout)
{
    if (!table.insert())
        return false;
    for (const RecordField &field : layout.description().record) {
        if (field.binding != RecordBinding::NeverWritten &&
            !table.setField(field.def.name, valueToStore(field, layout)))
            return false;
    }
    return table.post();
}

// The damaged file goes aside with whatever journal SQLite left beside it, so that nothing of it
// is lost and no journal of it is ever taken for one of the new file.
bool keepAside(const QString &target, const QString &aside, QString *error)
{
    for (const QString &suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(target + suffix) && !QDir().rename(target + suffix, aside + suffix)) {
            if (error)
                *error =
                    QStringLiteral("Não foi possível guardar o arquivo danificado %1 como %2.")
                        .arg(QFileInfo(target + suffix).fileName(), QFileInfo(aside + suffix).fileName());
            return false;
        }
    }
    return true;
}

void (*g_beforeLayoutCommit)() = nullptr;

// The file's one row replaced by the layout's, committed with the rows taken out: a kill before
// the commit leaves the file as it was.
bool replaceRow(LocalTable &table, const DesignerLayout &layout, QString *error)
{
    bool written = true;
    {
        LocalTable::Batch batch(table);
        while (written && table.first())
            written = table.remove();
        written = written && setLayoutRow(table, layout) && batch.commit();
    }
    if (written && g_beforeLayoutCommit)
        g_beforeLayoutCommit();
    // Closing undoes a batch left uncommitted, so a failure above writes nothing.
    QString failure = written ? QString() : table.errorString();
    if (!table.close() && written) {
        written = false;
        failure = table.errorString();
    }
    if (!written && error)
        *error = failure;
    return written;
}

// A file that is not this designer's record, or none: the new layout is built complete beside it
// and takes its place in one step. A damaged file is kept aside first, untouched.
bool replaceFile(const DesignerLayout &layout, const WorkingFolder &folder, bool keepDamaged, QString *error)
{
    const DesignerDescription &description = layout.description();
    LocalTable building(folder, description.layoutFile + QStringLiteral(".novo"));
    QList<FieldDef> fields;
    for (const RecordField &field : description.record)
        fields << field.def;
    building.defineFields(fields);
    if (!building.create() || !setLayoutRow(building, layout) || !building.close()) {
        if (error)
            *error = building.errorString();
        building.deleteFile();
        return false;
    }
    const QString target = folder.resolve(description.layoutFile);
    if (keepDamaged && !keepAside(target, folder.resolve(keptAsName(description, folder)), error))
        return false;
    if (g_beforeLayoutCommit)
        g_beforeLayoutCommit();
    QString why;
    if (!replaceFileAtomically(building.filePath(), target, &why)) {
        if (error)
            *error =
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(description.layoutFile, why);
        return false;
    }
    return true;
}

} // namespace

LoadedLayout loadDesignerLayout(const DesignerDescription &description, const WorkingFolder &folder)
{
    DesignerLayout defaults(description);
    const auto fromDefaults = [&defaults](LayoutRead read) {
        DesignerLayout layout = defaults;
        if (read != LayoutRead::Obsolete)
            applyOptions(layout, false);
        return LoadedLayout{layout, read, {}};
    };

    LocalTable table(folder, description.layoutFile);
    if (!table.fileExists())
        return fromDefaults(LayoutRead::Missing);
    if (!table.open(LocalTable::Access::ReadOnly))
        return damaged(fromDefaults(LayoutRead::Missing), table.errorString(), folder);
    if (!table.structureIsSound())
        return damaged(fromDefaults(LayoutRead::Missing), QStringLiteral("o arquivo está danificado."),
                       folder);

    const auto readable = [&table](const RecordField &field) {
        const int index = table.fieldIndex(field.def.name);
        return index >= 0 && table.fields()[index].type == field.def.type;
    };
    // Whatever else an older program's layout holds or lacks, it is not read.
    for (const RecordField &field : description.record) {
        if (field.whenMissing == WhenMissing::Obsolete && !readable(field))
            return fromDefaults(LayoutRead::Obsolete);
    }
    const QString notThisDesigners = QStringLiteral("o arquivo não é um leiaute deste editor.");
    if (const QString why = unreadableRows(table); !why.isEmpty())
        return damaged(fromDefaults(LayoutRead::Missing), why, folder);
    table.first();

    DesignerLayout positions = defaults, options = defaults;
    bool optionsReadable = true;
    for (const RecordField &field : description.record) {
        if (field.binding == RecordBinding::NeverWritten)
            continue;
        if (!readable(field)) {
            switch (field.whenMissing) {
            case WhenMissing::Foreign:
            case WhenMissing::Obsolete:
                return damaged(fromDefaults(LayoutRead::Missing), notThisDesigners, folder);
            case WhenMissing::DefaultOptions:
                optionsReadable = false;
                continue;
            case WhenMissing::KeepDefault:
                continue;
            }
        }
        // A field never written reads as empty: 0, false, no text.
        readValue(field, table.field(field.def.name), positions, options);
    }
    DesignerLayout layout = withPositionsOf(optionsReadable ? options : defaults, positions);
    applyOptions(layout, true);
    return {layout, LayoutRead::Read, {}};
}

bool saveDesignerLayout(const DesignerLayout &layout, const WorkingFolder &folder, QString *error)
{
    const DesignerDescription &description = layout.description();
    QFile::remove(folder.resolve(description.obsoleteFile));

    // Judged by reading alone: a damaged file is never opened for writing.
    const LayoutRead current = loadDesignerLayout(description, folder).read;
    if (current == LayoutRead::Read) {
        LocalTable table(folder, description.layoutFile);
        if (!table.open()) {
            if (error)
                *error = table.errorString();
            return false;
        }
        if (holdsItsRecord(table, description))
            return replaceRow(table, layout, error);
    }
    return replaceFile(layout, folder, current == LayoutRead::Damaged, error);
}

void runBeforeLayoutCommitForTests(void (*hook)())
{
    g_beforeLayoutCommit = hook;
}
