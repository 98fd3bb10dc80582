/*
 * Answers debt questions through the creditor table, so the reminder and the receipt check use the
 * same figure, read from the life at the moment of the call.
 */
#include "game/phone/CreditorDebts.h"

#include "game/core/life/RentalGameState.h"
#include "game/phone/Creditors.h"
#include "game/phone/NpcSpeechText.h"

namespace kv {

std::int32_t CreditorDebts::Outstanding(std::string_view locationId, const RentalGameState& state) {
    const Creditor* creditor = Creditors::Find(locationId);
    return creditor != nullptr ? creditor->owed(state) : 0;
}

std::string CreditorDebts::Reminder(std::string_view locationId, const RentalGameState& state) {
    return NpcSpeechText::Sentence(locationId, Outstanding(locationId, state), state.nickname);
}

void CreditorDebts::ForgetChangedReceipts(RentalGameState& state) {
    auto& receipts = state.phoneMessages.readDebts;
    // Walking from the back keeps the indexes still to be visited valid after an erase. A receipt
    // for a place outside the table is compared with 0.
    for (std::size_t i = receipts.size(); i-- > 0;) {
        if (receipts[i].amount != Outstanding(receipts[i].locationId, state))
            receipts.erase(receipts.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace kv
