#include "carddata/AuthCode.h"

#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"

#include <array>

namespace {

// The issuer text of installations whose issuer number is 1, and the recipe of the five code
// digits. NEVER CHANGE EITHER: codes printed on cards years ago are checked against them.
constexpr std::array<char, 5> kDefaultIssuerText = {'5', '8', '2', '0', '3'};

struct RecipeRow
{
    int issuerDigit;  // 1 to 5, each used once
    int facePosition; // 1 to 25, five distinct positions
    int passwordChar; // 1 to 5, each used once
};
constexpr std::array<RecipeRow, 5> kRecipe = {{
    {3, 7, 2},
    {1, 19, 5},
    {5, 2, 1},
    {2, 13, 4},
    {4, 24, 3},
}};

bool issuerText(int issuerNumber, std::array<char, 5> *text)
{
    if (issuerNumber == 1) {
        *text = kDefaultIssuerText;
        return true;
    }
    if (!isValidIssuerNumber(issuerNumber))
        return false;
    for (int i = 4; i >= 0; --i, issuerNumber /= 10)
        (*text)[size_t(i)] = char('0' + issuerNumber % 10);
    return true;
}

// The two-digit number at a face position, or -1 when the face holds anything but digits there.
int faceNumberAt(std::string_view face, int position)
{
    const char *number = face.data() + 2 * (position - 1);
    if (number[0] < '0' || number[0] > '9' || number[1] < '0' || number[1] > '9')
        return -1;
    return (number[0] - '0') * 10 + (number[1] - '0');
}

// One code digit: the check digit of a + b * c, where a is the row's issuer digit, b the face
// number and c the character code of the row's password character (v stays below five million).
char codeDigit(const std::array<char, 5> &issuer, const RecipeRow &row, int faceNumber,
               const CardPassword &password)
{
    const quint32 a = quint32(issuer[size_t(row.issuerDigit - 1)] - '0');
    const quint32 c = password.text().at(row.passwordChar - 1).unicode();
    return checkDigitChar(a + quint32(faceNumber) * c);
}

} // namespace

bool isValidIssuerNumber(int issuerNumber)
{
    return issuerNumber == 1 || (issuerNumber >= 10000 && issuerNumber <= 99999);
}

QString authCode(const CardBank &bank, const CardPassword &password, int issuerNumber, int card)
{
    std::array<char, 5> issuer;
    if (!password.isSet() || !issuerText(issuerNumber, &issuer))
        return {};
    const std::string_view face = bank.faceOf(card);
    if (face.size() != size_t(CardBank::kFaceLength))
        return {};
    QString code(5, Qt::Uninitialized);
    for (size_t row = 0; row < kRecipe.size(); ++row) {
        const int number = faceNumberAt(face, kRecipe[row].facePosition);
        if (number < 0)
            return {};
        code[qsizetype(row)] = QLatin1Char(codeDigit(issuer, kRecipe[row], number, password));
    }
    return code;
}

AuthCodeWriter::AuthCodeWriter(const CardAuthenticator &authenticator) : m_bank(authenticator.bank)
{
    std::array<char, 5> issuer;
    m_active = authenticator.password.isSet() && issuerText(authenticator.issuerNumber, &issuer);
    if (!m_active)
        return;
    for (size_t row = 0; row < kRecipe.size(); ++row) {
        for (int number = 0; number < 100; ++number)
            m_digits[row][size_t(number)] = codeDigit(issuer, kRecipe[row], number, authenticator.password);
    }
}

bool AuthCodeWriter::write(int card, char *digits) const
{
    if (!m_active)
        return false;
    const std::string_view face = m_bank.faceOf(card);
    if (face.size() != size_t(CardBank::kFaceLength))
        return false;
    std::array<char, 5> code;
    for (size_t row = 0; row < kRecipe.size(); ++row) {
        const int number = faceNumberAt(face, kRecipe[row].facePosition);
        if (number < 0)
            return false;
        code[row] = m_digits[row][size_t(number)];
    }
    std::copy(code.begin(), code.end(), digits);
    return true;
}

bool CardAuthenticator::isActive() const
{
    return password.isSet();
}
