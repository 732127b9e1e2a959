/*
 * Looks up one odbc.ini value through the ODBC installer library, turning an overlong value or a
 * ZolException into an empty string.
 */
#include "dbaccess/odbcdr/OdbcdrDataSource.h"

#include "common/ZolException.h"

#include <array>
#include <odbcinst.h>

ZolStringP ReadRegistryValue(std::wstring_view dataSource, const char* valueName)
{
    constexpr int kLongestValue = 515;

    // An empty name would ask for the list of data sources.
    if (dataSource.empty())
        return {};
    try {
        // One extra byte holds the terminator, the other a 516th character that betrays a longer
        // value: 515 characters pass, 516 are refused.
        std::array<char, kLongestValue + 2> value{};
        SQLGetPrivateProfileString(ZolStringP(dataSource).ToUtf8().c_str(), valueName, "", value.data(),
                                   static_cast<int>(value.size()), "odbc.ini");
        const std::string_view text(value.data());
        return text.size() > kLongestValue ? ZolStringP() : ZolStringP(text);
    } catch (const ZolException&) {
        return {};
    }
}
