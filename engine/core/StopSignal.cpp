#include "engine/core/StopSignal.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t gSignal = 0;

void NoteStopSignal(int number) {
    gSignal = number;
}

}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a write of the save in progress is not cut short by the signal.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignal::Requested() {
    return gSignal != 0;
}

int StopSignal::Number() {
    return gSignal;
}

void StopSignal::Reset() {
    gSignal = 0;
}

}  // namespace engine
