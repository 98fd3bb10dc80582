#pragma once
// One person's chat. Opening it reads it: the marks go into the life at once, and the loan's
// and the collector's are saved straight away (a failed save keeps them in memory for the
// game's next save, the HUD telling the player); the others reach disk with the next save.

#include "engine/ui/RectTransform.h"

namespace kv {

class PhonePageHost;

class PhoneConversationPage {
public:
    static constexpr float HeaderHeight = 74.0f;
    static constexpr float LoanStep = 132.0f;
    static constexpr float FuelBillStep = 124.0f;

    // False when the host has no open conversation.
    static bool Draw(PhonePageHost& host, engine::RectTransform& content);
};

}  // namespace kv
