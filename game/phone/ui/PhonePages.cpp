#include "game/phone/ui/PhonePages.h"

namespace kv {

bool PhonePages::Draw(PhonePage, PhonePageHost&, engine::RectTransform&) {
    return false;
}

}  // namespace kv
