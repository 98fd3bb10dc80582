#pragma once
// The phone's read-only account pages: Dompet (the cash in hand), Kalender (this month, today
// marked) and Data Seluler (the quota, the connection, when the next package runs out and what
// each use of the data costs).

#include "engine/ui/RectTransform.h"

namespace kv {

class PhonePageHost;

class PhoneAccountPages {
public:
    static void DrawWallet(PhonePageHost& host, engine::RectTransform& content);
    static void DrawCalendar(PhonePageHost& host, engine::RectTransform& content);
    static void DrawMobileData(PhonePageHost& host, engine::RectTransform& content);
    // Rewrites the data page's expiry line; the phone calls it as the game minute turns.
    static void UpdateQuotaExpiry(PhonePageHost& host, engine::RectTransform& content);
};

}  // namespace kv
