// The life record as one JSON object: every saved field under its own name, in field order.

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShopJson.h"

namespace kv {
namespace {

// Accounts that older lives did not have yet: a null reads as a new account.
template <class T>
void ReadAccountKey(const engine::Json& j, std::string_view key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return;
    engine::ReadKey(j, key, out);
}

}  // namespace

void to_json(engine::Json& j, const RentalGameState& s) {
    j = engine::Json::object();
    j["version"] = s.version;
    j["vitals"] = s.vitals;
    j["warteg"] = s.warteg;
    j["padang"] = s.padang;
    j["residentialWarteg"] = s.residentialWarteg;
    j["highwayWarteg"] = s.highwayWarteg;
    j["derodeWarteg"] = s.derodeWarteg;
    j["pinjol"] = s.pinjol;
    j["cigarettes"] = s.cigarettes;
    j["kelontong"] = s.kelontong;
    j["fuelCredit"] = s.fuelCredit;
    j["workshop"] = s.workshop;
    j["phoneDebt"] = s.phoneDebt;
    j["phoneCredit"] = s.phoneCredit;
    j["phoneMobileData"] = s.phoneMobileData;
    j["phoneBattery"] = s.phoneBattery;
    j["showroom"] = s.showroom;
    j["ojolOrder"] = s.ojolOrder;
    j["derodeOriginBlock"] = s.derodeOriginBlock;
    j["hasDerodePosition"] = s.hasDerodePosition;
    j["derodeFacingLeft"] = s.derodeFacingLeft;
    j["derodePosition"] = Vec2ToJson(s.derodePosition);
    j["derodeReturnScene"] = s.derodeReturnScene;
    j["phoneMessages"] = s.phoneMessages;
    j["dating"] = s.dating;
    j["inventory"] = s.inventory;
    j["batuBacanExpiresAt"] = s.batuBacanExpiresAt;
    j["bathWaterPercent"] = s.bathWaterPercent;
    j["bathElectricityHundredths"] = s.bathElectricityHundredths;
    j["electricityTokenHundredths"] = s.electricityTokenHundredths;
    j["lastBathGameSeconds"] = s.lastBathGameSeconds;
    j["lastPocongArrivalDay"] = s.lastPocongArrivalDay;
    j["halalIncome"] = s.halalIncome;
    j["haramIncome"] = s.haramIncome;
    j["theftIncome"] = s.theftIncome;
    j["scavenging"] = s.scavenging;
    j["nickname"] = s.nickname;
    j["titleCreditLocations"] = s.titleCreditLocations;
    j["pedestrianDuelWins"] = s.pedestrianDuelWins;
    j["policeEncounterResolved"] = s.policeEncounterResolved;
    j["policeFightReportPending"] = s.policeFightReportPending;
    j["policeRentalReportPending"] = s.policeRentalReportPending;
    j["policeReleaseAt"] = s.policeReleaseAt;
    j["policeReturnAt"] = s.policeReturnAt;
    j["debtCollectorReturnAt"] = s.debtCollectorReturnAt;
    j["policeSentenceAfterDuel"] = s.policeSentenceAfterDuel;
    j["runId"] = s.runId;
    j["kitchen"] = s.kitchen;
    j["savedScene"] = s.savedScene;
    j["houseReturnBlock"] = s.houseReturnBlock;
    j["hasHouseReturn"] = s.hasHouseReturn;
    j["houseReturnFacingLeft"] = s.houseReturnFacingLeft;
    j["houseReturnPosition"] = Vec2ToJson(s.houseReturnPosition);
    j["enteredHouses"] = s.enteredHouses;
    j["money"] = s.money;
    j["cashAidReceipt"] = s.cashAidReceipt;
    j["debt"] = s.debt;
    j["phase"] = static_cast<std::int32_t>(s.phase);
    j["gameSeconds"] = s.gameSeconds;
    j["deadline"] = s.deadline;
    j["nextBill"] = s.nextBill;
    j["requiredPayment"] = s.requiredPayment;
    j["ratnaArrival"] = s.ratnaArrival;
    j["ratnaArrived"] = s.ratnaArrived;
    j["ratnaCollecting"] = s.ratnaCollecting;
    j["ratnaCollectionDismissed"] = s.ratnaCollectionDismissed;
    j["hasPlayerPosition"] = s.hasPlayerPosition;
    j["playerX"] = s.playerX;
    j["playerY"] = s.playerY;
    j["facingLeft"] = s.facingLeft;
    j["caughtPickpocket"] = s.caughtPickpocket;
    j["rentalRoomRetained"] = s.rentalRoomRetained;
}

void from_json(const engine::Json& j, RentalGameState& s) {
    RequireObject(j, "RentalGameState");
    engine::ReadKey(j, "version", s.version);
    engine::ReadKey(j, "vitals", s.vitals);
    engine::ReadKey(j, "warteg", s.warteg);
    engine::ReadKey(j, "padang", s.padang);
    ReadAccountKey(j, "residentialWarteg", s.residentialWarteg);
    ReadAccountKey(j, "highwayWarteg", s.highwayWarteg);
    ReadAccountKey(j, "derodeWarteg", s.derodeWarteg);
    ReadAccountKey(j, "pinjol", s.pinjol);
    engine::ReadKey(j, "cigarettes", s.cigarettes);
    engine::ReadKey(j, "kelontong", s.kelontong);
    ReadAccountKey(j, "fuelCredit", s.fuelCredit);
    engine::ReadKey(j, "workshop", s.workshop);
    engine::ReadKey(j, "phoneDebt", s.phoneDebt);
    engine::ReadKey(j, "phoneCredit", s.phoneCredit);
    engine::ReadKey(j, "phoneMobileData", s.phoneMobileData);
    engine::ReadKey(j, "phoneBattery", s.phoneBattery);
    engine::ReadKey(j, "showroom", s.showroom);
    engine::ReadKey(j, "ojolOrder", s.ojolOrder);
    engine::ReadKey(j, "derodeOriginBlock", s.derodeOriginBlock);
    engine::ReadKey(j, "hasDerodePosition", s.hasDerodePosition);
    engine::ReadKey(j, "derodeFacingLeft", s.derodeFacingLeft);
    ReadVec2Key(j, "derodePosition", s.derodePosition);
    engine::ReadKey(j, "derodeReturnScene", s.derodeReturnScene);
    ReadAccountKey(j, "phoneMessages", s.phoneMessages);
    engine::ReadKey(j, "dating", s.dating);
    engine::ReadKey(j, "inventory", s.inventory);
    engine::ReadKey(j, "batuBacanExpiresAt", s.batuBacanExpiresAt);
    engine::ReadKey(j, "bathWaterPercent", s.bathWaterPercent);
    engine::ReadKey(j, "bathElectricityHundredths", s.bathElectricityHundredths);
    engine::ReadKey(j, "electricityTokenHundredths", s.electricityTokenHundredths);
    engine::ReadKey(j, "lastBathGameSeconds", s.lastBathGameSeconds);
    engine::ReadKey(j, "lastPocongArrivalDay", s.lastPocongArrivalDay);
    engine::ReadKey(j, "halalIncome", s.halalIncome);
    engine::ReadKey(j, "haramIncome", s.haramIncome);
    engine::ReadKey(j, "theftIncome", s.theftIncome);
    ReadAccountKey(j, "scavenging", s.scavenging);
    engine::ReadKey(j, "nickname", s.nickname);
    engine::ReadKey(j, "titleCreditLocations", s.titleCreditLocations);
    engine::ReadKey(j, "pedestrianDuelWins", s.pedestrianDuelWins);
    engine::ReadKey(j, "policeEncounterResolved", s.policeEncounterResolved);
    engine::ReadKey(j, "policeFightReportPending", s.policeFightReportPending);
    engine::ReadKey(j, "policeRentalReportPending", s.policeRentalReportPending);
    engine::ReadKey(j, "policeReleaseAt", s.policeReleaseAt);
    engine::ReadKey(j, "policeReturnAt", s.policeReturnAt);
    engine::ReadKey(j, "debtCollectorReturnAt", s.debtCollectorReturnAt);
    engine::ReadKey(j, "policeSentenceAfterDuel", s.policeSentenceAfterDuel);
    engine::ReadKey(j, "runId", s.runId);
    ReadAccountKey(j, "kitchen", s.kitchen);
    engine::ReadKey(j, "savedScene", s.savedScene);
    engine::ReadKey(j, "houseReturnBlock", s.houseReturnBlock);
    engine::ReadKey(j, "hasHouseReturn", s.hasHouseReturn);
    engine::ReadKey(j, "houseReturnFacingLeft", s.houseReturnFacingLeft);
    ReadVec2Key(j, "houseReturnPosition", s.houseReturnPosition);
    ReadListKey(j, "enteredHouses", s.enteredHouses);
    engine::ReadKey(j, "money", s.money);
    engine::ReadKey(j, "cashAidReceipt", s.cashAidReceipt);
    engine::ReadKey(j, "debt", s.debt);
    engine::ReadKey(j, "phase", s.phase);
    engine::ReadKey(j, "gameSeconds", s.gameSeconds);
    engine::ReadKey(j, "deadline", s.deadline);
    engine::ReadKey(j, "nextBill", s.nextBill);
    engine::ReadKey(j, "requiredPayment", s.requiredPayment);
    engine::ReadKey(j, "ratnaArrival", s.ratnaArrival);
    engine::ReadKey(j, "ratnaArrived", s.ratnaArrived);
    engine::ReadKey(j, "ratnaCollecting", s.ratnaCollecting);
    engine::ReadKey(j, "ratnaCollectionDismissed", s.ratnaCollectionDismissed);
    engine::ReadKey(j, "hasPlayerPosition", s.hasPlayerPosition);
    engine::ReadKey(j, "playerX", s.playerX);
    engine::ReadKey(j, "playerY", s.playerY);
    engine::ReadKey(j, "facingLeft", s.facingLeft);
    engine::ReadKey(j, "caughtPickpocket", s.caughtPickpocket);
    engine::ReadKey(j, "rentalRoomRetained", s.rentalRoomRetained);
}

}  // namespace kv
