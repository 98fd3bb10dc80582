// Long random lives: every operation the game applies to a life, in random order with random
// arguments and random save failures, must leave a record that the save would accept.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "engine/base/Random.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveValidator.h"
#include "game/phone/CreditorDebts.h"
#include "game/phone/PinjolTransaction.h"
#include "game/shops/KelontongOrder.h"
#include "game/shops/KelontongPurchase.h"
#include "game/shops/ShopCreditPayment.h"
#include "game/shops/ShowroomPurchase.h"
#include "game/shops/WartegMeal.h"
#include "game/shops/WartegOrder.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

using test::Day;
using test::Hour;

const std::array<const char*, 5> Scenes = {"GamePlay", "Perumahan", "HighwaySilver", "Derode",
                                           "HighwayUTurnTopDown"};

// Plays one life from one seed. Each step draws an operation, and the operation draws its
// arguments from the same rng_, so one extra or missing draw changes everything that follows for
// that seed. scene_ lives beside the record and has to agree with its RentalRoomOccupied flag.
class RandomLife {
public:
    explicit RandomLife(int seed) : rng_(seed) {}

    RentalGameState& State() { return s_; }
    const std::string& LastStep() const { return step_; }

    void Step() {
        using Op = void (RandomLife::*)();
        // The first number is a weight, not a percentage. The weights add up to 122, so Live takes
        // about a quarter of the steps. A new entry makes the others rarer and changes the life
        // that each seed produces.
        static const std::vector<std::pair<int, Op>> ops = {
            {30, &RandomLife::Live},    {6, &RandomLife::Earn},        {3, &RandomLife::Steal},
            {4, &RandomLife::Hurt},     {10, &RandomLife::Eat},        {10, &RandomLife::Revive},
            {4, &RandomLife::Spend},    {8, &RandomLife::Rent},        {10, &RandomLife::PayRent},
            {3, &RandomLife::Bath},     {2, &RandomLife::Charm},       {4, &RandomLife::BuyBike},
            {6, &RandomLife::MoveBike}, {4, &RandomLife::Kiosk},       {4, &RandomLife::Eatery},
            {3, &RandomLife::PayBike},  {2, &RandomLife::Repossess},   {3, &RandomLife::Loan},
            {3, &RandomLife::Phone},    {2, &RandomLife::ChangeScene}, {1, &RandomLife::Reload},
        };
        int total = 0;
        for (const auto& op : ops)
            total += op.first;
        // Walks the table, taking off each weight until the pick falls inside one. A pick of 37
        // loses 30 for Live and 6 for Earn, and the 1 left is below 3, so Steal runs.
        int pick = rng_.Next(total);
        for (const auto& op : ops) {
            if (pick < op.first) {
                (this->*op.second)();
                break;
            }
            pick -= op.first;
        }
        // Runs after every operation, even one that did nothing, because an operation may shut the
        // door while bikes are still stored inside. The record is checked only after this.
        Refresh();
    }

private:
    int Int(int lo, int hi) { return rng_.Next(lo, hi); }  // hi exclusive
    bool Chance(double p) { return rng_.NextDouble() < p; }
    RentalGameState::SaveCallback Save() {
        // The outcome is drawn when the callback is made, not when it is called, so the number of
        // draws does not depend on whether the operation reaches its save. About 15 in 100 saves
        // fail.
        bool ok = !Chance(0.15);
        return [ok] { return ok; };
    }
    ShowroomMotor AnyModel() { return static_cast<ShowroomMotor>(Int(0, 4)); }

    // What the scene's life controller does after every change.
    void Refresh() {
        s_.RefreshRentalParking(false, false);
        s_.showroom.ObserveMotorsOutsideScene(s_.gameSeconds, scene_);
        CreditorDebts::ForgetChangedReceipts(s_);
    }

    void Live() {
        // From under a second to days, each stretched by a factor from 0.5 up to 1.5: the 16 hour
        // entry gives 8 to 24 hours, the 2 day entry 1 to 3 days.
        static const std::array<double, 6> spans = {0.4, 24, 600, 3 * Hour, 16 * Hour, 2 * Day};
        double span = spans[Int(0, 6)] * (0.5 + rng_.NextDouble());
        // Now and then sleep up to just past the next rent event, where most rules meet.
        if (Chance(0.08)) {
            // Takes the bill or the deadline, whichever comes first, then lands on it or 60 or 120
            // seconds after it. A deadline that has passed, or is -1 for none, is skipped, or the
            // span would run backwards.
            double next = s_.nextBill;
            if (s_.deadline > s_.gameSeconds)
                next = std::min(next, s_.deadline);
            span = next - s_.gameSeconds + Int(0, 3) * 60;
        }
        auto activity = static_cast<LifeActivity>(Int(0, 6));
        step_ = "live " + std::to_string(span);
        s_.AdvanceLife(span, activity, s_.RentalRoomOccupied);
    }
    void Earn() {
        // Amounts include zero and small negatives. Twice in 100 the largest 32-bit value comes
        // instead, which a purse with any money in it could not hold as a plain sum.
        int amount = Chance(0.02) ? std::numeric_limits<std::int32_t>::max() : Int(-10, 3000000);
        step_ = "earn " + std::to_string(amount);
        s_.CreditIncome(amount, Chance(0.3), Chance(0.7));
    }
    void Steal() {
        step_ = "steal";
        s_.CreditTheft(Int(-5, 500000));
    }
    void Hurt() {
        step_ = "hurt";
        s_.ApplyVitalsLoss(rng_.NextDouble() * 80, rng_.NextDouble() * 40, rng_.NextDouble() * 30,
                           "Dipukul");
    }
    // A cash purchase at any shop window.
    void Spend() {
        step_ = "spend";
        // Int leaves out its upper end, so the + 1 lets exactly half be spent and keeps the range
        // from being empty at zero money. A purse of 1000 loses 0 to 500.
        s_.money -= Int(0, s_.money / 2 + 1);
    }
    void Eat() {
        step_ = "eat";
        if (s_.vitals.IsDead())
            return;
        // Higher values mean better fed, with 100 as the ceiling: hunger 70 becomes 100, not 130.
        s_.vitals.hunger = std::min(100.0, s_.vitals.hunger + 60);
        s_.vitals.hydration = std::min(100.0, s_.vitals.hydration + 60);
        s_.vitals.energy = std::min(100.0, s_.vitals.energy + 30);
    }
    void Revive() {
        step_ = "revive";
        if (!s_.vitals.IsDead())
            return;
        s_.vitals.hp = PlayerVitals::MaxHp;
        s_.vitals.deathCause.clear();
        s_.showroom.ParkOwnedMotorsAfterRevival(s_.gameSeconds);
    }
    void Rent() {
        // Seven equal draws, with 6 going to the default. Apart from arriving, the calls are made
        // whether or not the lease allows them, so refusals are covered too.
        switch (Int(0, 7)) {
            case 0:
                step_ = "book visit";
                s_.TryBookRatnaVisit(Save());
                break;
            case 1:
                step_ = "arrive";
                if (s_.RatnaIsWalking())
                    s_.FinishRatnaArrival();
                break;
            case 2:
                step_ = "first rental";
                s_.TryPayFirstRental(Save());
                break;
            case 3: {
                step_ = "secured rental";
                std::optional<ShowroomMotor> candidate = s_.showroom.CollateralCandidate();
                s_.TryStartSecuredRental(candidate ? *candidate : AnyModel(), Save());
                break;
            }
            case 4:
                step_ = "dismiss";
                s_.DismissRatnaVisit(Chance(0.5));
                break;
            case 5:
                step_ = "recall";
                s_.TryRecallRatnaForPayment(Save());
                break;
            default:
                step_ = "duel or refusal";
                // Half of these draws keep the room after a duel. A fifth of the rest refuse
                // payment, so refusal comes in 1 of 10 and 4 of 10 do nothing.
                if (Chance(0.5)) {
                    s_.RetainRentalAfterDuel();
                } else if (Chance(0.2)) {
                    s_.RefusePayment();
                }
                break;
        }
    }
    void PayRent() {
        step_ = "pay rent";
        // Pay accepts nothing but the amount asked, so four in five payments use it; purely random
        // sums would hardly ever settle a bill. With nothing asked this sends 0, which is refused.
        std::int32_t amount = Chance(0.8) ? s_.requiredPayment : Int(0, 2000000);
        s_.Pay(amount, Save());
    }
    void Bath() {
        step_ = "bath";
        if (Chance(0.4)) {
            s_.TryBuyElectricityToken(Int(0, 200), Save());
        } else {
            s_.TryUseBath(Chance(0.5), Save());
        }
    }
    void Charm() {
        step_ = "charm";
        if (Chance(0.5))
            s_.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                             std::string_view("Batu bertuah"));
        s_.TryUseBatuBacan(Save());
    }
    void BuyBike() {
        static const std::array<std::int32_t, 5> plans = {0, 5, 12, 24, 36};
        ShowroomMotor model = AnyModel();
        std::int32_t installments = plans[Int(0, plans.size())];
        step_ = "buy bike " + std::to_string(static_cast<int>(model)) + " over " +
                std::to_string(installments);
        // Half of the buyers have their purse raised to a random floor below 40000000, as ordinary
        // income comes in sums under 3000000. std::max never takes money away.
        if (Chance(0.5))
            s_.money = std::max(s_.money, Int(0, 40000000));
        std::string error;
        ShowroomAccount::ShowroomParking parking{"GamePlay", {4.0f, -1.5f}, false};
        ShowroomPurchase::Try(s_, model, installments, error, parking);
    }
    void Kiosk() {
        step_ = "kiosk";
        if (Chance(0.3)) {
            ShopCreditPayment::Pay(s_, s_.kelontong);
            return;
        }
        KelontongOrder basket;
        int lines = Int(1, 4);
        for (int i = 0; i < lines; ++i)
            basket.Add(Int(0, static_cast<int>(basket.packs.size())));
        KelontongPurchase::Buy(basket, s_, Chance(0.5));
    }
    void Eatery() {
        static const std::array<const char*, 5> places = {"Warteg", "NasiPadang", "WartegPerumahan",
                                                          "WartegHighway", "WartegDerode"};
        std::string place = places[Int(0, places.size())];
        step_ = "eat at " + place;
        WartegAccount& account = *s_.DiningAccount(place);
        WartegOrder order(place == "NasiPadang" ? WartegOrder::PadangMenu() : WartegOrder::Menu());
        for (int i = Int(1, 4); i > 0; --i)
            order.Add(Int(0, static_cast<int>(order.Items().size())));
        if (!WartegMeal::Begin(account, order, s_.vitals))
            return;
        account.remainingSeconds = 0;  // the window's eating time is over
        WartegMeal::Finish(account, s_.vitals);
        // The roadside stall of the taxi street takes cash only.
        bool pay = place == "WartegDerode" || Chance(0.5);
        // A paying guest is given what is missing, up to the exact total, so lack of cash cannot
        // stop a payment that was drawn.
        if (pay && s_.money < account.TotalDue())
            s_.money = account.TotalDue();
        std::int32_t paid = 0;
        WartegMeal::Resolve(account, s_, pay, paid);
        // The cash-only stall never gets here, so DiningCreditLocation is not asked about it. For
        // the other four places it has to hold a value, as the result is dereferenced directly.
        if (!pay)
            s_.RecordTitleCredit(*RentalGameState::DiningCreditLocation(place));
    }
    void MoveBike() {
        ShowroomAccount& room = s_.showroom;
        // The guards state what several moves need: a bought bike that is not yet parked, a parked
        // bike in the player's own scene, an open door for storing and retrieving.
        switch (Int(0, 8)) {
            case 0:
                step_ = "park";
                if (room.HasPurchased() && !room.IsMotorParked())
                    room.ParkMotor(scene_, {static_cast<float>(Int(-50, 50)), -2.0f}, Chance(0.5),
                                   Chance(0.2));
                break;
            case 1:
                step_ = "mount";
                if (room.IsMotorParked() && room.ParkedMotorScene() == scene_)
                    room.MountMotor();
                break;
            case 2:
                step_ = "leave city centre";
                room.LeaveCityCenterMotor(s_.gameSeconds, {0.1f, -5.076f});
                break;
            case 3:
                step_ = "watch parked";
                room.ObserveParkedMotorVisibility(s_.gameSeconds, Chance(0.5));
                break;
            case 4:
                step_ = "store";
                if (s_.DoorOpen())
                    room.TryStoreRentalMotor();
                break;
            case 5:
                step_ = "retrieve";
                if (s_.DoorOpen())
                    room.TryRetrieveRentalMotor(AnyModel(), s_.gameSeconds, false);
                break;
            case 6:
                step_ = "mount roadside";
                if (room.RoadsideMotorCount() > 0)
                    room.TryMountRoadsideMotor(Int(0, room.RoadsideMotorCount()));
                break;
            default:
                step_ = "ride";
                room.ConsumeMotorFuel(Int(0, 20000), 10);
                room.TryRefuelActiveMotor(rng_.NextDouble() * 4);
                break;
        }
    }
    void PayBike() {
        step_ = "pay bike";
        std::int64_t amount = 0;
        s_.showroom.TryPay(s_.gameSeconds, s_.money, amount, Chance(0.5));
    }
    void Repossess() {
        step_ = "repossess";
        bool used = Chance(0.5);
        const ShowroomAccount::Credit credit =
            used ? s_.showroom.usedCredit : s_.showroom.MonthlyCredit();
        // Besides the overdue case, 3 in 10 draws repossess anyway, so the record has to stay
        // valid whatever the state of the credit. The same flag picks the credit and the
        // repossession.
        if (credit.IsTwoDaysOverdue(s_.gameSeconds) || Chance(0.3))
            s_.showroom.RepossessFinancedMotor(used);
    }
    void Loan() {
        step_ = "loan";
        using Stage = PinjolAccount::Stage;
        Stage stage = s_.pinjol.stage;
        if (stage == Stage::Active) {
            PinjolTransaction::Pay(s_, Save());
        } else if (stage != Stage::Paid && stage != Stage::Pending) {
            // Moves one stage on by number, which relies on the order of the enumerators. Approved
            // and IdentityPhoto are given their next stage by name, and a loan in Pending or Paid
            // is left alone.
            auto next = static_cast<Stage>(static_cast<int>(stage) + 1);
            if (stage == Stage::Approved)
                next = Stage::Active;
            if (stage == Stage::IdentityPhoto)
                next = Stage::Pending;
            PinjolTransaction::Change(s_, stage, next, Save());
        }
    }
    void Phone() {
        step_ = "phone";
        if (!s_.phoneCredit.IsActive() && Chance(0.5)) {
            int ram = Int(1, 5) * 2;
            // Credit starts only when the inventory took the phone, so no debt is left for one
            // that was not added.
            if (s_.inventory.Add(PhoneInventory::ItemId(ram), "HP", "Elektronik", 1,
                                 std::string_view("Ponsel")))
                s_.phoneCredit = PhoneCredit::ForPurchase(Int(500000, 3000000), s_.gameSeconds);
            // Selects the best phone owned, not the one just bought: with an 8 at hand, buying a 4
            // keeps the 8.
            s_.phoneBattery.SelectPhone(PhoneInventory::BestOwnedRam(s_.inventory));
        } else if (Chance(0.5)) {
            std::int64_t amount = 0;
            s_.phoneCredit.TryPay(s_.gameSeconds, s_.money, amount);
        } else if (s_.phoneBattery.ram > 0) {
            // Charging toggles. A free phone goes to the room socket while the player is in the
            // room, otherwise onto the active motor, and stays unplugged if there is neither.
            if (s_.phoneBattery.IsCharging()) {
                s_.phoneBattery.Unplug();
            } else if (s_.RentalRoomOccupied) {
                s_.phoneBattery.PlugAtLocation(RentalGameState::RoomScene,
                                               RentalGameState::RoomSocketId, "Kamar", 0);
            } else if (s_.ActiveMotor()) {
                s_.phoneBattery.PlugOnMotor(*s_.ActiveMotor());
            }
        }
    }
    void ChangeScene() {
        // The room can be entered only through an open door.
        bool room = s_.DoorOpen() && Chance(0.4);
        scene_ = room ? RentalGameState::RoomScene : Scenes[Int(0, Scenes.size())];
        step_ = "go to " + scene_;
        s_.RentalRoomOccupied = room;
        // A phone on a motor comes off once no motor is active. One left at the room socket stays
        // plugged in while the player is away.
        if (s_.phoneBattery.OnMotor() && !s_.ActiveMotor())
            s_.phoneBattery.Unplug();
    }
    // Travel and saving copy the record through JSON (kept rare: it is the slowest step).
    void Reload() {
        step_ = "reload";
        if (!Chance(0.25))
            return;
        bool occupied = s_.RentalRoomOccupied;
        RentalGameState copy = s_.Copy();
        ASSERT_EQ(copy, s_);
        s_ = copy;
        // Put back by hand so the life stays where it was, whatever the copy holds for this flag.
        s_.RentalRoomOccupied = occupied;
    }

    engine::SubtractiveRandom rng_;
    RentalGameState s_;
    std::string scene_ = "GamePlay";
    std::string step_;
};

int SeedCount() {
    const char* env = std::getenv("KV_RANDOM_LIVES");
    // Unset gives 24. atoi turns text that is no number into 0, which is lifted to 1: "abc" runs
    // one life, "200" runs 200.
    return env ? std::max(1, std::atoi(env)) : 24;
}

TEST(RandomLifeTest, EveryStepLeavesARecordTheSaveAccepts) {
    const int lives = SeedCount();
    // Seeds run from 1 up, so replaying seed 37 means asking for at least 37 lives. The default
    // checks 24 times 1500, or 36000 records.
    for (int seed = 1; seed <= lives; ++seed) {
        RandomLife life(seed);
        for (int step = 0; step < 1500; ++step) {
            life.Step();
            // ASSERT_EQ inside Reload leaves only Reload, so the test has to look for its failure
            // and stop here.
            if (HasFatalFailure())
                return;
            try {
                SaveValidator::Validate(life.State());
            } catch (const SaveError& error) {
                FAIL() << error.what() << "\nseed " << seed << ", step " << step << " ("
                       << life.LastStep() << ")\n"
                       << engine::Json(life.State()).dump(1);
            }
        }
        // A long life reads back as the same record.
        RentalGameState back =
            engine::Json::parse(engine::Json(life.State()).dump()).get<RentalGameState>();
        // Compared after a trip through printed text, so fractional seconds also have to survive
        // being written out and read back.
        ASSERT_EQ(back, life.State()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kv
