#pragma once

#include <QImage>
#include <QString>

struct BandPrint;
struct CardAuthenticator;
class ReportForm;

// The kit of consecutive cards a kit sheet sells together: its size and the cards printed, so
// that the last kit of a request ends with the request, or with the bank.
struct KitRange
{
    int size = 0; // 0: the model sells no kits
    qint64 firstCard = 0;
    qint64 lastCard = 0;
};

// What a printed card shows beyond its table fields: the authentication line, the card's barcode,
// the number strips and, on kit sheets, the prize marks and the kit's range and barcode. It is the
// band hook of the sheet forms: every band is filled from the card the report stands on (the whole
// number, SheetCardRows::kCardNumber), so a page painted alone, or again, shows the same values as
// in a front-to-back run.
class CardFaceFilling
{
public:
    CardFaceFilling(const CardAuthenticator &authenticator, KitRange kit);

    void operator()(ReportForm &form, const BandPrint &print);

    // --- the values of one card, for the hook and its tests ---
    QString authenticationLine(const QString &formName, qint64 card) const;
    static QString numberStrip(const BandPrint &print);
    // The prize mark of a kit card: its place in its kit sets which corner prize it shows.
    QString prizeMark(qint64 card) const;
    // The kit holding the card: first card, and last card cut to the request's end.
    std::pair<qint64, qint64> kitOf(qint64 card) const;

private:
    void fillCard(ReportForm &form, const BandPrint &print, qint64 card);
    void fillKit(ReportForm &form, qint64 card);

    const CardAuthenticator &m_authenticator;
    KitRange m_kit;
    // The card whose values the form's elements hold: a card with a page header of its own is
    // reached twice, and its barcode is drawn once.
    qint64 m_filledCard = -1;
    const ReportForm *m_filledForm = nullptr;
};
