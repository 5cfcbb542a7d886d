// The card listing written as PDF, as `quinara-cli listagem` and the preview's "Salva PDF" do it
// (listing table rebuilt, report TFormRel laid out and painted page by page), against plain
// QPdfWriter loops over the same texts on the same A4 pages:
//   - one text per line: the line's texts joined by blanks and drawn at once, the least a PDF
//     writer can be asked to do for these lines (the goal is at most twice this);
//   - one text per place: the 27 texts of a line each drawn in its own box, as the report does.
// The loops and the listing alternate round after round in the same run, and each figure quoted
// is the median of the rounds' ratios: a machine that slows down for a while slows both sides of
// a pair. Times are the process's processor time, which other work on a busy machine does not
// stretch as it stretches the clock.
//
// Memory: each size also runs once in a child process of its own so that its peak RSS is its own;
// the listing of 100 cards is the baseline. Pages are painted as they are written and not kept, so
// the peak should hardly grow with the card count.
//
// Usage: bench_listing [CARDS [ROUNDS]]     (default 20000 cards, 5 rounds)
//        bench_listing --one CARDS          (child: one listing; prints "peak-kB pages")
//        bench_listing --plain-lines CARDS  (the one-text-per-line loop alone, to time the command-line
//                                            tool against it as whole processes)
#include "BenchFigures.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/FaceGenerator.h"
#include "carddata/tables/TableFiles.h"
#include "exports/listing/CardListing.h"
#include "exports/listing/ListingForm.h"
#include "platform/LocalTable.h"
#include "platform/report/LocalTableRows.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportUnits.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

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

// The listing through the program's own path; the pages written.
int ourListing(const CardBank &bank, int cards, const QString &folder, const QString &pdf)
{
    LocalTable table{WorkingFolder(folder), TableFiles::cardListing().fileName};
    QString error;
    check(CardListing(bank).rebuild(table, TableFiles::cardListing(), {1, cards}, ListingNumbers::FiveRows,
                                    &error),
          "montar a tabela da listagem");
    ReportForm report = makeReportForm(listingFormDescription());
    LocalTableRows rows(table);
    ReportDocument document(report, rows);
    check(writeReportPdf(document, pdf, &error), "gravar o PDF");
    return document.pageCount();
}

enum class PlainLoop
{
    TextPerLine,
    TextPerPlace
};

// A plain loop: the same A4 page, framed title, fonts and line height as TFormRel, the card's
// number, check digit and 25 numbers on each line. Returns the pages.
int plainListing(const CardBank &bank, int cards, const QString &pdf, PlainLoop loop)
{
    constexpr int kNumberLefts[25] = {97,  121, 146, 171, 196, 221, 246, 271, 296, 320, 345, 370, 395,
                                      420, 445, 470, 495, 519, 544, 569, 594, 619, 644, 669, 694};
    constexpr qreal kLine = 15;
    constexpr int kFlags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    const qreal margin = fromMm(10);
    const qreal bottom = fromMm(297) - margin;
    QPdfWriter writer(pdf);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / kReportPixelsPerInch, writer.logicalDpiX() / kReportPixelsPerInch);
    painter.drawRect(QRectF(margin, margin, 718, 59));
    painter.setFont(toQFont(ReportFont::pixels(QStringLiteral("Arial"), 16, true), &writer));
    painter.drawText(QRectF(margin + 8, margin + 8, 300, 20), kFlags, QStringLiteral("Quinara Pro"));
    painter.setFont(toQFont(ReportFont::pixels(QStringLiteral("Arial"), 16), &writer));
    painter.drawText(QRectF(margin + 8, margin + 32, 300, 20), kFlags,
                     QStringLiteral("Relação das cartelas"));
    painter.setFont(toQFont(ReportFont::pixels(QStringLiteral("Courier New"), 12), &writer));
    int pages = 1;
    qreal top = margin + 59;
    for (int card = 1; card <= cards; ++card) {
        if (top + kLine > bottom) {
            writer.newPage();
            ++pages;
            top = margin;
        }
        const QString number = QStringLiteral("%1").arg(card, 6, 10, QLatin1Char('0'));
        const QString digit = QStringLiteral("-") + QLatin1Char(checkDigitChar(quint32(card)));
        if (loop == PlainLoop::TextPerLine) {
            QString line = number + digit;
            for (int position = 1; position <= CardBank::kNumbersPerFace; ++position) {
                const std::string_view two = bank.faceNumber(card, position);
                line += QLatin1Char(' ') + QLatin1String(two.data(), qsizetype(two.size()));
            }
            painter.drawText(QRectF(margin + 2, top, 718, kLine), kFlags, line);
        } else {
            painter.drawText(QRectF(margin + 2, top, 60, kLine), kFlags | Qt::AlignRight, number);
            painter.drawText(QRectF(margin + 64, top, 21, kLine), kFlags, digit);
            for (int position = 1; position <= CardBank::kNumbersPerFace; ++position) {
                const std::string_view two = bank.faceNumber(card, position);
                painter.drawText(QRectF(margin + kNumberLefts[position - 1], top, 20, kLine), kFlags,
                                 QString::fromLatin1(two.data(), qsizetype(two.size())));
            }
        }
        top += kLine;
    }
    return pages;
}

double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

int runOne(int cards)
{
    QTemporaryDir dir;
    CardBank bank;
    fillBank(bank, cards);
    const int pages = ourListing(bank, cards, dir.path(), dir.filePath(QStringLiteral("listagem.pdf")));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld %d\n", usage.ru_maxrss, pages);
    return 0;
}

int runPlainLines(int cards)
{
    QTemporaryDir dir;
    CardBank bank;
    fillBank(bank, cards);
    std::printf("%d\n",
                plainListing(bank, cards, dir.filePath(QStringLiteral("plain.pdf")), PlainLoop::TextPerLine));
    return 0;
}

struct Figures
{
    double peakMb = 0;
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
    if (values.size() != 2)
        return false;
    *figures = {values[0].toDouble() / 1024, values[1].toInt()};
    return true;
}

void reportTimes(int cards, int rounds)
{
    CardBank bank;
    fillBank(bank, cards);
    std::vector<double> perLineMs, perPlaceMs, oursMs, toPerLine, toPerPlace;
    int pages[3] = {};
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir dir;
        double start = processorMs();
        pages[0] =
            plainListing(bank, cards, dir.filePath(QStringLiteral("linhas.pdf")), PlainLoop::TextPerLine);
        perLineMs.push_back(processorMs() - start);
        start = processorMs();
        pages[1] =
            plainListing(bank, cards, dir.filePath(QStringLiteral("lugares.pdf")), PlainLoop::TextPerPlace);
        perPlaceMs.push_back(processorMs() - start);
        start = processorMs();
        pages[2] = ourListing(bank, cards, dir.path(), dir.filePath(QStringLiteral("listagem.pdf")));
        oursMs.push_back(processorMs() - start);
        toPerLine.push_back(oursMs.back() / perLineMs.back());
        toPerPlace.push_back(oursMs.back() / perPlaceMs.back());
    }
    const auto spread = [](const std::vector<double> &values) {
        return std::make_pair(*std::min_element(values.begin(), values.end()),
                              *std::max_element(values.begin(), values.end()));
    };
    std::printf("listing of %d cards to PDF, processor time, median of %d rounds:\n", cards, rounds);
    std::printf("  plain loop, one text per line:  %7.0f ms, %d pages\n", medianOf(perLineMs), pages[0]);
    std::printf("  plain loop, one text per place: %7.0f ms, %d pages\n", medianOf(perPlaceMs), pages[1]);
    std::printf("  listing (table, report, PDF):   %7.0f ms, %d pages\n", medianOf(oursMs), pages[2]);
    const auto [lineMin, lineMax] = spread(toPerLine);
    const auto [placeMin, placeMax] = spread(toPerPlace);
    std::printf("ratio listing / one text per line:  %.2f (min %.2f, max %.2f; goal 2.00)\n",
                medianOf(toPerLine), lineMin, lineMax);
    std::printf("ratio listing / one text per place: %.2f (min %.2f, max %.2f)\n", medianOf(toPerPlace),
                placeMin, placeMax);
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
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--plain-lines"))
        return runPlainLines(arguments[2].toInt());
    const int cards = arguments.size() > 1 ? std::max(kBaselineCards, arguments[1].toInt()) : 20000;
    const int rounds = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 5;

    reportTimes(cards, rounds);

    Figures small, large;
    check(runChild(kBaselineCards, &small) && runChild(cards, &large), "uma listagem em processo filho");
    std::printf("memory (every process holds the listed cards' faces as well):\n");
    std::printf("  %6d cards: %4d pages, peak RSS %6.1f MB  (baseline)\n", kBaselineCards, small.pages,
                small.peakMb);
    std::printf("  %6d cards: %4d pages, peak RSS %6.1f MB\n", cards, large.pages, large.peakMb);
    std::printf("  peak RSS growth: %.1f MB (limit 30 MB)\n", large.peakMb - small.peakMb);
    return 0;
}
