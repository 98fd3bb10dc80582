#pragma once
// Matching object names by words, the way the window passes pick their looks.

#include <string>
#include <string_view>

namespace kv::ui_names {

// ASCII lower case, independent of the locale.
inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

inline bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

inline bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

inline bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The name is `word` or ends with " " + word.
inline bool IsOrEndsWithWord(std::string_view s, std::string_view word) {
    return s == word ||
           (s.size() > word.size() && EndsWith(s, word) && s[s.size() - word.size() - 1] == ' ');
}

}  // namespace kv::ui_names
