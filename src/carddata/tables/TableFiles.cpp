/*
 * Gives the shape of each table file: file name, fields in stored order, and ordering fields.
 * Integer fields carry size 0 and text fields an explicit width; the two card tables share one
 * field list and the two register tables another. describe binds a LocalTable to a TableFile, and
 * resetTable does that before recreating, so the file is rebuilt with these fields.
 */
#include "carddata/tables/TableFiles.h"

namespace {

FieldDef integer(const char *name)
{
    return {QString::fromLatin1(name), FieldType::Integer, 0};
}

FieldDef text(const QString &name, int size)
{
    return {name, FieldType::String, size};
}

QList<FieldDef> cardFields()
{
    QList<FieldDef> fields = {integer("Numero"), text("Digito", 2)};
    // Twenty-five two-character fields N1 to N25 follow Numero and Digito, 27 fields in all.
    for (int p = 1; p <= 25; ++p)
        fields << text(QStringLiteral("N%1").arg(p), 2);
    return fields;
}

QList<FieldDef> registerFields()
{
    return {integer("Numero"), integer("Lote"), integer("Lan")};
}

} // namespace

namespace TableFiles {

TableFile cards()
{
    return {"Cartelas.cds", cardFields(), {"Numero"}};
}

TableFile cardListing()
{
    return {"CartelasLista.cds", cardFields(), {"Numero"}};
}

TableFile validations()
{
    return {"Validadas.cds", registerFields(), {"Numero"}};
}

TableFile csvValidations()
{
    return {"ValTxt.cds", registerFields(), {"Numero"}};
}

TableFile scoring()
{
    // Seven characters: card 1,000,000 written in six would read back as card 100,000.
    return {"sorteadas.cds", {text("cartela", 7), integer("pedras"), integer("decres")}, {"decres"}};
}

TableFile fewestPoints()
{
    return {"Menos.cds", {text("Ordem", 30), text("Numero", 8)}, {"Ordem", "Numero"}};
}

TableFile winners()
{
    // Rows are ordered by Pedras first, then Tipo, then Numero.
    return {"ganhadoras.cds",
            {integer("Numero"), text("Digito", 1), text("Tipo", 10), integer("Pedras"), integer("Pedra"),
             integer("PedraDec"), text("Lote", 4), text("Lan", 3)},
            {"Pedras", "Tipo", "Numero"}};
}

TableFile ballOrder()
{
    return {"ordem.cds", {text("Hora", 10), text("Dezena", 2)}, {"Hora"}};
}

// What brings a draw back after a crash: its type and mode, then every ball entered or taken
// back, one row each, in the order they happened.
TableFile drawInProgress()
{
    return {"SorteioEmAndamento.cds", {integer("Passo"), text("Evento", 10), integer("Valor")}, {"Passo"}};
}

TableFile appearance()
{
    QList<FieldDef> fields;
    // Twelve premioN fields of 30 characters each, the names the prize-text panel binds its boxes
    // to.
    for (int prize = 1; prize <= 12; ++prize)
        fields << text(QStringLiteral("premio%1").arg(prize), 30);
    for (const char *title : {"Lb", "Li", "Ln", "Lg", "Lo"})
        fields << text(QString::fromLatin1(title), 1);
    fields << integer("CorDezena") << integer("CorFundo") << text("CApresenta", 50) << text("CFundo", 50);
    // No ordering fields: the table holds a single row.
    return {"premios.cds", fields, {}};
}

TableFile luckySpin()
{
    QList<FieldDef> fields = {integer("PremioRod"), text("Numero", 8)};
    // S1 to S6, one character each, then SDig.
    for (int digit = 1; digit <= 6; ++digit)
        fields << text(QStringLiteral("S%1").arg(digit), 1);
    fields << text("SDig", 1) << text("Lote", 4) << text("Lan", 3);
    return {"RodaSorte.cds", fields, {"PremioRod"}};
}

TableFile faces(const QString &fileName)
{
    // The file name is given by the caller, so one shape serves every faces file; no ordering.
    return {fileName, {integer("Cartela"), text("Todas", 50)}, {}};
}

} // namespace TableFiles

void describe(LocalTable &table, const TableFile &file)
{
    table.defineFields(file.fields);
    table.setOrdering(file.ordering);
}

bool resetTable(LocalTable &table, const TableFile &file)
{
    // The fields must be bound before recreate, or the table would be rebuilt with whatever shape
    // it had before.
    describe(table, file);
    return table.recreate();
}
