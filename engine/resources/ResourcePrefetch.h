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
// Folders, Idle and Forget are for the main thread; Take for whichever thread loads.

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

    static void SetDecoder(std::vector<std::string> extensions, Decoder decoder);
    static void Folders(const std::vector<std::string>& folders);
    static std::shared_ptr<void> Take(const std::filesystem::path& file);
    // Nothing queued and nothing decoding.
    static bool Idle();
    // Waits for the decodes under way and drops every item not taken.
    static void Forget();
};

}  // namespace engine
