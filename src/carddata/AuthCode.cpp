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
    int issuerDigit;    // 1 to 5, each used once
    int facePosition;   // 1 to 25, five distinct positions
    int passwordChar;   // 1 to 5, each used once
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

}  // namespace

bool isValidIssuerNumber(int issuerNumber)
{
    return issuerNumber == 1 || (issuerNumber >= 10000 && issuerNumber <= 99999);
}

QString AuthCode(const CardBank &bank, const CardPassword &password, int issuerNumber, int card)
{
    if (!password.isSet())
        return {};
    std::array<char, 5> issuer;
    if (!issuerText(issuerNumber, &issuer))
        return {};
    const std::string_view face = bank.FaceOf(card);
    if (face.size() != size_t(CardBank::kFaceLength))
        return {};

    QString code(5, Qt::Uninitialized);
    for (size_t row = 0; row < kRecipe.size(); ++row) {
        const RecipeRow &recipe = kRecipe[row];
        const int a = issuer[size_t(recipe.issuerDigit - 1)] - '0';
        const std::string_view number = bank.FaceNumber(card, recipe.facePosition);
        if (number[0] < '0' || number[0] > '9' || number[1] < '0' || number[1] > '9')
            return {};
        const int b = (number[0] - '0') * 10 + (number[1] - '0');
        const int c = password.text().at(recipe.passwordChar - 1).unicode();
        code[qsizetype(row)] = CheckDigit(qint64(a) + qint64(b) * c);
    }
    return code;
}

bool CardAuthenticator::isActive() const
{
    return password.isSet();
}
