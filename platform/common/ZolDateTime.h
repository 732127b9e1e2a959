#pragma once

#include "common/ZolStringP.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// A date, a time of day, or both, in no particular time zone. The fields of the half that is missing are kNotSet.
struct ZolDateTime {
    static constexpr std::int8_t kNotSet = -1;

    std::int16_t year = kNotSet;
    std::int8_t month = kNotSet;
    std::int8_t day = kNotSet;
    std::int8_t hour = kNotSet;
    std::int8_t minute = kNotSet;
    float seconds = 0;

    static constexpr ZolDateTime DateAndTime(int year, int month, int day, int hour, int minute, float seconds = 0)
    {
        return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(month),  static_cast<std::int8_t>(day),
                static_cast<std::int8_t>(hour),  static_cast<std::int8_t>(minute), seconds};
    }

    static constexpr ZolDateTime Date(int year, int month, int day)
    {
        return DateAndTime(year, month, day, kNotSet, kNotSet);
    }

    static constexpr ZolDateTime Time(int hour, int minute, float seconds = 0)
    {
        return DateAndTime(kNotSet, kNotSet, kNotSet, hour, minute, seconds);
    }

    /// Reads "2006-05-17", "13:45", "13:45:30.5", or a date and a time with ' ' or 'T' between them.
    /// Nothing when the text is none of these or names a day or time that does not exist.
    static std::optional<ZolDateTime> Parse(std::wstring_view text);

    constexpr bool HasDate() const { return year != kNotSet && month != kNotSet && day != kNotSet; }
    constexpr bool HasTime() const { return hour != kNotSet && minute != kNotSet; }

    /// Whether there is a date or a time, and each that is there exists.
    bool IsValid() const;

    /// The text that Parse reads back: "2006-05-17 13:45:30", or the half that is set.
    ZolStringP ToString() const;

    bool operator==(const ZolDateTime&) const = default;
};
