/*
 * Decides whether an online step may run and words the phone's connection and battery texts. The
 * checks go from the cheapest connection to none: a Wi-Fi name that isn't empty wins, then the
 * mobile quota, then a refusal text. An empty string means the step may run, so callers test the
 * text itself. Nothing is kept here; the quota lives in the data passed in.
 */
#include "game/phone/PhoneConnection.h"

#include "game/phone/PhoneBattery.h"
#include "game/phone/PhoneMobileData.h"

namespace kv {

std::string PhoneConnection::InternetHelp(bool inDerode) {
    return inDerode
               ? "Isi kuota di Konter HP untuk membuka aplikasi. Area Derode tidak punya Wi-Fi."
               : "Dekati jaringan Wi-Fi atau isi kuota di Konter HP.";
}

std::string PhoneConnection::TryUse(PhoneMobileData& data, const std::string& wifi, int mb,
                                    double now, bool inDerode, const std::function<bool()>& save) {
    // The copy is taken before Pay can touch the quota, so that a failed save can put the whole
    // record back.
    const PhoneMobileData before = data;
    bool spent = false;
    std::string refusal = Pay(data, wifi, mb, now, inDerode, spent);
    // Free and refused steps return without calling `save`. A paid step with an empty `save`
    // counts as not saved and is rolled back.
    if (!spent || (save && save()))
        return refusal;
    data = before;
    return UseNotSaved;
}

std::string PhoneConnection::Pay(PhoneMobileData& data, const std::string& wifi, int mb, double now,
                                 bool inDerode, bool& spent) {
    spent = false;
    if (!wifi.empty())
        return {};
    if (!data.HasInternetAt(now))
        return InternetHelp(inDerode);
    // A step of 0 MB still needs a connection, which is why this test follows the one for
    // internet, but it leaves `spent` false.
    if (mb == 0)
        return {};
    if (!data.TryUse(mb, now)) {
        return "Aksi ini membutuhkan " + std::to_string(mb) + " MB. Sisa kuota " +
               data.BalanceLabelAt(now) + ".";
    }
    spent = true;
    return {};
}

PhoneConnection::Reaction PhoneConnection::OnConnectionChange(PhonePage page, bool wifiChanged,
                                                              bool hadInternet, bool hasInternet) {
    const bool listPage =
        page == PhonePage::Chats || page == PhonePage::Ojol || page == PhonePage::Contacts;
    // A list drawn with its rows shut for want of internet opens them once Wi-Fi comes.
    const bool flag = wifiChanged && !hadInternet && listPage;
    if (flag || page == PhonePage::Home || page == PhonePage::MobileData ||
        page == PhonePage::Calls || page == PhonePage::Sms)
        return Reaction::Redraw;
    if (hasInternet || page == PhonePage::Dating)
        return Reaction::RefreshStatus;
    return Reaction::GoHome;
}

std::string PhoneConnection::StatusText(const std::string& wifi, bool hasInternet) {
    if (!wifi.empty())
        return "Wi-Fi";
    return hasInternet ? "Seluler" : "Offline";
}

std::string PhoneConnection::BatteryText(const PhoneBattery& battery) {
    return std::to_string(battery.Percent()) + (battery.OnMotor() ? "% Cas" : "%");
}

bool PhoneConnection::BatteryLow(const PhoneBattery& battery) {
    return battery.Percent() <= 20;
}

std::string PhoneConnection::CardTitle(const std::string& wifi, bool hasInternet) {
    if (!wifi.empty())
        return wifi;
    return hasInternet ? "Data seluler aktif" : "Butuh koneksi internet";
}

std::string PhoneConnection::CardHelp(const std::string& wifi, const PhoneMobileData& data,
                                      double now, bool inDerode, const std::string& feedback) {
    const bool internet = !wifi.empty() || data.HasInternetAt(now);
    // Feedback from an action hides the connection's own text. Past the Wi-Fi test below,
    // `internet` can only mean the mobile quota.
    if (!feedback.empty())
        return feedback;
    if (!wifi.empty())
        return "Terhubung. Kuota seluler tetap " + data.BalanceLabelAt(now) + ".";
    if (internet)
        return "Sisa kuota " + data.BalanceLabelAt(now) + ".";
    if (inDerode)
        return InternetHelp(true);
    return "Dekati jaringan Wi-Fi atau isi kuota di Konter HP.\nWi-Fi tersedia di Konter HP dan "
           "Pangkalan Ojek.";
}

}  // namespace kv
