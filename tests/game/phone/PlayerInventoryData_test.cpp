/*
 * Covers the bag of owned items and the phone ids kept in it. Add and Remove work all or nothing:
 * a refused call leaves the rows as they were. Add stacks onto a row with the same id or appends a
 * new one, and Remove deletes a row once its quantity reaches zero. IsValid applies the same
 * limits to rows that did not come through Add, such as those read from JSON. PhoneInventory keeps
 * no data of its own here: it reads the RAM size out of an item id and searches a bag for the
 * largest.
 */
#include "game/phone/PlayerInventoryData.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "game/phone/PhoneInventory.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

const char* kNoodleId = "kelontong/indomie-goreng";

// A new bag already has four worn items, so the noodles become the fifth row, at index 4.
PlayerInventoryData BagWithNoodles(std::int32_t quantity) {
    PlayerInventoryData bag;
    EXPECT_TRUE(bag.Add(kNoodleId, "Indomie Goreng", "Makanan instan", quantity, "Mi instan."));
    return bag;
}

TEST(PlayerInventoryDataTest, NewBagHoldsTheFourWornItems) {
    const PlayerInventoryData bag;
    const std::vector<OwnedItem> expected{
        {"singlet", "Kaus singlet", "Perlengkapan", "Kaus singlet yang sedang dikenakan karakter.",
         1, true},
        {"shorts", "Celana pendek", "Perlengkapan", "Celana pendek yang sedang dikenakan karakter.",
         1, true},
        {"sandals", "Sandal jepit", "Perlengkapan", "Sandal yang sedang dipakai untuk berjalan.", 1,
         true},
        {"towel", "Handuk merah", "Perlengkapan", "Handuk merah yang tersampir di bahu karakter.",
         1, true},
    };
    // Vector equality also checks the order of the rows, which the later index checks rely on.
    EXPECT_EQ(bag.items, expected);
    EXPECT_TRUE(bag.IsValid());
    EXPECT_EQ(std::string(PlayerInventoryData::StolenCategory), "Barang Curian");
}

TEST(PlayerInventoryDataTest, AddingToAHeldIdNeedsTheSameNameAndCategory) {
    PlayerInventoryData bag = BagWithNoodles(2);
    ASSERT_TRUE(bag.Add(kNoodleId, "Indomie Goreng", "Makanan instan", 3, "Other text."));
    EXPECT_EQ(bag.Quantity(kNoodleId), 5);
    EXPECT_EQ(bag.Find(kNoodleId)->description, "Mi instan.");  // the first text stays
    EXPECT_EQ(bag.items.size(), 5u);

    const PlayerInventoryData before = bag;
    // Either a different name or a different category is enough to refuse the stack, even though
    // the id matches.
    EXPECT_FALSE(bag.Add(kNoodleId, "Indomie", "Makanan instan", 1, ""));
    EXPECT_FALSE(bag.Add(kNoodleId, "Indomie Goreng", "Makanan", 1, ""));
    EXPECT_EQ(bag, before);
    EXPECT_TRUE(bag.Add("KELONTONG/indomie-goreng", "X", "Y", 1, ""));  // ids are case-sensitive
    EXPECT_EQ(bag.items.size(), 6u);
}

TEST(PlayerInventoryDataTest, StackCannotPassTheThirtyTwoBitLimit) {
    PlayerInventoryData bag = BagWithNoodles(2'147'483'600);
    // 2,147,483,600 + 100 would pass 2,147,483,647, and the call adds nothing instead of filling
    // up to the limit. The 47 below reaches the limit exactly and is accepted.
    EXPECT_FALSE(bag.Add(kNoodleId, "Indomie Goreng", "Makanan instan", 100, ""));
    EXPECT_EQ(bag.Quantity(kNoodleId), 2'147'483'600);
    EXPECT_TRUE(bag.Add(kNoodleId, "Indomie Goreng", "Makanan instan", 47, ""));
    EXPECT_EQ(bag.Quantity(kNoodleId), 2'147'483'647);
}

TEST(PlayerInventoryDataTest, AThousandKindsAtMost) {
    PlayerInventoryData bag;
    // The limit counts rows, and the four worn items are among them, so the loop adds 996.
    for (int i = static_cast<int>(bag.items.size()); i < 1000; ++i) {
        ASSERT_TRUE(bag.Add("item/" + std::to_string(i), "Barang", "Barang", 1, ""));
    }
    EXPECT_FALSE(bag.Add("item/new", "Barang", "Barang", 1, ""));
    EXPECT_EQ(bag.items.size(), 1000u);
    // A full bag still accepts more of an id it holds, because no new row is needed: 1 + 4 gives
    // 5.
    EXPECT_TRUE(bag.Add("item/500", "Barang", "Barang", 4, ""));
    EXPECT_EQ(bag.Quantity("item/500"), 5);
    EXPECT_TRUE(bag.IsValid());
}

TEST(PlayerInventoryDataTest, AddRefusesBadArguments) {
    // Each string is one character past its limit: 64 for an id, 80 for a name, 32 for a category
    // and 300 for a description.
    const std::string longId(65, 'a');
    const std::string longName(81, 'n');
    const std::string longCategory(33, 'c');
    const std::string description300(300, 'd');
    const std::string description301(301, 'd');
    // 100 characters of three bytes each: counted as characters, not bytes.
    std::string dashes;
    for (int i = 0; i < 100; ++i)
        dashes += "\u2013";
    struct Row {
        const char* what;
        std::string id, name, category;
        std::int32_t quantity;
        // Optional, because an empty description is accepted while a missing one is refused.
        std::optional<std::string> description;
        bool added;
    };
    // Blank means empty or white space alone, and is refused for the id, name and category. The
    // wide row joins three runs of 100 dashes: 300 characters in 900 bytes, which still fits.
    const Row rows[] = {
        {"plain", "a", "b", "c", 1, "", true},
        {"empty id", "", "b", "c", 1, "", false},
        {"blank id", " \t", "b", "c", 1, "", false},
        {"blank name", "a", "  ", "c", 1, "", false},
        {"empty category", "a", "b", "", 1, "", false},
        {"id of 64", std::string(64, 'a'), "b", "c", 1, "", true},
        {"id of 65", longId, "b", "c", 1, "", false},
        {"name of 81", "a", longName, "c", 1, "", false},
        {"category of 33", "a", "b", longCategory, 1, "", false},
        {"description of 300", "a", "b", "c", 1, description300, true},
        {"description of 301", "a", "b", "c", 1, description301, false},
        {"wide characters", "a", "b", "c", 1, dashes + dashes + dashes, true},
        {"missing description", "a", "b", "c", 1, std::nullopt, false},
        {"zero quantity", "a", "b", "c", 0, "", false},
        {"negative quantity", "a", "b", "c", -3, "", false},
    };
    for (const Row& row : rows) {
        PlayerInventoryData bag;
        const PlayerInventoryData before = bag;
        std::optional<std::string_view> description;
        // The view points into the row's own string, which outlives the call. Left unset, it
        // passes the missing description on to Add.
        if (row.description)
            description = *row.description;
        EXPECT_EQ(bag.Add(row.id, row.name, row.category, row.quantity, description), row.added)
            << row.what;
        if (!row.added) {
            EXPECT_EQ(bag, before) << row.what;
        }
    }
}

TEST(PlayerInventoryDataTest, Remove) {
    struct Row {
        const char* what;
        const char* id;
        std::int32_t quantity;
        bool removed;
        std::int64_t left;
    };
    // Each row starts from five noodles. Asking for six removes none instead of the five there
    // are, and zero or negative amounts are refused, so Remove cannot be used to add.
    const Row rows[] = {
        {"some", kNoodleId, 2, true, 3},
        {"all deletes the row", kNoodleId, 5, true, 0},
        {"more than held", kNoodleId, 6, false, 5},
        {"zero", kNoodleId, 0, false, 5},
        {"negative", kNoodleId, -1, false, 5},
        {"missing id", "kelontong/sprite", 1, false, 5},
    };
    for (const Row& row : rows) {
        PlayerInventoryData bag = BagWithNoodles(5);
        EXPECT_EQ(bag.Remove(row.id, row.quantity), row.removed) << row.what;
        EXPECT_EQ(bag.Quantity(kNoodleId), row.left) << row.what;
        // A row with nothing left must be gone, not kept at quantity 0, so Find returns null
        // exactly when the count is zero.
        EXPECT_EQ(bag.Find(kNoodleId) != nullptr, row.left > 0) << row.what;
    }
    PlayerInventoryData bag = BagWithNoodles(1);
    EXPECT_FALSE(bag.Remove("towel", 1));  // worn items stay
    EXPECT_EQ(bag.Quantity("towel"), 1);
    // This item shares its category with the worn ones but is not equipped. It sits at index 5
    // until the noodles at index 4 are removed, then moves up one place, with the towel still at
    // index 3.
    ASSERT_TRUE(bag.Add("silver-paint", "Cat silver", "Perlengkapan", 1, ""));
    ASSERT_TRUE(bag.Remove(kNoodleId, 1));
    EXPECT_EQ(bag.items.back().id, "silver-paint");  // the others keep their order
    EXPECT_EQ(bag.items[3].id, "towel");
}

TEST(PlayerInventoryDataTest, SaveCheck) {
    struct Row {
        const char* what;
        OwnedItem item;
        bool valid;
    };
    // The last row is sound on its own and fails because a new bag already holds a towel: ids must
    // be unique across the bag.
    const Row rows[] = {
        {"plain", {"a", "b", "c", "", 1, false}, true},
        {"blank id", {" ", "b", "c", "", 1, false}, false},
        {"blank name", {"a", "", "c", "", 1, false}, false},
        {"blank category", {"a", "b", "\n", "", 1, false}, false},
        {"long id", {std::string(65, 'x'), "b", "c", "", 1, false}, false},
        {"long name", {"a", std::string(81, 'x'), "c", "", 1, false}, false},
        {"long category", {"a", "b", std::string(33, 'x'), "", 1, false}, false},
        {"long description", {"a", "b", "c", std::string(301, 'x'), 1, false}, false},
        {"zero quantity", {"a", "b", "c", "", 0, false}, false},
        {"id twice", {"towel", "Handuk", "Perlengkapan", "", 1, false}, false},
    };
    for (const Row& row : rows) {
        PlayerInventoryData bag;
        // Pushed straight into the list, since Add would turn these rows away before IsValid could
        // see them.
        bag.items.push_back(row.item);
        EXPECT_EQ(bag.IsValid(), row.valid) << row.what;
    }
    PlayerInventoryData full;
    full.items.assign(1001, OwnedItem{});
    for (std::size_t i = 0; i < full.items.size(); ++i) {
        // Distinct ids and otherwise sound rows leave the count of 1001 as the one thing wrong, so
        // dropping a single row makes the bag valid. The worn items are gone by then, which shows
        // that IsValid does not require them.
        full.items[i] = OwnedItem{"id" + std::to_string(i), "n", "c", "", 1, false};
    }
    EXPECT_FALSE(full.IsValid());
    full.items.pop_back();
    EXPECT_TRUE(full.IsValid());
}

TEST(PlayerInventoryDataTest, JsonKeysAndRoundTrip) {
    PlayerInventoryData bag = BagWithNoodles(3);
    const engine::Json j = bag;
    EXPECT_EQ(test::KeysOf(j), std::vector<std::string>{"items"});
    EXPECT_EQ(test::KeysOf(j["items"][0]),
              (std::vector<std::string>{"id", "name", "category", "description", "quantity",
                                        "equipped"}));
    EXPECT_EQ(test::RoundTrip(bag), bag);
    // A null list throws while it is being read, before IsValid could be asked, and so does a row
    // with a null description.
    EXPECT_THROW(engine::Json::parse(R"({"items": null})").get<PlayerInventoryData>(),
                 engine::JsonShapeError);
    EXPECT_THROW(engine::Json::parse(R"({"items": [{"id": "a", "description": null}]})")
                     .get<PlayerInventoryData>(),
                 engine::JsonShapeError);
}

TEST(PhoneInventoryTest, PhoneIds) {
    EXPECT_EQ(PhoneInventory::ItemId(4), "hp/ram-4");
    struct Row {
        const char* id;
        bool phone;
        int ram;
    };
    // The prefix is case-sensitive and what follows must be a whole positive number with nothing
    // after it. Zero, a second minus sign, a trailing letter and a number too large for an int all
    // fail.
    const Row rows[] = {{"hp/ram-16", true, 16},   {"hp/ram-1", true, 1},
                        {"hp/ram-0", false, 0},    {"hp/ram-a", false, 0},
                        {"hp/ram-", false, 0},     {"hp/ram--2", false, 0},
                        {"HP/ram-4", false, 0},    {"hp/ram-4x", false, 0},
                        {"kelontong/a", false, 0}, {"hp/ram-99999999999", false, 0}};
    for (const Row& row : rows) {
        // Starts at -1 so that the 0 expected on failure shows TryGetRam writes the output even
        // when it returns false.
        int ram = -1;
        EXPECT_EQ(PhoneInventory::TryGetRam(row.id, ram), row.phone) << row.id;
        EXPECT_EQ(ram, row.ram) << row.id;
    }
}

TEST(PhoneInventoryTest, BestOwnedRam) {
    PlayerInventoryData bag;
    EXPECT_EQ(PhoneInventory::BestOwnedRam(bag), 0);
    ASSERT_TRUE(bag.Add("hp/ram-2", "Ponsel", "Elektronik", 1, "Ponsel dengan RAM 2 GB."));
    ASSERT_TRUE(bag.Add("hp/ram-8", "Ponsel", "Elektronik", 1, "Ponsel dengan RAM 8 GB."));
    // Add does not check the form of phone ids, so this one gets into the bag; the search has to
    // pass over it.
    ASSERT_TRUE(bag.Add("hp/ram-x", "Ponsel", "Elektronik", 1, ""));
    EXPECT_EQ(PhoneInventory::BestOwnedRam(bag), 8);
    // Add refuses a quantity of 0, so the row is pushed directly. The search must look at the
    // quantity as well as the id, or it would answer 12.
    bag.items.push_back({"hp/ram-12", "Ponsel", "Elektronik", "", 0, false});  // none held
    EXPECT_EQ(PhoneInventory::BestOwnedRam(bag), 8);
}

}  // namespace
}  // namespace kv
