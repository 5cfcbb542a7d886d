// Memory and time of the card listing written as PDF, as `quinara-cli listagem` and the preview's
// "Salva PDF" do it: listing table rebuilt, report TFormRel laid out and painted page by page.
// Each size runs in a child process of its own so that its peak RSS is its own; the listing of 100
// cards is the run's baseline. Pages are painted as they are written and not kept, so the peak
// should hardly grow with the card count.
//
// Usage: bench_listing [CARDS]        (default 10000; compares with 100 cards)
//        bench_listing --one CARDS    (child: one listing; prints "peak-kB milliseconds pages")
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/FaceGenerator.h"
#include "carddata/tables/TableFiles.h"
#include "exports/listing/CardListing.h"
#include "exports/listing/ListingForm.h"
#include "platform/LocalTable.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kBaselineCards = 100;

// Every listed card gets a face, so every line carries all its numbers.
void fillBank(CardBank &bank, int cards)
{
    FaceGenerator generator(20240601);
    for (int card = 1; card <= cards; ++card) {
        if (card <= BuiltInFaces::kCount)
            bank.setFace(card, BuiltInFaces::face(card));
        else
            bank.setFace(card, generator.next());
    }
}

int runOne(int cards)
{
    QTemporaryDir dir;
    CardBank bank;
    fillBank(bank, cards);
    QElapsedTimer clock;
    clock.start();
    LocalTable table(WorkingFolder(dir.path()), TableFiles::cardListing().fileName);
    QString error;
    if (!CardListing(bank).rebuild(table, TableFiles::cardListing(), {1, cards}, ListingNumbers::FiveRows,
                                   &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ReportForm report = makeReportForm(listingFormDescription());
    LocalTableRows rows(table);
    ReportDocument document(report, rows);
    if (!writeReportPdf(document, dir.filePath(QStringLiteral("listagem.pdf")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const qint64 elapsed = clock.elapsed();
    table.close();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld %lld %d\n", usage.ru_maxrss, elapsed, document.pageCount());
    return 0;
}

struct Figures
{
    double peakMb = 0;
    double seconds = 0;
    int pages = 0;
};

bool runChild(int cards, Figures *figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::number(cards)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QStringList values = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
    if (values.size() != 3)
        return false;
    *figures = {values[0].toDouble() / 1024, values[1].toDouble() / 1000, values[2].toInt()};
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--one"))
        return runOne(arguments[2].toInt());
    const int cards = arguments.size() > 1 ? std::max(kBaselineCards, arguments[1].toInt()) : 10000;

    Figures small, large;
    if (!runChild(kBaselineCards, &small) || !runChild(cards, &large)) {
        std::fprintf(stderr, "a listing run failed\n");
        return 1;
    }
    std::printf("listing to PDF (every process holds the 51 MB card bank array as well)\n");
    std::printf("  %6d cards: %4d pages, %6.2f s, peak RSS %6.1f MB  (baseline)\n", kBaselineCards,
                small.pages, small.seconds, small.peakMb);
    std::printf("  %6d cards: %4d pages, %6.2f s, peak RSS %6.1f MB\n", cards, large.pages, large.seconds,
                large.peakMb);
    std::printf("peak RSS growth: %.1f MB (limit 30 MB), ratio %.2f\n", large.peakMb - small.peakMb,
                large.peakMb / small.peakMb);
    std::printf("time per page: %.1f ms against %.1f ms for the baseline, ratio %.2f\n",
                1000 * large.seconds / large.pages, 1000 * small.seconds / small.pages,
                (large.seconds / large.pages) / (small.seconds / small.pages));
    return 0;
}
