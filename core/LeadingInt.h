#pragma once
// Reading the number a text starts with, the way the Windows profile, edit and scan functions do: optional blanks, an
// optional sign and the decimal digits that follow, ignoring whatever comes after them. Where those functions differ,
// the caller names the rules.

#include <QStringView>

#include <optional>

namespace zq {

struct LeadingIntRules {
    enum class Blanks {
        None,          // the number starts at the first character
        SpacesAndTabs, // spaces and tabs before it are passed over
        WhiteSpace,    // any white space before it (QChar::isSpace) is passed over
    };
    Blanks blanks = Blanks::None;
    bool sign = true; // a '+' or '-' may come before the digits
    // Digits read at most; the rest are ignored. 0 reads them all.
    int maxDigits = 0;
    // Whether a decimal digit of another script (which QChar::isDigit takes) among the digits read makes the text no
    // number at all, as a prefix of such digits handed to QString::toInt does; otherwise it ends the number like any
    // other character.
    bool otherDigitsSpoil = false;
};

// The decimal prefix of text under rules, saturated to the int range; nothing when no digit follows the blanks and
// the sign. With end, the position just past the last digit read is put there when a number was read.
std::optional<int> LeadingInt(QStringView text, const LeadingIntRules& rules = {}, qsizetype* end = nullptr);

} // namespace zq
