// A line of a CSV file of card codes, split and read field by field as the CSV import does: a
// field names a card only through a right check digit, and the card is one of the bank.
#include "FuzzCheck.h"

#include "carddata/CardNumbers.h"
#include "validation/CsvImport.h"
#include "validation/TextFileLines.h"

namespace {

constexpr int kLastCard = 1'000'000;

bool isDigitsOnly(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void checkField(QStringView field)
{
    const CsvField::Read read = CsvField::read(field);
    // The number quoted in a log line is a part of the field itself, never a copy that could dangle.
    fuzzCheck(read.number.isEmpty() ||
                  (read.number.data() >= field.data() &&
                   read.number.data() + read.number.size() <= field.data() + field.size()),
              "o número citado é parte do campo");
    switch (read.kind) {
    case CsvField::Kind::Card:
        fuzzCheck(read.card >= 1 && read.card <= kLastCard, "um campo aceito nomeia uma cartela do banco");
        // Card 1,000,000 is printed as six zeros and its own check digit, as its barcode carries it.
        if (read.number == u"000000") {
            fuzzCheck(read.card == kLastCard && read.checkDigit == checkDigit(kLastCard),
                      "seis zeros com o dígito da cartela 1.000.000 são essa cartela");
            break;
        }
        fuzzCheck(isDigitsOnly(read.number) && checkDigit(read.number) == read.checkDigit,
                  "um campo aceito tem o dígito verificador certo");
        fuzzCheck(read.number.toLongLong() == read.card, "a cartela aceita é o número escrito");
        break;
    case CsvField::Kind::WrongDigit:
        fuzzCheck(checkDigit(read.number) != read.checkDigit, "um dígito recusado é errado");
        break;
    case CsvField::Kind::OutsideBank:
        fuzzCheck(!read.number.isEmpty(), "um número fora do banco é citado no registro");
        fuzzCheck(checkDigit(read.number) == read.checkDigit, "um número fora do banco tem o dígito certo");
        break;
    case CsvField::Kind::Ignored:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = TextFileLines::decode(QByteArrayView(data, qsizetype(size)));
    for (const QStringView field : QStringView(line).tokenize(u','))
        checkField(field);
    return 0;
}
