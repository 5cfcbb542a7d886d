#pragma once

#include "emission/SheetCardRows.h"
#include "emission/SheetPreparation.h"
#include "platform/LocalTable.h"
#include "platform/Notice.h"
#include "platform/report/ReportForm.h"

#include <map>
#include <optional>

class CardBank;
struct CardAuthenticator;
class WorkingFolder;

// The cards an operator asked to print, as typed into the request.
struct SheetRequest
{
    int modelCode = 0;
    qint64 firstCard = 0;
    qint64 quantity = 0;
    QString frameCountText;        // the frame or line box, for the models that have one
    bool twoCardsPerSheet = false; // for the model that prints two or three cards across the page
};

// The cards of a request that the bank holds. A card number outside 1 to 1,000,000 has no face,
// and its six-digit field would be another card's (1,000,001 prints as 000001), so such cards
// never print: the range is cut to the bank and the operator told how many were left out.
struct BankRange
{
    qint64 first = 1;
    qint64 last = 0; // below first: no card of the request is in the bank
    qint64 outside = 0;

    static BankRange of(qint64 firstCard, qint64 quantity);
    bool isEmpty() const { return first > last; }
    // What the operator is told of the cards left out; only when there are any.
    Notice outsideNotice() const;
};

// A run ready for its output: the card table is filled and the model's form dressed.
struct PreparedSheets
{
    const SheetPreparation &preparation;
    ReportForm *form; // the model's form, which a designer composes later for the designer models
    int count;        // the frame or line count as the model reads the box
    BankRange cards;  // the cards in the table
};

// One run of the emission: the requested cards into the card table, the model's form dressed
// with the appearance settings, the card filling hooked to it. The panel and the command line
// then show, print or save it, and end the run, which takes the card table away.
//
// The forms are made on first use and kept for the program's life, so what a run sets on them
// (pictures, colours, moved strips) stays until the next run of the model sets it again.
class PrintRun
{
public:
    PrintRun(const CardBank &bank, const CardAuthenticator &authenticator, const WorkingFolder &folder);

    LocalTable &cardTable() { return m_cardTable; }
    ReportDataSource &cardRows() { return m_rows; }

    // Builds the card table and dresses the form. Cards outside the bank are left out, so a range
    // running past either end prints the cards that exist. Nothing for a model code that prints
    // nothing; nothing with the reason when the card table cannot be written, or when a kit
    // sheet's first card opens no kit (its kit barcode would name a kit no card check knows).
    std::optional<PreparedSheets> prepare(const SheetRequest &request, const SheetAppearance &appearance,
                                          QString *error);
    // Closes the card table and deletes its file: its cards exist only for one run.
    void end();

    // The form of a model as the last run (or its designer) left it; null for a code without one.
    ReportForm *form(int modelCode);
    // The installation's web address, which the sheets that have a place for it print.
    void setWebAddress(const QString &address) { m_webAddress = address; }

private:
    const CardBank &m_bank;
    const CardAuthenticator &m_authenticator;
    LocalTable m_cardTable;
    SheetCardRows m_rows;
    std::map<int, ReportForm> m_forms;
    QString m_webAddress;
};
