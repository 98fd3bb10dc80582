#pragma once
// What the scrap dealer's window shows on one of its two tabs, worked out from the bag so the
// window only copies texts and positions into its widgets.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class RentalGameState;

struct ScrapDealerRow {
    int slot = 0;  // which of the six row widgets, and which product its button sells
    std::string id;
    std::string label;     // name, a line break, the price
    std::string quantity;  // stock, a line break, its worth
    float y = 0.0f;
};

struct ScrapDealerPage {
    static constexpr int Slots = 6;
    static constexpr float TopRowY = 185.0f;
    static constexpr float RowStep = 68.0f;

    bool stolen = false;
    std::string categoryLabel;  // names the tab the button switches to
    std::string help;
    std::string summary;
    bool summaryShown = false;  // also whether "JUAL SEMUA" shows and can be pressed
    std::string emptyMessage;
    bool emptyShown = false;
    std::vector<ScrapDealerRow> rows;  // the shown rows, top first

    static ScrapDealerPage Build(const RentalGameState& record, bool stolen);
};

}  // namespace kv
