/*
 * Checks decoding ahead of a load: folders are queued, files are decoded, and a later take hands
 * each result over once. The fixture writes a small asset tree and installs a decoder that counts
 * its runs per file. Later tests add a finisher, which completes decoded items in slices during
 * Finish calls, and pass in work or objects of their own. The prefetch state is global, so each
 * test begins with a decoder set in SetUp and ends by forgetting what it queued. Loops that wait
 * for workers give up after ten seconds rather than hang.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A stand-in decoder: ".pic" files decode to their text upper-cased; "bad" ones throw.
class ResourcePrefetchTest : public ::testing::Test {
protected:
    // Builds the tree under a folder named after the running test, so that tests do not share
    // files, and removes leftovers first. The root is set before anything is queued, since folder
    // names are relative to it.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("kv_prefetch_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        Write("street/House.pic", "house");
        Write("street/Deeper/Tree.pic", "tree");
        Write("street/Broken.pic", "bad");
        Write("street/notes.txt", "not a picture");
        Write("menu/Skyline.pic", "skyline");
        Resources::SetRoot(root);
        ResourcePrefetch::SetDecoder({".pic"}, [this](const ResourceFile& file) {
            {
                // Decodes may run on worker threads while the test reads the counts. The inner
                // block releases the lock before the decoding itself.
                std::lock_guard lock(mutex);
                ++decodes[file.file.filename().string()];
            }
            if (file.bytes == "bad")
                throw std::runtime_error("cannot decode");
            std::string text = file.bytes;
            for (char& c : text)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return std::static_pointer_cast<void>(std::make_shared<std::string>(text));
        });
    }
    // Forgets queued work first, while the folder and the fixture captured by the decoder still
    // exist. Clearing the decoder then drops the lambda that holds this fixture's address.
    void TearDown() override {
        ResourcePrefetch::Forget();
        ResourcePrefetch::SetDecoder({}, nullptr);
        Resources::ResetRoot();
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Takes an item out of the prefetch and returns its text, or a marker when there is none. The
    // cast fits only items made by the decoder from SetUp, which stores a std::string; tests with
    // a Partial decoder must cast for themselves.
    std::string Taken(const std::string& rel) {
        auto item = ResourcePrefetch::Take(root / rel);
        return item ? *std::static_pointer_cast<std::string>(item) : std::string("<none>");
    }
    // Reads a count under the lock; a name never decoded is inserted with 0.
    int Decodes(const std::string& name) {
        std::lock_guard lock(mutex);
        return decodes[name];
    }

    fs::path root;
    std::mutex mutex;
    std::map<std::string, int> decodes;
};

TEST_F(ResourcePrefetchTest, GivesEachQueuedFileDecodedOnceThenLetsItGo) {
    ResourcePrefetch::Folders({"street"});
    EXPECT_EQ(Taken("street/House.pic"), "HOUSE");
    EXPECT_EQ(Taken("street/Deeper/Tree.pic"), "TREE");
    // Taken items are not kept: the loader that took them owns the only copy.
    EXPECT_EQ(Taken("street/House.pic"), "<none>");
    // The second, empty take must not have started another decode.
    EXPECT_EQ(Decodes("House.pic"), 1);
}

TEST_F(ResourcePrefetchTest, LeavesToTheLoaderWhatWasNotQueuedOrFailed) {
    // The folder outside the root and the missing one must be passed over without disturbing the
    // valid one beside them.
    ResourcePrefetch::Folders({"street", "../outside", "missing"});
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"menu/Skyline.pic", "a folder not asked for"},
        {"street/notes.txt", "an extension the decoder does not read"},
        {"street/Broken.pic", "a decode that failed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Taken(c.file), "<none>") << c.why;
    // Taking a file that was not queued must not decode it on the spot.
    EXPECT_EQ(Decodes("Skyline.pic"), 0);
}

TEST_F(ResourcePrefetchTest, QueuesAFileOnceAndForgetsWhatNoLoadTook) {
    ResourcePrefetch::Folders({"street"});
    ResourcePrefetch::Folders({"street"});
    ResourcePrefetch::Forget();
    EXPECT_TRUE(ResourcePrefetch::Idle());
    // Forget may arrive before or after the decode began, so both 0 and 1 are right; 2 would mean
    // that the second request queued the file again.
    EXPECT_LE(Decodes("House.pic"), 1);
    EXPECT_EQ(Taken("street/House.pic"), "<none>");
    // Forgotten files may be asked for again.
    ResourcePrefetch::Folders({"street"});
    EXPECT_EQ(Taken("street/House.pic"), "HOUSE");
}

// A stand-in finisher: copies an item's text into its finished form, a byte for each byte of
// the budget (one at least), and notes what each Finish spent.
struct Partial {
    // The decoded source; copied grows as a prefix of it, and the item is finished when both are
    // equal.
    std::string text;
    std::string copied;
};

TEST_F(ResourcePrefetchTest, FinishesEachItemWithinTheBudgetOfEachCall) {
    std::vector<std::size_t> spent;  // by the Finish call under way
    // Replaces the fixture's decoder. This one reports a bad file by returning null instead of
    // throwing, which covers the other way to fail.
    ResourcePrefetch::SetDecoder(
        {".pic"},
        [](const ResourceFile& file) -> std::shared_ptr<void> {
            if (file.bytes == "bad")
                return nullptr;
            return std::make_shared<Partial>(Partial{file.bytes, {}});
        },
        [&spent](std::shared_ptr<void>& item, std::size_t& budget) {
            auto& partial = *std::static_pointer_cast<Partial>(item);
            const std::size_t left = partial.text.size() - partial.copied.size();
            // Moves at least one byte even with budget 0, so that every call makes progress, and
            // no more than is left: with budget 3 and 2 bytes left the step is 2. The clamp needs
            // left to be at least 1, so a finished item must not come here again.
            const std::size_t step = std::clamp<std::size_t>(budget, 1, left);
            partial.copied += partial.text.substr(partial.copied.size(), step);
            // With budget 0 the step is still 1; taking the smaller of the two keeps the unsigned
            // budget from wrapping round.
            budget -= std::min(budget, step);
            spent.back() += step;
            return partial.copied == partial.text;
        });
    for (const std::size_t budget :
         {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{100}}) {
        SCOPED_TRACE(budget);
        ResourcePrefetch::Folders({"street"});
        // "house" and "tree", 9 bytes; the bad file decodes to nothing and waits for no finish.
        std::size_t total = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ResourcePrefetch::Idle() && std::chrono::steady_clock::now() < giveUp) {
            // Pushed before the call because the finisher adds to the last entry.
            spent.push_back(0);
            ResourcePrefetch::Finish(budget);
            // The finisher would move a byte even on an empty budget, so this holds only if Finish
            // stops calling it once the budget is spent. A budget of 0 thus allows one byte per
            // call.
            EXPECT_LE(spent.back(), std::max<std::size_t>(budget, 1));
            total += spent.back();
        }
        ASSERT_TRUE(ResourcePrefetch::Idle()) << "nothing left unfinished";
        EXPECT_EQ(total, 9u) << "each byte finished once";
        for (const char* file : {"street/House.pic", "street/Deeper/Tree.pic"}) {
            auto item = std::static_pointer_cast<Partial>(ResourcePrefetch::Take(root / file));
            ASSERT_NE(item, nullptr) << file;
            EXPECT_EQ(item->copied, item->text) << file;
        }
        // Clears the round, so that the next budget can queue the same files again.
        ResourcePrefetch::Forget();
    }
}

TEST_F(ResourcePrefetchTest, GivesAnItemNotFinishedYetAsItStands) {
    // This finisher never reports completion, so the item can leave only by being taken.
    ResourcePrefetch::SetDecoder(
        {".pic"},
        [](const ResourceFile& file) -> std::shared_ptr<void> {
            return std::make_shared<Partial>(Partial{file.bytes, {}});
        },
        [](std::shared_ptr<void>&, std::size_t&) { return false; });
    ResourcePrefetch::Folders({"menu"});
    auto item =
        std::static_pointer_cast<Partial>(ResourcePrefetch::Take(root / "menu/Skyline.pic"));
    // Take must hand over the decoded item without waiting for its finish.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "skyline");
    EXPECT_TRUE(ResourcePrefetch::Idle()) << "a taken item waits for no finish";
}

TEST_F(ResourcePrefetchTest, QueuesNothingWithoutADecoder) {
    ResourcePrefetch::SetDecoder({}, nullptr);
    ResourcePrefetch::Folders({"street"});
    EXPECT_TRUE(ResourcePrefetch::Idle());
    EXPECT_EQ(Taken("street/House.pic"), "<none>");
}

// A caller's own work (a let-go picture decoded again) runs on a worker and is finished in turn;
// done or failed, it leaves the prefetch idle again, and nobody can take it.
TEST_F(ResourcePrefetchTest, RunsACallersWorkAndFinishesItThenLetsItGo) {
    struct Case {
        const char* what;
        bool works;
        // How many finisher calls complete the item; 0 where the work fails and no finisher may
        // run.
        int finishesWanted;
    };
    const Case cases[] = {{"finished at once", true, 1},
                          {"finished over three calls", true, 3},
                          {"its work failed", false, 0}};
    for (const Case& c : cases) {
        int finished = 0;
        std::thread::id ranOn;
        // Both lambdas refer to locals of this pass, so the work has to be drained before the pass
        // ends.
        ResourcePrefetch::Run(
            [&ranOn, works = c.works]() -> std::shared_ptr<void> {
                ranOn = std::this_thread::get_id();
                // A null result stands for failed work.
                return works ? std::make_shared<int>(7) : nullptr;
            },
            [&finished, wanted = c.finishesWanted](std::shared_ptr<void>& item, std::size_t&) {
                EXPECT_EQ(*std::static_pointer_cast<int>(item), 7);
                // Reports completion on the wanted call, for example false, false, true for three.
                return ++finished == wanted;
            });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ResourcePrefetch::Idle() && std::chrono::steady_clock::now() < giveUp) {
            ResourcePrefetch::Finish(ResourcePrefetch::FrameBudget);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ResourcePrefetch::Finish(ResourcePrefetch::FrameBudget);  // a failed one leaves here
        EXPECT_TRUE(ResourcePrefetch::Idle()) << c.what;
        EXPECT_EQ(finished, c.finishesWanted) << c.what;
        EXPECT_NE(ranOn, std::this_thread::get_id()) << c.what;
    }
}

// What is let go is freed on a worker, and the load gate never waits for it.
TEST_F(ResourcePrefetchTest, WhatIsLetGoIsFreedOnAWorkerAndHoldsNoLoad) {
    // Records the thread that runs its destructor.
    struct Watched {
        std::atomic<std::thread::id>* freedOn;
        ~Watched() { freedOn->store(std::this_thread::get_id()); }
    };
    // The default id belongs to no running thread and so means not freed yet.
    std::atomic<std::thread::id> freedOn{};
    // Passed as a temporary, so the test keeps no reference that could make this thread the last
    // owner.
    ResourcePrefetch::LetGo(std::make_shared<Watched>(&freedOn));
    // Holds at once, whether or not the worker has freed the object yet.
    EXPECT_TRUE(ResourcePrefetch::Idle());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (freedOn.load() == std::thread::id() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(freedOn.load(), std::thread::id());
    EXPECT_NE(freedOn.load(), std::this_thread::get_id());
}

}  // namespace
