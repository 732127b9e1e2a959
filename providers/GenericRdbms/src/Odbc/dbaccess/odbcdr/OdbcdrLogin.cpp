#include "dbaccess/odbcdr/OdbcdrLogin.h"

#include "common/ZolStringP.h"
#include "common/ZolUtf8.h"
#include "dbaccess/odbcdr/OdbcdrDriver.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

/// Means something to some drivers and nothing to the rest, so the answer is not looked at.
constexpr SQLINTEGER kVendorConnectionAttribute = 1504;

/// Takes a value and its ';' off an ODBC connection string. Between braces a ';' is plain and "}}" is a '}'.
std::wstring TakeValue(std::wstring_view& text)
{
    std::wstring value;
    bool braced = text.starts_with(L'{');
    for (text.remove_prefix(braced); !text.empty() && (braced || text.front() != L';'); text.remove_prefix(1)) {
        if (braced && text.starts_with(L"}}"))
            text.remove_prefix(1);
        else if (braced && text.front() == L'}') {
            braced = false;
            continue;
        }
        value += text.front();
    }
    text.remove_prefix(!text.empty());
    return value;
}

/// A connection string's keys, trimmed and in upper case, with their values.
using Settings = std::vector<std::pair<ZolStringP, std::wstring>>;

Settings SettingsIn(std::wstring_view text)
{
    Settings settings;
    for (std::size_t equals; (equals = text.find(L'=')) != std::wstring_view::npos;) {
        ZolStringP key = ZolStringP(ZolStringUtility::Trim(text.substr(0, equals))).Upper();
        text = ZolStringUtility::Trim(text.substr(equals + 1));
        settings.emplace_back(std::move(key), TakeValue(text));
    }
    return settings;
}

std::vector<ZolStringP> PasswordsIn(std::wstring_view text)
{
    std::vector<ZolStringP> passwords;
    for (const auto& [key, value] : SettingsIn(text))
        if (key.Contains(L"PWD") || key.Contains(L"PASSWORD"))
            passwords.emplace_back(value);
    return passwords;
}

/// The last value of a key, in any case and without the blanks around it; empty when there is none.
std::string ValueOf(const Settings& settings, std::wstring_view key)
{
    const ZolStringP wanted = ZolStringP(key).Upper();
    std::wstring_view value;
    for (const auto& [name, given] : settings)
        if (name == wanted)
            value = given;
    return Utf8FromUnicode(ZolStringUtility::Trim(value));
}

/// What makes a driver hand a result over as it is read, where it would otherwise hold all of it until the end.
/// Streaming, PostgreSQL's driver fetches 100 rows at a time unless told otherwise, a round trip for each hundred.
/// SQLite's driver is left as it is: stepping through a result (StepAPI=1), it calls every column without a declared
/// type, such as a count or an average, text before it has read a row, where holding the result it gives such a column
/// the type of its first value.
constexpr std::pair<std::wstring_view, std::wstring_view> kPostgreSqlStreaming[]{{L"UseDeclareFetch", L"1"},
                                                                                 {L"Fetch", kOdbcdrStreamedRowsText}};

/// PostgreSQL's driver turns its cursors on and off by this connection attribute, for the statements executed after.
constexpr SQLINTEGER kPostgreSqlDeclareFetch = 65539;

struct DriverStreaming {
    std::string_view driverFile;
    std::span<const std::pair<std::wstring_view, std::wstring_view>> settings;
    /// The connection attribute that switches streaming, where the driver has one: it is the first setting's.
    SQLINTEGER switchAttribute = 0;
};

constexpr DriverStreaming kDriverStreaming[]{
    {"psqlodbcw.so", kPostgreSqlStreaming, kPostgreSqlDeclareFetch},
    {"psqlodbca.so", kPostgreSqlStreaming, kPostgreSqlDeclareFetch},
};

/// The file name of the driver that a connection string names, itself or through its data source; empty when it
/// names none. A driver is named by its file, or by its entry in odbcinst.ini.
std::string DriverFileOf(const Settings& settings)
{
    std::string driver = ValueOf(settings, L"Driver");
    if (const std::string dataSource = ValueOf(settings, L"DSN"); driver.empty() && !dataSource.empty())
        driver = odbcdr_data_source_setting(dataSource, "Driver");
    if (!driver.empty() && driver.find('/') == std::string::npos && !driver.ends_with(".so"))
        driver = odbcdr_driver_setting(driver, "Driver");
    return driver.substr(driver.find_last_of('/') + 1);
}

bool IsWordCharacter(wchar_t character)
{
    return ZolStringUtility::IsLetter(character) || ZolStringUtility::IsDigit(character);
}

/// Only where the secret stands as a word of its own: masking it inside other words would spell a short one out.
void Mask(std::wstring& text, std::wstring_view secret)
{
    constexpr std::wstring_view kMask = L"***";
    for (std::size_t at = 0; (at = text.find(secret, at)) != std::wstring::npos; ++at) {
        if ((at > 0 && IsWordCharacter(text[at - 1])) || IsWordCharacter(text[at + secret.size()]))
            continue;
        text.replace(at, secret.size(), kMask);
        at += kMask.size() - 1;
    }
}

/// Some drivers quote the settings that they could not use.
std::string WithoutPasswords(const std::string& message, const std::string& source, const std::string& password)
{
    const auto widened = [](const std::string& text) { return Utf8ToUnicode(text, ZolInvalidText::Replace); };
    std::vector<ZolStringP> passwords = PasswordsIn(widened(source));
    passwords.emplace_back(widened(password));

    std::wstring text = widened(message);
    for (const ZolStringP& secret : passwords)
        if (!secret.IsEmpty())
            Mask(text, secret);
    return Utf8FromUnicode(text);
}

/// Drivers that bound a login by a setting of their own rather than by SQL_ATTR_LOGIN_TIMEOUT: MariaDB's waits for a
/// server's greeting for as long as it takes unless its CONN_TIMEOUT is set.
constexpr std::pair<std::string_view, std::wstring_view> kLoginTimeoutSettings[]{{"libmaodbc.so", L"CONN_TIMEOUT"}};

/// The connection string with the driver's own bound on the login, where it has one and neither the string nor its
/// data source gives it.
std::string WithLoginTimeout(std::string connectionString, const Settings& settings, std::int32_t seconds)
{
    const auto known = std::ranges::find(kLoginTimeoutSettings, DriverFileOf(settings),
                                         &std::pair<std::string_view, std::wstring_view>::first);
    if (seconds <= 0 || known == std::end(kLoginTimeoutSettings) || !ValueOf(settings, known->second).empty())
        return connectionString;
    const std::string key = Utf8FromUnicode(known->second);
    if (const std::string dataSource = ValueOf(settings, L"DSN");
        !dataSource.empty() && !odbcdr_data_source_setting(dataSource, key).empty())
        return connectionString;
    if (!connectionString.empty() && !connectionString.ends_with(';'))
        connectionString += ';';
    return connectionString + key + '=' + std::to_string(seconds) + ';';
}

/// PostgreSQL's driver sets the process's LC_CTYPE as each of its logins ends, and reads the name that setlocale
/// returns, which the next such call frees: two of its logins at once read freed memory. No other driver here touches
/// the locale while it connects, so their logins, and every disconnect, go on beside these.
constexpr std::string_view kDriversThatSetTheLocale[]{"psqlodbcw.so", "psqlodbca.so"};

/// Held for the whole login through such a driver, or through one that cannot be told; SQL_ATTR_LOGIN_TIMEOUT bounds
/// it. Like the setup lock, nothing builds or destroys it.
constinit std::mutex localeLock;
static_assert(std::is_trivially_destructible_v<std::mutex>);

std::mutex& LocaleLock() noexcept
{
    return localeLock;
}

bool SetsTheLocaleWhileConnecting(std::string_view driverFile)
{
    return driverFile.empty() ||
           std::ranges::find(kDriversThatSetTheLocale, driverFile) != std::end(kDriversThatSetTheLocale);
}

}  // namespace

OdbcdrStreaming odbcdr_with_streaming(const std::string& connectionString)
{
    const Settings settings = SettingsIn(Utf8ToUnicode(connectionString, ZolInvalidText::Replace));
    const std::string driverFile = DriverFileOf(settings);
    const auto known = std::ranges::find(kDriverStreaming, driverFile, &DriverStreaming::driverFile);
    if (driverFile.empty() || known == std::end(kDriverStreaming))
        return {connectionString};

    const std::string dataSource = ValueOf(settings, L"DSN");
    OdbcdrStreaming streaming{connectionString};
    std::string& sent = streaming.connectionString;
    for (const auto& [key, value] : known->settings) {
        const std::string narrowKey = Utf8FromUnicode(key);
        if (!ValueOf(settings, key).empty() ||
            (!dataSource.empty() && !odbcdr_data_source_setting(dataSource, narrowKey).empty()))
            continue;
        if (!sent.empty() && !sent.ends_with(';'))
            sent += ';';
        sent += narrowKey + '=' + Utf8FromUnicode(value) + ';';
        if (key == known->settings.front().first)
            streaming.switchAttribute = known->switchAttribute;
    }
    return streaming;
}

OdbcdrLogin::OdbcdrLogin(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                         const std::string& password, std::int32_t loginTimeout)
    : OdbcdrHandle(SQL_HANDLE_DBC, environment)
{
    SQLSetConnectAttr(*this, kVendorConnectionAttribute, odbcdr_value(1), SQL_IS_INTEGER);
    SQLSetConnectAttr(*this, SQL_ATTR_LOGIN_TIMEOUT, odbcdr_value(std::max(loginTimeout, 0)), SQL_IS_UINTEGER);
    const bool isName = source.find_first_of(";=") == std::string::npos;
    std::string sent = source;
    Settings settings{{ZolStringP(L"DSN"), Utf8ToUnicode(source, ZolInvalidText::Replace)}};
    if (!isName) {
        const OdbcdrStreaming streaming = odbcdr_with_streaming(source);
        m_streamingSwitch = streaming.switchAttribute;
        settings = SettingsIn(Utf8ToUnicode(streaming.connectionString, ZolInvalidText::Replace));
        sent = WithLoginTimeout(streaming.connectionString, settings, loginTimeout);
    }

    std::unique_lock locale(LocaleLock(), std::defer_lock);
    if (SetsTheLocaleWhileConnecting(DriverFileOf(settings)))
        locale.lock();
    const SQLRETURN result =
        isName ? SQLConnect(*this, odbcdr_text(source), SQL_NTS, odbcdr_text(user), SQL_NTS, odbcdr_text(password),
                            SQL_NTS)
               : SQLDriverConnect(*this, nullptr, odbcdr_text(sent), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (locale.owns_lock())
        locale.unlock();
    if (!SQL_SUCCEEDED(result)) {
        const OdbcdrError refusal = Diagnose(isName ? "SQLConnect" : "SQLDriverConnect");
        throw OdbcdrError{refusal.status, WithoutPasswords(refusal.message, source, password)};
    }
}

OdbcdrLogin::~OdbcdrLogin()
{
    SQLEndTran(SQL_HANDLE_DBC, *this, SQL_ROLLBACK);
    SQLDisconnect(*this);
}
