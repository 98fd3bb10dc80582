/*
 * Presents the two stored pending fields as one optional receipt; the id alone decides whether
 * there is one.
 */
#include "game/core/save/LifeSaveProfile.h"

namespace kv {
std::optional<CashAidReceipt> LifeSaveProfile::Pending() const {
    if (pendingId.empty())
        return std::nullopt;
    return CashAidReceipt{pendingId, pendingAmount};
}

void LifeSaveProfile::SetPending(const std::optional<CashAidReceipt>& receipt) {
    // Without a receipt both fields are reset together, so no amount stays behind without an id.
    pendingId = receipt ? receipt->id : std::string();
    pendingAmount = receipt ? receipt->amount : 0;
}

}  // namespace kv
