#pragma once

#include "platform/LocalTable.h"

// The table files of the working folder: name, fields in stored order and ordering. The code that
// fills a table says what its rows mean; this is only their shape, kept in one place so that a
// writer and a reader of the same file can never disagree about it.
struct TableFile
{
    QString fileName;
    QList<FieldDef> fields;
    QStringList ordering;
};

namespace TableFiles {

TableFile cards();                        // Cartelas.cds: the cards of the current print run
TableFile cardListing();                  // CartelasLista.cds: the cards of the card listing
TableFile validations();                  // Validadas.cds: the register of sold cards
TableFile csvValidations();               // ValTxt.cds: validations read from a CSV file
TableFile scoring();                      // sorteadas.cds: scoring of the draw
TableFile fewestPoints();                 // Menos.cds: the fewest-points list and result sheet data
TableFile winners();                      // ganhadoras.cds: winners of the current draw
TableFile ballOrder();                    // ordem.cds: balls of a manual draw in order of entry
TableFile drawInProgress();               // SorteioEmAndamento.cds: the running draw, step by step
TableFile appearance();                   // premios.cds: the card appearance settings, one row
TableFile luckySpin();                    // RodaSorte.cds: results of the lucky spin
TableFile faces(const QString &fileName); // compl111mix.cds, Banco1mi.cds: card number and face

} // namespace TableFiles

// Binds the table to the file's fields and ordering.
void describe(LocalTable &table, const TableFile &file);

// A working table is reset to empty with the file's fields, open, as if its file had been deleted
// and created again; the file already there is reused, in one transaction.
bool resetTable(LocalTable &table, const TableFile &file);
