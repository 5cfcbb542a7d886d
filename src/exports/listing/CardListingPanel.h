#pragma once

#include "exports/listing/CardListing.h"
#include "platform/LocalTable.h"
#include "platform/report/ReportForm.h"

#include <QFrame>

class CardBank;
class QButtonGroup;
class QLineEdit;
class WorkingFolder;

// The main window's panel "Listagem das cartelas": a range of cards and the choice of numbers,
// listed through the report TFormRel (listingFormDescription) over the listing table
// CartelasLista.cds. Hidden until the menu item shows it.
class CardListingPanel : public QFrame
{
    Q_OBJECT

public:
    CardListingPanel(const CardBank &bank, const WorkingFolder &folder, QWidget *parent = nullptr);

    ReportForm &report() { return m_report; }

public slots:
    void ButtonListaEmiteClick();
    void ButtonListaSaiClick();

private:
    ListingNumbers chosenNumbers() const;

    const CardBank &m_bank;
    CardListing m_listing;
    LocalTable m_tableCart; // the listing report's table, over CartelasLista.cds
    ReportForm m_report;
    QLineEdit *m_editCartIn;
    QLineEdit *m_editCartFin;
    QButtonGroup *m_numbers;
};
