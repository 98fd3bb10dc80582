#pragma once
// The one place that decides what a character's name may hold once it is stored: the life
// controller's SetNickname and every name read back from a save go through it, so a save edited
// by hand or written by an older version cannot bring a name the game would not have accepted
// (a name of megabytes, a line break that breaks the HUD).

#include <string>
#include <string_view>

namespace kv {

class NicknameRules {
public:
    static constexpr const char* DefaultNickname = "Udin";
    // UTF-16 units a stored name keeps.
    static constexpr int StoredUnits = 24;

    // `s` without the white space around it (the platform's notion of white space).
    static std::string_view Trim(std::string_view s);
    // The longest prefix of at most `units` UTF-16 units that ends between two characters.
    static std::string_view FirstUnits(std::string_view s, int units);
    // Blank gives "Udin"; otherwise trimmed and cut to StoredUnits.
    static std::string Stored(std::string_view value);
    // A name read from a save: control characters dropped and cut to StoredUnits (the blanks
    // around it kept, as the save has them); blank gives "Udin".
    static std::string FromSave(std::string_view value);
    // FromSave for a name kept as a record (a death): a blank one stays blank.
    static std::string CutFromSave(std::string_view value);
};

}  // namespace kv
