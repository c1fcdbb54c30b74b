#pragma once
// A zero-terminated UTF-16 string of fixed capacity, stored inline so that records holding it stay plain,
// trivially copyable values. Text longer than the capacity is cut, and a lone surrogate becomes U+FFFD, so whatever is
// kept can be written to a file of any encoding and read back as it is; what the text means is left to its users.

#include "core/TextEncoding.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>

namespace zq {

template <std::size_t Capacity> class FixedString {
    static_assert(Capacity > 1);

public:
    // Characters that fit beside the terminating zero.
    static constexpr std::size_t maxLength = Capacity - 1;

    FixedString() = default;
    explicit FixedString(const QString& text) { assign(text); }

    // Stores text cut to maxLength characters and at its first NUL, like a copy into a wide array, with every lone
    // surrogate replaced.
    void assign(const QString& given)
    {
        chars_.fill(0);
        const QString text = WithoutLoneSurrogates(given);
        const qsizetype nul = text.indexOf(QChar(0));
        auto length = std::min<std::size_t>(nul < 0 ? text.size() : nul, maxLength);
        // Never keep half of a surrogate pair at the cut.
        if (length > 0 && length < static_cast<std::size_t>(text.size()) && text.at(length - 1).isHighSurrogate())
            --length;
        std::copy_n(text.utf16(), length, chars_.begin());
    }
    FixedString& operator=(const QString& text)
    {
        assign(text);
        return *this;
    }

    void clear() { chars_.fill(0); }
    bool isEmpty() const { return chars_[0] == 0; }
    std::size_t length() const { return std::find(chars_.begin(), chars_.end(), 0) - chars_.begin(); }
    QString toQString() const { return QString::fromUtf16(chars_.data(), static_cast<qsizetype>(length())); }
    const char16_t* data() const { return chars_.data(); }

    friend bool operator==(const FixedString&, const FixedString&) = default;

private:
    std::array<char16_t, Capacity> chars_{};
};

} // namespace zq
