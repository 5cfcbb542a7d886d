#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportPage.h"

#include <functional>

class ReportForm;
class ReportDataSource;

// What a band hook is told before a band is printed.
struct BandPrint
{
    const ReportBand &band;
    // The row the data source stands on: the band's own row for a detail or group header, the
    // page's first row for a page header, the group's last row for a group footer, the first row
    // for the title and the last for the summary; -1 when there are no rows.
    int row;
    int page; // from 1
    // Group footer: the number of rows of the group it closes; 0 for the other bands.
    int groupRowCount;
    ReportDataSource &rows;
};

// A report form: page set-up and bands holding positioned elements. A form is a value, made from
// its description (makeReportForm) and owned by whoever prints it; whatever a run changes on it
// (captions, pictures, positions through the band hook) stays until changed again. A copy is a
// separate form with the same elements and band hook.
class ReportForm final
{
public:
    // Runs before each band is printed, the data source on the band's row. Lets the caller fill
    // the elements that are not table fields, such as a card's barcode picture or a group count.
    using BandHook = std::function<void(ReportForm &form, const BandPrint &print)>;

    explicit ReportForm(QString name);

    const QString &name() const { return m_name; }
    // What the operator reads as the document's name (a saved PDF's title, a print job's name);
    // the form's name when none was given.
    QString title() const { return m_title.isEmpty() ? m_name : m_title; }
    void setTitle(const QString &title) { m_title = title; }
    ReportPage &page() { return m_page; }
    const ReportPage &page() const { return m_page; }

    // One band of each kind; adding a kind again replaces that band.
    ReportBand &addBand(ReportBand::Kind kind, const QString &name, qreal height);
    ReportBand *band(ReportBand::Kind kind);
    const ReportBand *band(ReportBand::Kind kind) const;
    ReportBand *band(const QString &name);
    const std::deque<ReportBand> &bands() const { return m_bands; }

    // The element of that name in the first band holding one (names are matched without regard to
    // case, through each band's index).
    ReportElement *element(const QString &name);
    const ReportElement *element(const QString &name) const;

    void setBandHook(BandHook hook) { m_hook = std::move(hook); }
    void runBandHook(const BandPrint &print);

private:
    QString m_name;
    QString m_title;
    ReportPage m_page;
    std::deque<ReportBand> m_bands;
    BandHook m_hook;
};
