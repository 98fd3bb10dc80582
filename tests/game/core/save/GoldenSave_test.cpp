// Saves written by an earlier build, kept byte for byte under golden/ as that build wrote them:
// each must load to the life and profile described here, and writing it again must keep every
// key it holds with the same value, so a change to the readers or writers that would alter or
// lose what players have on disk shows here first. A key added later is written beside the old
// ones and does not ask for new files.
//
// The files were made once by this test with KV_WRITE_GOLDEN_SAVES=1; they are never rewritten
// by an ordinary run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/BuildPaths.h"
#include "engine/base/Bytes.h"
#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/SaveMigration.h"
#include "game/core/save/SavePayload.h"
#include "game/core/save/SaveValidator.h"
#include "game/phone/PhoneInventory.h"
#include "game/shops/KelontongCatalog.h"

namespace kv {
namespace {

const std::string kGoldenDir =
    std::string(engine::build::SourceDir()) + "/tests/game/core/save/golden/";

std::string LifeText(const RentalGameState& state) {
    return engine::Json(state).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// Every key of `old` is in `now` with the same value, objects compared key by key at every
// depth (arrays element by element); `now` may hold keys `old` has not. Empty when it holds,
// else the path of the first difference.
std::string MissingFrom(const engine::Json& old, const engine::Json& now, const std::string& at) {
    if (old.is_object()) {
        if (!now.is_object())
            return at + " is no longer an object";
        for (auto it = old.begin(); it != old.end(); ++it) {
            if (!now.contains(it.key()))
                return at + "/" + it.key() + " is not written any more";
            if (std::string d = MissingFrom(it.value(), now[it.key()], at + "/" + it.key());
                !d.empty())
                return d;
        }
        return {};
    }
    if (old.is_array()) {
        if (!now.is_array() || now.size() != old.size())
            return at + " has another length";
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (std::string d = MissingFrom(old[i], now[i], at + "/" + std::to_string(i));
                !d.empty())
                return d;
        }
        return {};
    }
    return old == now ? std::string() : at + " was " + old.dump() + ", now " + now.dump();
}

// ---- the three lives

RentalGameState NewLife() {
    RentalGameState s;
    s.runId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    return s;
}

constexpr double kYear = 365 * RentalGameState::DaySeconds;

// A life a year in, with every account in use, each in a state the game itself reaches.
RentalGameState YearOldLife() {
    RentalGameState s;
    s.runId = "9c2b7e41d05a4f3e8b6a1c0d2e3f4a5b";
    s.nickname = "Sari Åsmara \"😀\"";
    s.gameSeconds = kYear + 45'296.75;  // 2027-11-02 08:34:56.75
    s.vitals = {};
    s.vitals.hp = 87.25;
    s.vitals.energy = 40.5;
    s.vitals.hunger = 63.125;
    s.vitals.hydration = 0.1 + 0.2;
    s.vitals.stamina = 1.0 / 3;

    // The eateries: a tab, a served meal not yet paid, a meal being eaten, a prepaid drink.
    s.warteg.debt = 15'000;
    s.padang.pending = true;
    s.padang.served = true;
    s.padang.bill = 25'000;
    s.padang.debt = 4'000;
    s.padang.items = "Nasi Rendang, Es Teh";
    s.padang.hunger = 40;
    s.padang.energy = 10;
    s.padang.hydration = 5;
    s.padang.hasFood = true;
    s.padang.hungerGain = 36.875;
    s.padang.energyGain = 10.0;
    s.padang.hydrationGain = 5.0;
    s.residentialWarteg.pending = true;
    s.residentialWarteg.bill = 12'000;
    s.residentialWarteg.items = "Nasi Telur";
    s.residentialWarteg.hunger = 30;
    s.residentialWarteg.energy = 5;
    s.residentialWarteg.hasFood = true;
    s.residentialWarteg.remainingSeconds = 2.5;
    s.highwayWarteg.debt = 8'000;
    s.derodeWarteg.pending = true;
    s.derodeWarteg.prepaid = true;
    s.derodeWarteg.bill = 3'000;
    s.derodeWarteg.items = "Es Jeruk";
    s.derodeWarteg.hydration = 15;
    s.derodeWarteg.remainingSeconds = 0.125;

    // The online loan, running, one instalment paid, the collector warned.
    s.pinjol.stage = PinjolAccount::Stage::Active;
    s.pinjol.approvalAt = kYear - 20 * RentalGameState::DaySeconds;
    s.pinjol.transferredAt = s.pinjol.approvalAt + 7'200.0;
    s.pinjol.nextFeeAt = kYear + 86'400.0;
    s.pinjol.nextVisitAt = kYear + 3 * 86'400.0;
    s.pinjol.installmentsPaid = 1;
    s.pinjol.feeDays = 2;
    s.pinjol.reminderDay = 360;
    s.pinjol.readCount = 1;
    s.pinjol.warned = true;
    s.pinjol.messages = {"Pinjaman cair Rp1.800.000", "Cicilan 1 lunas", "Telat bayar!"};

    // Cigarettes: two brands in stock, one stick burning.
    s.cigarettes.sticks.assign(KelontongCatalog::BrandCount(), 0);
    s.cigarettes.sticks[0] = 3;
    s.cigarettes.sticks[1] = 12;
    s.cigarettes.selected = 1;
    s.cigarettes.litProduct = 1;
    s.cigarettes.remainingSeconds = 12.5;
    s.cigarettes.durationSeconds = CigaretteInventory::BurnSeconds;

    s.kelontong.debt = 22'000;
    s.fuelCredit.debt = 18'000;

    // The workshop: a repair debt and an engine job under way.
    s.workshop.debt = 20'000;
    s.workshop.availabilityDay = 365;
    s.workshop.tireJobs = 1;
    s.workshop.carburetorJobs = 1;
    s.workshop.engineJobs = 1;
    s.workshop.readJobNoticeDay = 364;
    s.workshop.job = WorkshopJob::Engine;
    s.workshop.repairStep = 2;
    s.workshop.engineGears.slots = {2, -1, 0, 3};
    s.workshop.wireAlignment = -0.25f;
    s.workshop.wireDepth = 0.1f;
    s.workshop.carbCleaned = 0.75f;
    s.workshop.wireStrain = 0.3f;
    s.workshop.carbPhase = 1.5f;
    s.workshop.wireRetreat = 0.2f;
    s.workshop.wireSnagged = true;
    s.workshop.stage = TireJobStage::FindLeak;
    s.workshop.angle = 123.5f;
    s.workshop.leakAngle = 271.25f;
    s.workshop.sanding = 0.6f;
    s.workshop.pressure = 42.0f;
    s.workshop.pumpReturning = true;
    s.workshop.pumpStopped = true;

    // The phone: on instalments, a data package, charging on the motorbike.
    s.phoneCredit = PhoneCredit::ForPurchase(1'500'000, kYear - 30 * RentalGameState::DaySeconds);
    s.phoneCredit.paidInstallments = 3;
    s.phoneCredit.readReminder = 3;
    s.phoneMobileData.AddPackage(2'000, 7, s.gameSeconds - 3'600.0);
    s.phoneMobileData.AddPackage(500, 1, s.gameSeconds - 60.0);
    s.phoneBattery.ram = 4;
    s.phoneBattery.level = 0.625;
    s.phoneBattery.charger = PhoneBattery::Charger::Motor;
    s.phoneBattery.scene = "Derode";
    s.phoneBattery.locationId = "ColokanWarung";
    s.phoneBattery.locationName = "Colokan Warung";
    s.phoneBattery.residentialBlock = -3;
    s.phoneBattery.motor = ShowroomMotor::Sport;

    // Motorbikes: a sport bike on monthly credit ridden now with its tank, a scooter on the
    // roadside, a used bike on weekly credit stored at the room.
    ShowroomAccount& m = s.showroom;
    m.metVina = true;
    m.sportOwned = 1;
    m.maticOwned = 1;
    m.bebekOwned = 1;
    m.lastPurchase = static_cast<std::int32_t>(ShowroomMotor::Sport) + 1;
    m.financedMotor = ShowroomMotor::Sport;
    m.term = 12;
    m.monthly = 1'450'000;
    m.paid = 4;
    m.readReminder = 4;
    m.startedAt = kYear - 140 * RentalGameState::DaySeconds;
    m.motorTank = {true, 0.1 + 0.2};
    m.motorDamaged = true;
    m.usedCredit.motor = ShowroomMotor::Bebek;
    m.usedCredit.term = ShowroomAccount::UsedCreditTerm;
    m.usedCredit.installmentAmount = ShowroomAccount::Estimate(ShowroomMotor::Bebek, 5);
    m.usedCredit.paid = 2;
    m.usedCredit.readReminder = 1;
    m.usedCredit.startedAt = s.gameSeconds - 16 * RentalGameState::DaySeconds;
    m.usedCredit.weekly = true;
    m.rentalStock.bebek = 1;
    m.storedMotorTanks.push_back({ShowroomMotor::Bebek, {true, 2.5}, true});
    ShowroomAccount::RoadsideMotor roadside;
    roadside.model = ShowroomMotor::Matic;
    roadside.scene = "Perumahan";
    roadside.position = {0.1f, -123.456f};
    roadside.facingLeft = true;
    roadside.observed = true;
    roadside.offscreen = true;
    roadside.offscreenSince = s.gameSeconds - 100.0;
    roadside.tank = {true, 1.75};
    m.roadsideMotors.push_back(roadside);

    // A motorbike-taxi order with the rider on board.
    s.ojolOrder.scene = "Derode";
    s.ojolOrder.pickup = {120.5f, 0.1f};
    s.ojolOrder.destination = {520.25f, 0.1f};
    s.ojolOrder.hasPassenger = true;
    s.ojolOrder.pickupMapComplete = true;
    s.ojolOrder.distanceKm = 4;
    s.ojolOrder.passengerIndex = 3;
    s.derodeOriginBlock = (std::int64_t{1} << 40) + 7;
    s.hasDerodePosition = true;
    s.derodeFacingLeft = true;
    s.derodePosition = {0.3f, 1e-30f};
    s.derodeReturnScene = "GamePlay";

    // Phone messages: read receipts, rent notices, fuel bills and showroom warnings.
    s.phoneMessages.readDebts = {{"Warteg", 15'000}, {"WarungKelontong", 22'000}};
    s.phoneMessages.rentalNotices.push_back(
        {kYear - 86'400.0, 800'000, 200'000, 1, false, false, true});
    s.phoneMessages.readRentalNotices = 1;
    s.phoneMessages.fuelBills = {{10'000, 8'000}, {8'000, 18'000}};
    s.phoneMessages.readFuelBills = 1;
    s.phoneMessages.showroomWarnings.push_back(
        {kYear - 3'600.0, ShowroomMotor::Sport, 5, 1'475'000});
    s.phoneMessages.readShowroomWa = 1;
    s.phoneMessages.readShowroomSms = 1;

    // A date that was missed.
    s.dating.status = DatingAppointment::Missed;
    s.dating.likedProfiles = 0b1011;
    s.dating.sender = 3;
    s.dating.messageAt = kYear - 7'200.0;
    s.dating.meetingAt = kYear - 3'600.0;
    s.dating.unread = true;
    s.dating.hasMissedMessage = true;
    s.dating.missedSender = 3;

    // The bag: the worn clothes, the phone, the charm and groceries.
    s.inventory.Add(PhoneInventory::ItemId(4), "HP RAM 4 GB", "Elektronik", 1, "HP bekas.");
    s.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 2, std::nullopt);
    s.inventory.Add("kelontong/roti", "Roti", "Makanan", 3, "Roti manis.");

    s.batuBacanExpiresAt = s.gameSeconds + 600.5;
    s.bathWaterPercent = 37;
    s.bathElectricityHundredths = 1'234;
    s.electricityTokenHundredths = 9007199254740993;  // not a double
    s.lastBathGameSeconds = s.gameSeconds - 40'000.125;
    s.lastPocongArrivalDay = 362;
    s.halalIncome = 12'345'678;
    s.haramIncome = 345'000;
    s.theftIncome = 120'000;
    s.scavenging.blocks = {{-4, 0b101, kYear + 1'000.0}, {(std::int64_t{1} << 50), 127, 0.5}};
    using Place = RentalGameState::CreditLocation;
    for (Place p : {Place::Warteg, Place::Padang, Place::HighwayWarteg, Place::Kelontong,
                    Place::Fuel, Place::Workshop})
        s.RecordTitleCredit(p);
    s.pedestrianDuelWins = 7;
    s.policeEncounterResolved = true;
    s.policeFightReportPending = true;
    s.policeRentalReportPending = true;
    s.policeReleaseAt = kYear - 50'000.0;
    s.policeReturnAt = s.gameSeconds + 7'200.0;
    s.debtCollectorReturnAt = s.gameSeconds + 3'600.0;
    s.policeSentenceAfterDuel = true;

    // The kitchen: gas half used, groceries stored, dishes waiting.
    s.kitchen.gasPercent = 55;
    s.kitchen.cylinderCarried = true;
    s.kitchen.regulatorMisaligned = true;
    s.kitchen.dryStoveFireAt = s.gameSeconds + 90.0;
    s.kitchen.usesIngredientUnits = true;
    s.kitchen.ingredients = {250, 1'000, 3, 2, 40};
    s.kitchen.dirty = {1, 2, 0, 1};

    s.savedScene = "Perumahan";
    s.houseReturnBlock = -9;
    s.hasHouseReturn = true;
    s.houseReturnFacingLeft = true;
    s.houseReturnPosition = {-42.75f, 3.4e38f};
    s.enteredHouses = {"rumah-3", "rumah-17"};
    s.money = 1'234'567;
    s.cashAidReceipt = "aid-2027-10-30";
    s.debt = 200'000;
    s.phase = RentalPhase::WaitingPayment;
    s.deadline = s.gameSeconds + 5'000.0;
    s.nextBill = 2 * kYear;
    s.requiredPayment = 200'000;
    s.ratnaArrival = s.gameSeconds + 120.0;
    s.ratnaCollecting = true;
    s.ratnaCollectionDismissed = true;
    s.hasPlayerPosition = true;
    s.playerX = 0.1f;
    s.playerY = -7.25f;
    s.facingLeft = true;
    s.caughtPickpocket = true;
    s.rentalRoomRetained = true;
    return s;
}

RentalGameState DeadLife() {
    RentalGameState s;
    s.runId = "deadbeef00112233445566778899aabb";
    s.nickname = "Udin";
    s.gameSeconds = 3 * RentalGameState::DaySeconds + 1'234.5;
    s.vitals.hp = 0.0;
    s.vitals.hunger = 0.0;
    s.vitals.hydration = 12.5;
    s.vitals.energy = 3.0;
    s.vitals.deathCause = "Kelaparan";
    s.money = 350;
    s.halalIncome = 30'350;
    s.warteg.debt = 6'000;
    s.RecordTitleCredit(RentalGameState::CreditLocation::Warteg);
    s.savedScene = "GamePlay";
    s.phase = RentalPhase::FirstDemand;
    return s;
}

// ---- the profiles around them

struct Golden {
    const char* name;
    RentalGameState life;
    LifeSaveProfile profile;  // its life is filled from `life`
};

std::vector<Golden> Goldens() {
    std::vector<Golden> out;

    LifeSaveProfile fresh;
    fresh.lifeRevision = 639'000'000'000'000'000;
    fresh.progressRevision = fresh.lifeRevision;
    out.push_back({"new-life", NewLife(), fresh});

    LifeSaveProfile busy;
    busy.owner = "player-7f3a";
    busy.lifeRevision = 639'123'456'789'012'345;
    busy.progressRevision = busy.lifeRevision + 17;
    busy.historyRevision = 639'000'000'000'000'001;
    busy.preferencesRevision = 1;
    busy.history.entries.push_back({"aa11bb22cc33dd44ee55ff6600778899", "Budi", "04/11/2026 21:15",
                                    "Dehidrasi", "Derode", -1'500});
    busy.pendingId = "aid-2027-11-01";
    busy.pendingAmount = 50'000;
    busy.offlineAidDueUtcTicks = 639'124'000'000'000'000;
    busy.preferences.effects = 0.3f;
    busy.preferences.music = 0.1f;
    busy.preferences.hideFight = true;
    busy.preferences.hidePakOgahTutorial = true;
    out.push_back({"year-old-life", YearOldLife(), busy});

    LifeSaveProfile dead;
    dead.lifeRevision = 639'050'000'000'000'000;
    dead.progressRevision = dead.lifeRevision;
    dead.historyRevision = dead.lifeRevision;
    dead.history.entries.push_back({"deadbeef00112233445566778899aabb", "Udin", "04/11/2026 08:20",
                                    "Kelaparan", "Pinggiran Kota", 350});
    dead.preferences.music = 0.0f;
    out.push_back({"dead-life", DeadLife(), dead});
    return out;
}

engine::Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const engine::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class GoldenSave : public testing::TestWithParam<const char*> {
protected:
    static Golden Find(const char* name) {
        for (Golden& g : Goldens()) {
            if (std::string(g.name) == name)
                return g;
        }
        throw std::logic_error(name);
    }
    static std::string LifePath(const char* name) { return kGoldenDir + name + ".life.json"; }
    static std::string SavePath(const char* name) { return kGoldenDir + name + ".dat"; }
};

// Run once with KV_WRITE_GOLDEN_SAVES=1 to make the files; an ordinary run only reads them.
TEST_P(GoldenSave, WriteWhenAsked) {
    if (std::getenv("KV_WRITE_GOLDEN_SAVES") == nullptr)
        GTEST_SKIP() << "set KV_WRITE_GOLDEN_SAVES=1 to write the golden saves";
    Golden g = Find(GetParam());
    SaveValidator::Validate(g.life);
    g.profile.life = LifeText(g.life);
    SaveValidator::ValidateProfile(g.profile);
    std::filesystem::create_directories(kGoldenDir);
    std::ofstream(LifePath(g.name), std::ios::binary | std::ios::trunc) << g.profile.life;
    WriteBytes(SavePath(g.name), SavePayload::Encode(g.profile));
}

TEST_P(GoldenSave, LifeWrittenAgainKeepsEveryKeyAndReadsTheSame) {
    const std::string text = ReadText(LifePath(GetParam()));
    ASSERT_FALSE(text.empty()) << LifePath(GetParam());
    const RentalGameState life = engine::Json::parse(text).get<RentalGameState>();
    const std::string again = LifeText(life);
    EXPECT_EQ(MissingFrom(engine::Json::parse(text), engine::Json::parse(again), ""), "");
    EXPECT_EQ(engine::Json::parse(again).get<RentalGameState>(), life);
}

// The year-old life is in the current layout throughout, so loading it (migration and
// validation included) changes nothing either. (A new life still has the old cigarette and
// kitchen layouts that the first load converts.)
TEST(GoldenSaveTest, CurrentLifeLoadsUnchanged) {
    const std::string text = ReadText(kGoldenDir + "year-old-life.life.json");
    ASSERT_FALSE(text.empty());
    const RentalGameState migrated = SaveMigration::Parse(text);
    EXPECT_EQ(migrated, engine::Json::parse(text).get<RentalGameState>());
    EXPECT_EQ(MissingFrom(engine::Json::parse(text), engine::Json::parse(LifeText(migrated)), ""),
              "");
}

TEST_P(GoldenSave, ProfileLoadsAndWrittenAgainKeepsEveryKey) {
    const engine::Bytes bytes = ReadBytes(SavePath(GetParam()));
    ASSERT_FALSE(bytes.empty()) << SavePath(GetParam());
    const SavePayload::Decoded decoded = SavePayload::Decode(bytes);
    ASSERT_EQ(decoded.magic, SavePayload::ProfileMagic);
    const LifeSaveProfile profile = SaveMigration::ParseProfile(decoded.text);
    EXPECT_EQ(profile.life, ReadText(LifePath(GetParam())));
    SaveMigration::ValidateLife(profile);
    const SavePayload::Decoded again = SavePayload::Decode(SavePayload::Encode(profile));
    EXPECT_EQ(again.magic, SavePayload::ProfileMagic);
    EXPECT_EQ(MissingFrom(engine::Json::parse(decoded.text), engine::Json::parse(again.text), ""),
              "");
    // And what it holds is the profile described here.
    Golden g = Find(GetParam());
    g.profile.life = profile.life;
    const SavePayload::Decoded described = SavePayload::Decode(SavePayload::Encode(g.profile));
    EXPECT_EQ(
        MissingFrom(engine::Json::parse(decoded.text), engine::Json::parse(described.text), ""),
        "");
}

// The files hold the lives this test describes: a change to a builder above without new files
// (or new files from another build) shows here.
TEST_P(GoldenSave, FilesHoldTheLivesDescribedHere) {
    const Golden g = Find(GetParam());
    EXPECT_EQ(engine::Json::parse(ReadText(LifePath(g.name))).get<RentalGameState>(), g.life);
}

INSTANTIATE_TEST_SUITE_P(Lives, GoldenSave,
                         testing::Values("new-life", "year-old-life", "dead-life"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace kv
