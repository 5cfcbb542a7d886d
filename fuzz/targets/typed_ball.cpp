// A ball typed in the draw panel's entry: a whole number from 1 to 75, a sign and leading zeros
// allowed, names that ball; anything else names none.
#include "FuzzCheck.h"

#include "draw/Balls.h"

namespace {

// The ball the text names, worked out from its characters alone: blanks around it, a sign, at most
// 18 digits (typed numbers longer than that are refused whatever they say) and a value from 1 to
// 75; 0 for none.
int ballWritten(QStringView text)
{
    QStringView digits = text.trimmed();
    if (digits.startsWith(u'-') || digits.startsWith(u'+'))
        digits = digits.sliced(1);
    if (digits.isEmpty() || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    const int number = digits.size() <= 2 ? digits.toInt() : 0;
    return Balls::isBall(number) ? number : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzCheck(Balls::typedBall(typed) == ballWritten(typed), "a pedra digitada é a que está escrita");
    return 0;
}
