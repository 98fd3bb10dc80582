#pragma once
// Failures of the save store. The kind tells callers apart a file that is unreadable as data
// (never to be overwritten by an ordinary save) from a device that failed or refused access.

#include <stdexcept>
#include <string>

namespace kv {

enum class SaveErrorKind {
    Io,           // the device failed, is full, or the file vanished while it was used
    Access,       // permission denied or a read-only location
    EndOfStream,  // the file ends before its header does
    InvalidData,  // bytes that are not a save, or a save that breaks a rule
    Argument,     // text that is not JSON, or JSON of the wrong shape
};

class SaveError : public std::runtime_error {
public:
    SaveError(SaveErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    SaveErrorKind Kind() const { return kind_; }
    // The file was read but its content cannot be used: invalid data, a short file or JSON
    // that does not fit.
    bool IsUnreadableData() const {
        return kind_ == SaveErrorKind::InvalidData || kind_ == SaveErrorKind::EndOfStream ||
               kind_ == SaveErrorKind::Argument;
    }

    static SaveError Invalid(const std::string& message) {
        return SaveError(SaveErrorKind::InvalidData, message);
    }

private:
    SaveErrorKind kind_;
};

}  // namespace kv
