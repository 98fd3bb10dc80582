/*
 * Keeps the books on which pictures hold their texture; it touches no texture itself but answers
 * with what should happen. A resident picture left undrawn too long goes Away, its next draw moves
 * it to Coming, and Arrived makes it Resident again. Ages are counted in calls to NextFrame.
 */
#include "engine/resources/TextureResidency.h"

namespace engine {
namespace {

// Ageing is looked at every so many frames: a picture goes at most this late.
constexpr std::uint64_t kLookEvery = 64;

}  // namespace

TextureResidency::TextureResidency(std::uint64_t idleFrames, std::size_t minBytes)
    : idleFrames_(idleFrames), minBytes_(minBytes) {}

void TextureResidency::Add(TextureId id, std::size_t bytes, bool rereadable, bool away) {
    Picture picture;
    picture.bytes = bytes;
    picture.lastDrawn = frame_;
    // A picture added as away is droppable whatever its size; one that cannot be reread starts
    // Resident even if added as away.
    picture.droppable = rereadable && (away || bytes >= minBytes_);
    picture.state = away && picture.droppable ? State::Away : State::Resident;
    pictures_[id] = picture;
}

void TextureResidency::Remove(TextureId id) {
    pictures_.erase(id);
}

void TextureResidency::Pin(TextureId id) {
    if (auto it = pictures_.find(id); it != pictures_.end())
        it->second.droppable = false;
}

TextureResidency::Draw TextureResidency::Drawn(TextureId id) {
    auto it = pictures_.find(id);
    if (it == pictures_.end())
        return Draw::Now;
    Picture& picture = it->second;
    picture.lastDrawn = frame_;
    switch (picture.state) {
        case State::Resident:
            return Draw::Now;
        case State::Coming:
            return Draw::Skip;
        case State::Away:
            // The change to Coming makes AskBack a single answer: further draws get Skip until
            // Arrived, Lost or the give-up limit.
            picture.state = State::Coming;
            picture.asked = frame_;
            return Draw::AskBack;
    }
    return Draw::Now;
}

bool TextureResidency::AskAhead(TextureId id) {
    return Drawn(id) == Draw::AskBack;
}

void TextureResidency::Arrived(TextureId id) {
    if (auto it = pictures_.find(id); it != pictures_.end()) {
        it->second.state = State::Resident;
        // Restarts the age, so a long wait does not count as idleness.
        it->second.lastDrawn = frame_;
    }
}

void TextureResidency::Lost(TextureId id) {
    // Checking for Coming keeps a late loss from undoing an arrival.
    if (auto it = pictures_.find(id); it != pictures_.end() && it->second.state == State::Coming)
        it->second.state = State::Away;
}

void TextureResidency::NextFrame(std::vector<TextureId>& drop) {
    ++frame_;
    if (frame_ % kLookEvery != 0)
        return;
    for (auto& [id, picture] : pictures_) {
        // A request without an answer lapses here, so the next draw asks again.
        if (picture.state == State::Coming && frame_ - picture.asked > kGiveUpFrames)
            picture.state = State::Away;
        // With an idle limit of 100, a picture last drawn at frame 10 stays at frame 64 (age 54)
        // and goes at 128 (age 118).
        if (picture.droppable && picture.state == State::Resident &&
            frame_ - picture.lastDrawn > idleFrames_) {
            picture.state = State::Away;
            drop.push_back(id);
        }
    }
}

const TextureResidency::Picture* TextureResidency::Find(TextureId id) const {
    auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second;
}

std::size_t TextureResidency::ResidentBytes() const {
    std::size_t bytes = 0;
    for (const auto& [id, picture] : pictures_) {
        if (picture.state == State::Resident)
            bytes += picture.bytes;
    }
    return bytes;
}

std::size_t TextureResidency::AwayCount() const {
    std::size_t count = 0;
    for (const auto& [id, picture] : pictures_)
        count += picture.state == State::Resident ? 0 : 1;
    return count;
}

}  // namespace engine
