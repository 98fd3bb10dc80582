#pragma once
// The OJOL app: the player's only control of the motorbike-taxi job. It keeps no job state:
// each button is one operation of the driver on its offer and its saved order, spends its
// megabytes off Wi-Fi first, and the page shows the text the driver answers.

namespace engine {
class RectTransform;
}

namespace kv {

class PhonePageHost;

class PhoneOjolPage {
public:
    // False when the phone has no driver to show.
    static bool Draw(PhonePageHost& host, engine::RectTransform& content);
};

}  // namespace kv
