#pragma once

#include "emission/forms/SheetForms.h"
#include "platform/report/ReportDataSource.h"

#include <QStringList>

// Card rows as the print run's card table holds them: card c has the number c, the check digit
// "-<c mod 10>" and the numbers 01 .. 25 moved on by 25 for each further card, so that card 1 shows
// 01 .. 25 in N1 .. N25 and card 2 shows 26 .. 50.
inline MemoryRows cardRows(int count)
{
    QStringList fields{QStringLiteral("Numero"), QStringLiteral("Digito")};
    for (int place = 1; place <= 25; ++place)
        fields << QStringLiteral("N%1").arg(place);
    QList<QVariantList> rows;
    for (int card = 1; card <= count; ++card) {
        QVariantList row{card, QStringLiteral("-%1").arg(card % 10)};
        for (int place = 1; place <= 25; ++place)
            row << QString::asprintf("%02d", (place + 25 * (card - 1)) % 100);
        rows << row;
    }
    return MemoryRows(fields, rows);
}

// The form of the model with what the print run and the card-face filling would write into it.
inline ReportForm sampleSheetForm(int model)
{
    ReportForm form = makeReportForm(*fixedSheetForm(model));
    const auto setCaption = [&form](const QString &element, const QString &caption) {
        if (ReportElement *e = form.element(element))
            e->text = caption;
    };
    setCaption(QStringLiteral("LabelSenha"), QStringLiteral("Autenticação:1234567"));
    for (int k = 1; k <= 12; ++k)
        setCaption(QStringLiteral("LabelP%1").arg(k), QStringLiteral("Bicicleta"));
    QStringList strip;
    for (int place = 1; place <= 25; ++place)
        strip << QString::asprintf("%02d", place);
    for (int k = 1; k <= 6; ++k)
        setCaption(QStringLiteral("Linha%1").arg(k), strip.join(QStringLiteral("  ")));
    setCaption(QStringLiteral("LabelPremio"), QStringLiteral("1º prêmio"));
    setCaption(QStringLiteral("LabelInter"), QStringLiteral("Cartelas de 1 a 25"));
    setCaption(QStringLiteral("LabelBarra"), QStringLiteral("00000170000259"));
    return form;
}
