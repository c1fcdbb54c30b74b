#pragma once
// The languages of the preferences' list: the number that names each (the numbered text and the list item id) and
// what a pick from the list changes. Showing the list and applying a change is left to CPreference.

#include <optional>

namespace zq {

inline constexpr int kLanguageCount = 16;     // language indices 0..15
inline constexpr int kLanguageTextBase = 128; // numbered text, and list item id, of language 0
inline constexpr int kListedLanguages[] = {0, 1};

constexpr int LanguageItemId(int language)
{
    return kLanguageTextBase + language;
}

// The language a pick of itemId switches to; nothing for an id outside the languages or of the language in use.
constexpr std::optional<int> LanguageToSwitchTo(int itemId, int currentLanguage)
{
    const int language = itemId - kLanguageTextBase;
    if (language < 0 || language >= kLanguageCount || language == currentLanguage)
        return std::nullopt;
    return language;
}

} // namespace zq
