// Diagnostics of one runtime: single plain lines with a level, written to standard error and,
// when capturing, kept for tests. Callers never pass secrets here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Line breaks in the message become spaces, so that every entry is one line.
    void Write(LogLevel level, std::string_view message);

    void SetEcho(bool toStandardError) { echo_ = toStandardError; }
    void SetCapture(bool capture) { capture_ = capture; }
    // The captured messages without their level prefix, oldest first.
    const std::vector<std::string>& Captured() const { return captured_; }
    bool Contains(std::string_view text) const;
    void ClearCaptured() { captured_.clear(); }

  private:
    bool echo_ = true;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

}  // namespace engine
