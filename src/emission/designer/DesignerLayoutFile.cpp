#include "emission/designer/DesignerLayoutFile.h"

#include "platform/LocalTable.h"
#include "platform/NumberInput.h"
#include "platform/StoredColour.h"
#include "platform/WorkingFolder.h"

#include <QFile>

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

} // namespace

LoadedLayout loadDesignerLayout(const DesignerDescription &description, const WorkingFolder &folder)
{
    DesignerLayout defaults(description);
    const auto fromDefaults = [&defaults](LayoutRead read) {
        DesignerLayout layout = defaults;
        if (read != LayoutRead::Obsolete)
            applyOptions(layout, false);
        return LoadedLayout{layout, read};
    };

    LocalTable table(folder, description.layoutFile);
    if (!table.fileExists())
        return fromDefaults(LayoutRead::Missing);
    if (!table.open(LocalTable::Access::ReadOnly) || !table.first())
        return fromDefaults(LayoutRead::Foreign);

    const auto readable = [&table](const RecordField &field) {
        const int index = table.fieldIndex(field.def.name);
        return index >= 0 && table.fields()[index].type == field.def.type;
    };
    // Whatever else an older program's layout holds or lacks, it is not read.
    for (const RecordField &field : description.record) {
        if (field.whenMissing == WhenMissing::Obsolete && !readable(field))
            return fromDefaults(LayoutRead::Obsolete);
    }

    DesignerLayout positions = defaults, options = defaults;
    bool optionsReadable = true;
    for (const RecordField &field : description.record) {
        if (field.binding == RecordBinding::NeverWritten)
            continue;
        if (!readable(field)) {
            switch (field.whenMissing) {
            case WhenMissing::Foreign:
            case WhenMissing::Obsolete:
                return fromDefaults(LayoutRead::Foreign);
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
    return {layout, LayoutRead::Read};
}

bool saveDesignerLayout(const DesignerLayout &layout, const WorkingFolder &folder, QString *error)
{
    const DesignerDescription &description = layout.description();
    QFile::remove(folder.resolve(description.obsoleteFile));

    LocalTable table(folder, description.layoutFile);
    QList<FieldDef> fields;
    for (const RecordField &field : description.record)
        fields << field.def;
    table.defineFields(fields);
    bool written = table.create() && table.open() && table.insert();
    for (const RecordField &field : description.record) {
        if (written && field.binding != RecordBinding::NeverWritten)
            written = table.setField(field.def.name, valueToStore(field, layout));
    }
    written = written && table.post() && table.close();
    if (!written && error)
        *error = table.errorString();
    return written;
}
