#pragma once
// The phone's offline messaging: the SMS inbox, where the landlady's notices and the SMS copy
// of the collector's warnings arrive, and the Telepon page, which rings the landlady.

#include "engine/ui/RectTransform.h"

namespace kv {

class PhonePageHost;

class PhoneInboxPages {
public:
    static void DrawSms(PhonePageHost& host, engine::RectTransform& content);
    static void DrawCalls(PhonePageHost& host, engine::RectTransform& content);
};

}  // namespace kv
