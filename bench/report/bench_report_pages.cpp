// Opening the preview of a long report: the preview lays the pages out from the band heights and
// paints only the page it shows. Compared, in the same run, with the plain baseline of painting
// every page once (what a preview that renders all pages first would cost).
//
// Usage: bench_report_pages [ROWS]   (default 10000 listing lines)
#include "exports/listing/ListingForm.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreviewWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

MemoryRows listingRows(int count)
{
    QStringList fields = {QStringLiteral("Numero"), QStringLiteral("Digito")};
    for (int field = 1; field <= 25; ++field)
        fields << QStringLiteral("N%1").arg(field);
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int card = 1; card <= count; ++card) {
        QVariantList row = {card, QStringLiteral("-%1").arg(card % 10)};
        for (int field = 1; field <= 25; ++field)
            row << QStringLiteral("%1").arg((card + field) % 75 + 1, 2, 10, QLatin1Char('0'));
        rows.append(row);
    }
    return MemoryRows(fields, rows);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    MemoryRows rows = listingRows(count);
    ReportForm report = makeReportForm(listingFormDescription());

    // Baseline: every page painted once, at the preview's normal zoom.
    ReportDocument everyPage(report, rows);
    QElapsedTimer clock;
    clock.start();
    for (int page = 0; page < everyPage.pageCount(); ++page)
        everyPage.renderPage(page);
    const double allPages = clock.nsecsElapsed() / 1e6;

    ReportDocument counted(report, rows);
    clock.restart();
    const int pages = counted.pageCount();
    const double layout = clock.nsecsElapsed() / 1e6;

    ReportDocument previewed(report, rows);
    clock.restart();
    ReportPreviewWindow window(previewed);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const double open = clock.nsecsElapsed() / 1e6;

    std::printf("%d rows, %d pages\n", count, pages);
    std::printf("baseline, paint every page:   %8.1f ms, %d pages painted\n", allPages,
                everyPage.pagesPainted());
    std::printf("page count (layout only):     %8.1f ms, %d pages painted\n", layout, counted.pagesPainted());
    std::printf("open the preview (first page): %7.1f ms, %d page(s) painted\n", open,
                previewed.pagesPainted());
    std::printf("ratio open / baseline: %.3f\n", open / allPages);
    return previewed.pagesPainted() == 1 ? 0 : 1;
}
