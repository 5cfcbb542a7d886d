#include "carddata/BarcodeImage.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeight = 50;
constexpr int kNarrow = 1;
constexpr int kWide = 3;
// Card and kit barcodes hold 7 to 14 digits; a text far longer is no barcode anybody can scan,
// and refusing it keeps a stray text from asking for a huge image.
constexpr qsizetype kMaxDigits = 3000;

// The five elements of each digit, narrow (false) or wide (true).
constexpr std::array<const char *, 10> kDigitPatterns = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};
constexpr const char *kStart = "0000";
constexpr const char *kStop = "100";

void appendElements(std::vector<bool> &elements, const char *pattern)
{
    for (const char *p = pattern; *p; ++p)
        elements.push_back(*p == '1');
}

// The bars and spaces from left to right, starting with a bar; nothing for a non-digit.
bool barcodeElements(QStringView digits, std::vector<bool> &elements)
{
    std::vector<int> values;
    values.reserve(size_t(digits.size()) + 1);
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        values.push_back(c.unicode() - u'0');
    }
    if (values.size() % 2 != 0)
        values.insert(values.begin(), 0);

    elements.reserve(values.size() * 5 + 7);
    appendElements(elements, kStart);
    for (size_t pair = 0; pair < values.size(); pair += 2) {
        // The first digit of the pair is drawn in the bars, the second in the spaces between them.
        const char *bars = kDigitPatterns[size_t(values[pair])];
        const char *spaces = kDigitPatterns[size_t(values[pair + 1])];
        for (int i = 0; i < 5; ++i) {
            elements.push_back(bars[i] == '1');
            elements.push_back(spaces[i] == '1');
        }
    }
    appendElements(elements, kStop);
    return true;
}

} // namespace

QImage barcodeImage(QStringView digits)
{
    if (digits.size() > kMaxDigits)
        return {};
    std::vector<bool> elements;
    if (!barcodeElements(digits, elements))
        return {};

    std::vector<uchar> row;
    bool black = true;
    for (const bool wide : elements) {
        row.insert(row.end(), size_t(wide ? kWide : kNarrow), black ? uchar(0) : uchar(255));
        black = !black;
    }

    QImage image(int(row.size()), kHeight, QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(image.scanLine(y), row.data(), row.size());
    return image;
}
