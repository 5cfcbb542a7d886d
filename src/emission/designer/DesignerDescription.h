#pragma once

#include "platform/LocalTable.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// The six layout designers are one window and one set of rules driven by the tables below: what
// differs from one designer to the next (its handles and where they start, its options, the record
// of its layout file) is data. Positions are whole designer pixels from the top-left corner of the
// page picture; DesignerScale turns them into report pixels of the designer's sheet form.

// A block of the sheet that the operator drags on the page picture.
struct DesignerHandle
{
    QString name;
    QString caption;
    QPoint defaultAt;  // left, top
    QSize size;        // about the block's printed size, so the picture shows what prints where
    bool reset = true; // the reset button puts it back at defaultAt
};

// What a check box does to the layout beyond being stored.
enum class CheckEffect
{
    None,
    HandleVisibility, // `handle` shows exactly when the box is ticked (or, reversed, unticked)
    HalvesTheCard     // two cards per sheet: the card band and the page picture take half a page
};

struct DesignerCheck
{
    QString name;
    QString caption;
    bool tickedByDefault = false;
    CheckEffect effect = CheckEffect::None;
    QString handle;
    bool showsWhenTicked = true;
};

// A count box: of its handles the last n show, n from 0 to their number; any other count (and a
// text that is no whole number counts as 1) changes nothing. A stored count outside 0 .. storedLimit
// is read back as 1.
struct DesignerCount
{
    QString name;
    QString caption;
    QString defaultText;
    int storedLimit = 0;
    QStringList handles;
};

// The choice of paper of the A5 designer: two cards on A4 landscape, or one on A5 portrait.
struct DesignerPaper
{
    QString twoOnA4Name;
    QString twoOnA4Caption;
    QString oneOnA5Name;
    QString oneOnA5Caption;
};

// A fixed text of the window beside the options.
struct DesignerText
{
    QString name;
    QString text;
    bool bold = false;
};

// What a field of the layout record holds.
enum class RecordBinding
{
    HandleTop,
    HandleLeft,
    Check,      // a Boolean field, or a String field holding "True" or "False"
    Count,      // the count as a whole number; a text that is none is stored as 1
    Paper,      // "A4" for two cards on A4, "A5" otherwise
    FontColour, // the number font of the single-numbers designer, colours as decimal numbers
    FontName,
    FontSize,
    FontBold, // "Sim" or "Nao"
    CellBackground,
    NeverWritten // defined in the record for older readers, left empty
};

// How a file without the field is read.
enum class WhenMissing
{
    Foreign,        // the file is not a layout of this designer: the defaults are used
    KeepDefault,    // an older layout: the value keeps its default
    DefaultOptions, // every option keeps its default, the positions are read
    Obsolete        // a layout of an older program: the file is deleted and the defaults used
};

struct RecordField
{
    FieldDef def;
    RecordBinding binding = RecordBinding::NeverWritten;
    QString target; // the handle, check or count the field belongs to
    WhenMissing whenMissing = WhenMissing::Foreign;
};

struct DesignerDescription
{
    QString name;
    QString caption;
    int modelCode = 0;
    int scale = 2; // DesignerScale
    QSize panel;
    QString layoutFile;
    QString obsoleteFile;
    QList<DesignerHandle> handles;
    QString resetName;
    QString resetCaption;
    QList<DesignerCheck> checks;
    QList<DesignerCount> counts;
    std::optional<DesignerPaper> paper;
    bool numberFont = false;    // the font panel of the single-numbers designer
    bool framesFromRun = false; // the print run shows as many frame handles as frames asked for
    // The 2-or-3-cards sheets: the page picture is one card wide, as the print run asked.
    int panelWidthTwoCards = 0;
    int panelWidthThreeCards = 0;
    QList<DesignerText> texts;
    QList<RecordField> record;

    int handleIndex(const QString &handle) const;
    const DesignerCheck *check(const QString &name) const;
    const DesignerCount *count(const QString &name) const;
};

// The designers in the order of their model codes: FormVar4 (4), FormVar (9), FormVarG (16),
// FormVar23 (23), FormDVar (25), FormVarA5 (69).
const QList<DesignerDescription> &designerDescriptions();
// The designer of a model; null for a model that has none.
const DesignerDescription *designerForModel(int modelCode);
