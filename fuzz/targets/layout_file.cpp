// The layout files of the six designers (Variantes*.cds), read when a designer opens or a sheet
// prints: reading never changes the file and keeps every value within what a window can show; a
// layout read is saved and read back unchanged; saving over a damaged file keeps it aside whole.
#include "FuzzCheck.h"
#include "PrivateFolder.h"
#include "TableFileTarget.h"

#include "emission/designer/DesignerLayoutFile.h"

#include <QDir>

namespace {

// True only when every handle position is within ±32767 on both axes and the number font size is
// from 1 to 400; a handle at (40000, 0) or a font size of 0 fails.
bool withinWindowReach(const LoadedLayout &loaded)
{
    const DesignerLayout &layout = loaded.layout;
    // The handle count comes from the description, so every handle the designer describes is
    // checked, whatever the file held.
    for (int handle = 0; handle < layout.description().handles.size(); ++handle) {
        const QPoint at = layout.position(handle);
        if (std::abs(at.x()) > 32767 || std::abs(at.y()) > 32767)
            return false;
    }
    const int fontSize = layout.numberFont().size;
    return fontSize > 0 && fontSize <= 400;
}

// A file kept aside by a save over a damaged layout, with the bytes the damaged file had.
bool keptAside(const DesignerDescription &description, const QByteArray &bytes)
{
    const QStringList kept = QDir(PrivateFolder::folder().path())
                                 .entryList({description.layoutFile + QStringLiteral(".danificado*")});
    return std::any_of(kept.begin(), kept.end(),
                       [&bytes](const QString &name) { return PrivateFolder::readFile(name) == bytes; });
}

// Takes a snapshot of the file's bytes, loads the layout and checks what was read, then saves it.
// A failed save must leave the earlier state readable. A successful save must read back as Read
// and, when the first read was Read, as an equal layout.
void checkLayout(const DesignerDescription &description, const WorkingFolder &folder)
{
    // Read before loading, so the comparison just after the load catches any write the loader
    // makes.
    const QByteArray written = PrivateFolder::readFile(description.layoutFile);
    const LoadedLayout loaded = loadDesignerLayout(description, folder);
    fuzzCheck(PrivateFolder::readFile(description.layoutFile) == written, "ler o leiaute não muda o arquivo");
    fuzzCheck(loaded.read != LayoutRead::Missing, "um arquivo presente não é dado como ausente");
    // Exactly one of the two sides holds: Read with an empty problem gives false != true and
    // passes, while Damaged with an empty problem gives true != true and fails.
    fuzzCheck((loaded.read == LayoutRead::Damaged) != loaded.problem.isEmpty(),
              "um arquivo danificado, e só ele, tem um motivo");
    fuzzCheck(withinWindowReach(loaded), "as posições e a fonte lidas cabem numa janela");

    QString error;
    // On failure, only a damaged file must survive, either untouched or kept aside with the same
    // bytes; a file first read as Read must still load to the same layout.
    if (!saveDesignerLayout(loaded.layout, folder, &error)) {
        if (loaded.read == LayoutRead::Damaged)
            fuzzCheck(PrivateFolder::readFile(description.layoutFile) == written ||
                          keptAside(description, written),
                      "uma gravação que falha não perde o arquivo danificado");
        const LoadedLayout kept = loadDesignerLayout(description, folder);
        if (loaded.read == LayoutRead::Read)
            fuzzCheck(kept.read == LayoutRead::Read && kept.layout == loaded.layout,
                      "uma gravação que falha deixa o leiaute anterior");
        // Returns so that the checks for a successful save never run after a failed one.
        return;
    }
    if (loaded.read == LayoutRead::Damaged)
        fuzzCheck(keptAside(description, written),
                  "o arquivo danificado é guardado inteiro ao gravar por cima");
    const LoadedLayout reread = loadDesignerLayout(description, folder);
    fuzzCheck(reread.read == LayoutRead::Read, "o leiaute gravado é lido");
    // The layouts are compared only when the first read was Read; a Damaged first read is checked
    // only for being kept aside and for the new file reading back.
    if (loaded.read == LayoutRead::Read)
        fuzzCheck(reread.layout == loaded.layout, "o leiaute lido, gravado e lido de novo não muda");
}

} // namespace

// Builds one target per designer description, each carrying that designer's layout file name, its
// record's field definitions, a list of words the generated files can hold, and a check that runs
// checkLayout on the folder.
std::vector<TableFileTarget> tableFileTargets()
{
    std::vector<TableFileTarget> targets;
    for (const DesignerDescription &description : designerDescriptions()) {
        QList<FieldDef> fields;
        for (const RecordField &field : description.record)
            fields << field.def;
        targets.push_back(
            {description.layoutFile,
             fields,
             {QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("A4"), QStringLiteral("A5"),
              QStringLiteral("Sim"), QStringLiteral("Nao"), QStringLiteral("Arial"),
              QStringLiteral("16777215")},
             [&description](const WorkingFolder &folder) { checkLayout(description, folder); }});
    }
    return targets;
}
