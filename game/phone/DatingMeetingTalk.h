#pragma once
// The meeting with the date at the showroom, apart from the conversation panel that shows it:
// seven lines, the player and the date in turn, her excuse for not going for coffee drawn when
// the meeting begins. Only the last line's Next makes the meeting count; closing before it
// leaves the appointment as it was.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct DatingAppointment;

class DatingMeetingTalk {
public:
    static constexpr int LineCount = 7;
    static constexpr std::size_t RefusalCount = 7;

    // The excuses a date gives instead of going for coffee.
    static const std::array<std::string_view, RefusalCount>& Refusals();

    // `refusal`: the excuse's row, drawn by the caller (uniform over Refusals()).
    DatingMeetingTalk(std::string_view dateName, std::string_view nickname, std::size_t refusal);

    int Line() const { return line_; }
    bool PlayerSpeaks() const { return line_ % 2 == 0; }
    const std::string& Text() const { return lines_[static_cast<std::size_t>(line_)]; }
    // "Lanjut", and "Selesai" on the last line.
    std::string_view Caption() const;
    bool Finished() const { return finished_; }
    // On to the next line; after the last, the meeting counts (CompleteMeeting at `now`) and
    // the talk is finished: true exactly then.
    bool Next(DatingAppointment& appointment, double now);

private:
    std::array<std::string, LineCount> lines_;
    int line_ = 0;
    bool finished_ = false;
};

}  // namespace kv
