#include "connection/KytRdbmsOdbcConnection.h"

#include <algorithm>
#include <ctime>

// The ODBC connection's conversions of dates and times.

namespace {

bool IsSet(int field)
{
    return field != ZolDateTime::kNotSet;
}

int CurrentMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mon + 1;
}

ZolStringP DateText(const ZolDateTime& value)
{
    return ZolStringP::Format(L"%04d-%02d-%02d", int{value.year}, IsSet(value.month) ? value.month : CurrentMonth(),
                              IsSet(value.day) ? value.day : 1);
}

ZolStringP TimeText(const ZolDateTime& value)
{
    // Written so that NaN, like a second that is not set, counts as 0.
    const int seconds = value.seconds > 0 ? static_cast<int>(std::min(value.seconds, 99.0f)) : 0;
    return ZolStringP::Format(L"%02d:%02d:%02d", int{value.hour}, IsSet(value.minute) ? value.minute : 0, seconds);
}

}  // namespace

ZolDateTime KytRdbmsOdbcConnection::DbStringToDateTime(std::wstring_view text) const
{
    // Cut off a fraction of a second, then a time zone.
    text = text.substr(0, text.find(L'.'));
    text = text.substr(0, text.find_first_of(L"+-Z", text.find(L':')));

    const auto value = ZolDateTime::Parse(ZolStringUtility::Trim(text)).value_or(ZolDateTime::Date(0, 0, 0));
    return value.HasTime() ? value : ZolDateTime::DateAndTime(value.year, value.month, value.day, 0, 0);
}

ZolStringP KytRdbmsOdbcConnection::DateTimeToDbString(const ZolDateTime& value) const
{
    if (!IsSet(value.year))
        return IsSet(value.hour) ? TimeText(value) : ZolStringP();
    // A stored date would name a day that the value does not.
    if (!IsSet(value.month) || !IsSet(value.day))
        return {};
    const bool midnight = value.hour == 0 && value.minute == 0 && value.seconds == 0;
    return !IsSet(value.hour) || midnight ? DateText(value) : DateText(value) + L" " + TimeText(value);
}

ZolStringP KytRdbmsOdbcConnection::DateTimeToSqlLiteral(const ZolDateTime& value) const
{
    if (!IsSet(value.year))
        return ZolStringP::Format(L"{t '%ls'}", IsSet(value.hour) ? TimeText(value) : ZolStringP());
    if (!IsSet(value.hour))
        return ZolStringP::Format(L"{d '%ls'}", DateText(value));
    return ZolStringP::Format(L"{ts '%ls %ls'}", DateText(value), TimeText(value));
}
