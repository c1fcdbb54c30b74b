/*
 * Reads the number at the start of a text: blanks, then an optional sign, then ASCII digits. The
 * rules argument chooses which blanks are skipped, whether a sign is allowed, how many digits are
 * read and whether a digit from another script ends the number or voids it.
 */
#include "core/LeadingInt.h"

#include <limits>

namespace zq {

namespace {

bool IsBlank(QChar c, LeadingIntRules::Blanks blanks)
{
    switch (blanks) {
    case LeadingIntRules::Blanks::None:
        return false;
    case LeadingIntRules::Blanks::SpacesAndTabs:
        return c == u' ' || c == u'\t';
    case LeadingIntRules::Blanks::WhiteSpace:
        return c.isSpace();
    }
    return false;
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<int> LeadingInt(QStringView text, const LeadingIntRules& rules, qsizetype* end)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i], rules.blanks))
        ++i;
    bool negative = false;
    if (rules.sign && i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const qsizetype first = i;
    qint64 value = 0;
    for (; i < text.size() && (rules.maxDigits == 0 || i - first < rules.maxDigits); ++i) {
        const QChar c = text[i];
        if (!IsAsciiDigit(c)) {
            if (rules.otherDigitsSpoil && c.isDigit())
                return std::nullopt;
            break;
        }
        // Accumulation stops once value passes INT_MAX, so at most INT_MAX * 10 + 9 is held and
        // qint64 cannot overflow. For "-2147483648", value reaches 2147483648, and negating it
        // gives exactly INT_MIN.
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (c.unicode() - u'0');
    }
    // Also covers a lone sign such as "-x", which yields nothing and leaves end untouched.
    if (i == first)
        return std::nullopt;
    if (end)
        *end = i;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace zq
