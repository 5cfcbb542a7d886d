// Printing card sheets to PDF: 10,000 cards on the twelve-per-page sheet and on the 25-card kit
// sheet, as `quinara-cli emitir` writes them (card table built from the bank, the form dressed, every
// card filled and painted through the report layer), against a plain loop in the same run that
// paints the same texts, rectangles, lines and barcode pictures straight onto a QPdfWriter, its
// card values read from the bank beforehand and the places worked out by hand.
//
// Then the memory: the peak resident memory of a child process writing 100 cards and of one writing
// 10,000, which must stay within 30 MB of each other (pages are painted one at a time and dropped).
//
// Usage: bench_sheets [ROUNDS]   |   bench_sheets --memoria MODELO CARTELAS (the child's part)
#include "BenchFigures.h"
#include "carddata/AuthCode.h"
#include "carddata/BarcodeImage.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "emission/PrintRun.h"
#include "emission/forms/SheetForms.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportOutput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr int kCards = 10000;

// Cards 1 to 10,000 from the built-in faces (the bank repeats them past 8,999).
const CardBank &bank()
{
    static const CardBank *made = [] {
        auto *cards = new CardBank;
        for (int card = 1; card <= kCards; ++card)
            cards->setFace(card, BuiltInFaces::face((card - 1) % BuiltInFaces::kCount + 1));
        return cards;
    }();
    return *made;
}

double programMs(int model, int cards, const QString &pdf)
{
    QTemporaryDir scratch;
    CardPassword password;
    const CardAuthenticator authenticator{bank(), password, 1};
    QElapsedTimer clock;
    clock.start();
    PrintRun run(bank(), authenticator, WorkingFolder(scratch.path()));
    QString error;
    const auto sheets = run.prepare({model, 1, cards, {}}, SheetAppearance{}, &error);
    check(sheets && sheets->form, "preparar a emissão");
    ReportDocument document(*sheets->form, run.cardRows());
    check(writeReportPdf(document, pdf, &error), "gravar o PDF");
    run.end();
    return clock.nsecsElapsed() / 1e6;
}

// The plain loop: the form's elements read once into a list of things to draw, then per card the
// card's texts and barcode drawn at the card's place on its page.
struct Drawn
{
    const ReportElement *element;
    QFont font;
    QColor colour;
};

double baselineMs(int model, int cards, const QString &pdf)
{
    ReportForm form = makeReportForm(*fixedSheetForm(model));
    const ReportBand &detail = *form.band(ReportBand::Kind::Detail);
    const ReportBand *header = form.band(ReportBand::Kind::PageHeader);
    const ReportPage &page = form.page();
    const qreal headerHeight = header ? header->height : 0;
    const int perColumn = int((page.contentRect().height() - headerHeight) / detail.height);
    const int perPage = perColumn * page.columns;

    QElapsedTimer clock;
    clock.start();
    std::vector<QStringList> values(size_t(cards) + 1);
    for (int card = 1; card <= cards; ++card) {
        QStringList &fields = values[size_t(card)];
        fields << sixDigitField(card) << QStringLiteral("-") + checkDigit(qint64(card));
        const std::string_view face = bank().faceOf(card);
        for (int place = 0; place < 25; ++place)
            fields << QString::fromLatin1(face.data() + place * 2, 2);
    }
    QPdfWriter writer(pdf);
    writer.setPageLayout(page.pageLayout());
    writer.setResolution(1200);
    QPainter painter(&writer);
    painter.scale(writer.resolution() / 96.0, writer.resolution() / 96.0);
    auto drawList = [&](const ReportBand &band) {
        std::vector<Drawn> list;
        for (const ReportElement &element : band.elements()) {
            const ReportFont &font = element.font ? *element.font : band.font;
            list.push_back({&element, toQFont(font, &writer), font.color});
        }
        return list;
    };
    const std::vector<Drawn> cardList = drawList(detail);
    const std::vector<Drawn> headerList = header ? drawList(*header) : std::vector<Drawn>{};
    auto draw = [&](const std::vector<Drawn> &list, QPointF at, int card) {
        const QImage barcode = barcodeImage(cardBarcodeDigits(card, {}));
        for (const Drawn &drawn : list) {
            const ReportElement &element = *drawn.element;
            const QRectF box = element.box.translated(at);
            if (element.isParked() || box.top() > page.size().height())
                continue;
            if (element.isText()) {
                QString text = element.text;
                if (element.kind == ReportElement::Kind::DataText) {
                    const int field = element.field == QLatin1String("Numero") ? 0
                                      : element.field == QLatin1String("Digito")
                                          ? 1
                                          : 1 + element.field.mid(1).toInt();
                    text = values[size_t(card)][field];
                }
                painter.setFont(drawn.font);
                painter.setPen(drawn.colour);
                painter.drawText(box, int(element.alignment), text);
            } else if (element.kind == ReportElement::Kind::Picture) {
                // Only the barcodes: the background picture is left empty on both sides.
                if (element.name.startsWith(QLatin1String("ImB")))
                    painter.drawImage(box, barcode);
            } else {
                painter.setPen(QPen(element.penColor, element.penWidth));
                if (element.shape == ReportElement::ShapeKind::Rectangle) {
                    painter.setBrush(element.fill ? QBrush(*element.fill) : QBrush(Qt::NoBrush));
                    painter.drawRect(box);
                } else {
                    painter.drawLine(box.topLeft(), box.bottomRight());
                }
            }
        }
    };
    const QRectF content = page.contentRect();
    for (int card = 1; card <= cards; ++card) {
        const int onPage = (card - 1) % perPage;
        if (onPage == 0 && card > 1)
            writer.newPage();
        if (onPage == 0 && header)
            draw(headerList, content.topLeft(), card);
        const QPointF at(content.left() + (onPage / perColumn) * page.columnWidth(),
                         content.top() + headerHeight + (onPage % perColumn) * detail.height);
        draw(cardList, at, card);
    }
    painter.end();
    return clock.nsecsElapsed() / 1e6;
}

double childPeakMb(const QString &self, int model, int cards)
{
    QProcess child;
    child.start(self, {QStringLiteral("--memoria"), QString::number(model), QString::number(cards)});
    check(child.waitForFinished(600000) && child.exitCode() == 0, "processo de medida da memória");
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("folhas.pdf"));
    if (argc == 4 && QByteArray(argv[1]) == "--memoria") {
        programMs(atoi(argv[2]), atoi(argv[3]), pdf);
        std::printf("%.1f\n", peakResidentMb());
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    for (const auto &[model, name] : {std::pair{12, "FormCar12"}, std::pair{2525, "FormCar25D"}}) {
        std::vector<double> plain, ours;
        for (int round = 0; round < rounds; ++round) {
            plain.push_back(baselineMs(model, kCards, pdf));
            ours.push_back(programMs(model, kCards, pdf));
        }
        const double plainMs = medianOf(plain), oursMs = medianOf(ours);
        std::printf("%s, 10.000 cartelas em PDF: %.0f ms; laço QPainter simples: %.0f ms; razão %.2f "
                    "(limite 2,00)\n",
                    name, oursMs, plainMs, oursMs / plainMs);
        const double small = childPeakMb(app.applicationFilePath(), model, 100);
        const double large = childPeakMb(app.applicationFilePath(), model, kCards);
        std::printf("%s, pico de memória: 100 cartelas %.1f MB, 10.000 cartelas %.1f MB, diferença %.1f MB "
                    "(limite 30)\n",
                    name, small, large, large - small);
    }
    return 0;
}
