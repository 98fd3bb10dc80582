/*
 * Sends each log line to one sink: the innermost LogCapture, or stderr when none is installed. The
 * Info, Warning and Error overloads all end in Write, which holds one process-wide mutex while it
 * picks the sink and delivers the line. Captures form a stack linked through previous_, and the
 * same mutex guards that stack and the recorded lines.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {
namespace {

std::recursive_mutex& LogMutex() {
    // Built on first use, so code that logs during static initialization finds a ready mutex.
    static std::recursive_mutex m;
    return m;
}

LogCapture*& ActiveCapture() {
    // Returned by reference so that captures can replace it; read or write it only with LogMutex
    // held.
    static LogCapture* capture = nullptr;
    return capture;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "log";
}

void WriteToStderr(const LogLine& line) {
    const std::string text = Log::FormatLine(line);
    std::fprintf(stderr, "%s\n", text.c_str());
}

std::string_view ContextName(const Object* context) {
    // A null object gives an empty view, and FormatLine then leaves the brackets out.
    return context ? std::string_view(context->name()) : std::string_view();
}

}  // namespace

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, std::string_view context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}
void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, ContextName(context));
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, ContextName(context));
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, ContextName(context));
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    // The strings are copied before the lock is taken, which keeps the time under it short.
    LogLine line{level, std::string(message), std::string(context)};
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    LogCapture* capture = ActiveCapture();
    if (!capture) {
        WriteToStderr(line);
        return;
    }
    // Still under the lock: a capture's destructor needs the same mutex, so it cannot unlink
    // itself halfway through this call.
    capture->Record(line);
}

std::string Log::FormatLine(const LogLine& line) {
    std::string text = LevelName(line.level);
    text += ": ";
    text += line.message;
    if (!line.context.empty()) {
        text += " (";
        text += line.context;
        text += ")";
    }
    return text;
}

LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    previous_ = ActiveCapture();
    ActiveCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    // Captures are scoped, so the active one is this one unless a caller broke nesting.
    if (ActiveCapture() == this)
        ActiveCapture() = previous_;
}

void LogCapture::Record(const LogLine& line) {
    // Takes no lock itself, as Write already holds it. With a passThrough capture inside a plain
    // one, both record the line and stderr gets nothing, because the outer one ends the chain.
    lines_.push_back(line);
    if (!passThrough_)
        return;
    if (previous_) {
        previous_->Record(line);
    } else {
        WriteToStderr(line);
    }
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    // A copy made under the lock, so the caller can go through it while other threads log.
    return lines_;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    for (const LogLine& line : lines_) {
        // An empty `text` is found in every message, so it matches any line of that level.
        if (line.level == level && line.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    size_t n = 0;
    for (const LogLine& line : lines_)
        n += line.level == level ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    lines_.clear();
}

}  // namespace engine
