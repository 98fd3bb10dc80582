#pragma once
// The engine's log. Lines carry a level, the message and an optional context name (the object
// or service the line is about). By default lines go to stderr; tests install a LogCapture to
// record them instead. Safe to call from any thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // empty when the line names no object
};

class Log {
public:
    static void Info(std::string_view message, std::string_view context = {});
    static void Warning(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    // The context is the object's name; a null object means no context.
    static void Info(std::string_view message, const Object* context);
    static void Warning(std::string_view message, const Object* context);
    static void Error(std::string_view message, const Object* context);

    static void Write(LogLevel level, std::string_view message, std::string_view context);

    // "warning: message (context)", as the default sink prints it.
    static std::string FormatLine(const LogLine& line);
};

// Records every line written while it lives (nested captures: the innermost one records).
// With passThrough the lines also reach the sink that was active before.
class LogCapture {
public:
    explicit LogCapture(bool passThrough = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when a line of that level contains `text` in its message.
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Record(const LogLine& line);

    LogCapture* previous_ = nullptr;
    bool passThrough_ = false;
    std::vector<LogLine> lines_;
};

}  // namespace engine
