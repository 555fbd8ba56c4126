// Local calendar dates in the Gregorian calendar, written "dd-MM-yyyy" whatever the machine's
// language settings, and the device's today (which tests and demos may pin).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Service.h"

namespace engine {

class Runtime;

struct Date {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31

    // "dd-MM-yyyy"
    std::string Format() const;
    // Accepts exactly "dd-MM-yyyy" naming a real day.
    static std::optional<Date> Parse(std::string_view text);
    friend bool operator==(const Date&, const Date&) = default;
};

class Calendar : public Service {
  public:
    explicit Calendar(Runtime&) {}
    Calendar() = default;

    // The device's local date, unless pinned.
    Date Today() const;
    void PinToday(std::optional<Date> date) { pinned_ = date; }

  private:
    std::optional<Date> pinned_;
};

}  // namespace engine
