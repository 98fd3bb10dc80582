#pragma once
// Files decoded ahead of their load, on worker threads, so that a scene about to be built finds
// its pictures already turned into pixels and the main thread only uploads them.
//
// - A backend sets the decoder (any thread, pure: bytes in, a decoded item out) for the
//   extensions it can decode; without one, Folders queues nothing.
// - Folders lists the files under asset folders (relative to the resource root) that the decoder
//   reads and queues those not queued yet; the workers read and decode them.
// - A loader Takes a file's decoded item: it waits for a decode under way and gets nothing for a
//   file never queued or whose decode failed (it then reads the file itself, as without any of
//   this, so failures are told by the loader as always).
// - Taken items leave the queue, so nothing stays decoded twice once uploaded; Forget drops what
//   no load took (a picture the scene did not draw after all).
// - A backend may also give a finisher, the last stage on the main thread (the window's upload):
//   Finish, called once a frame, hands it the decoded items in file order with a budget of
//   bytes to spend, so that no frame carries more than its share however many pictures come
//   ready together. A finisher may work on one item over several calls; it replaces the
//   decoded item with what the loader takes (an uploaded picture, its pixels let go at once).
//   Items not finished yet are taken as they stand: the loader finishes them itself.
// - Work of a caller's own (a picture let go of, drawn again) runs on the same workers and is
//   finished with its own finisher, in turn with the decoded files, ahead of them; it leaves
//   once finished, and Forget drops it unfinished (its owner then asks again).
// Folders, Finish, Run, Idle and Forget are for the main thread; Take for whichever thread loads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

class ResourcePrefetch {
public:
    using Decoder = std::function<std::shared_ptr<void>(const ResourceFile&)>;

    // Spends from `budget` (bytes) on `item`, which it may replace; true once the item is done.
    using Finisher = std::function<bool(std::shared_ptr<void>& item, std::size_t& budget)>;

    // The finisher comes with its decoder: it is handed only the items that decoder made.
    static void SetDecoder(std::vector<std::string> extensions, Decoder decoder,
                           Finisher finisher = nullptr);
    // What a frame of the window spends finishing. A new texture costs its bytes twice (made,
    // then filled): some 2 MB of new pictures a frame, 2 to 6 ms on this machine at a load of 20,
    // and the street's pictures up in some thirty frames.
    static constexpr std::size_t FrameBudget = std::size_t{4} << 20;
    // Finishes decoded items until `budget` bytes are spent (at least one step of one item).
    static void Finish(std::size_t budget);
    static void Folders(const std::vector<std::string>& folders);
    static std::shared_ptr<void> Take(const std::filesystem::path& file);
    // `work` runs on a worker; its item then goes to `finisher` from Finish until it is done.
    using Job = std::function<std::shared_ptr<void>()>;
    static void Run(Job work, Finisher finisher);
    // As Finish, for the callers' own work only: for a window whose frames do not finish the
    // decoded files (a scripted run), so that what it asked back still comes.
    static void FinishOwn(std::size_t budget);
    // How many Finish calls were made: a caller sees whether the frames finish at all.
    static std::uint64_t Finishes();
    // Frees `item` on a worker: handing back the pages of a big picture's pixels takes the main
    // thread milliseconds.
    static void LetGo(std::shared_ptr<void> item);
    // Nothing queued, nothing decoding and, with a finisher, nothing decoded left to finish.
    static bool Idle();
    // Waits for the decodes under way and drops every item not taken.
    static void Forget();
};

}  // namespace engine
