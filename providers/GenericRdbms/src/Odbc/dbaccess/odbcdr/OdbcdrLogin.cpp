#include "dbaccess/odbcdr/OdbcdrLogin.h"

#include "common/ZolStringP.h"
#include "common/ZolUtf8.h"
#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/odbcdr/OdbcdrDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <mutex>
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

/// PostgreSQL's driver holds a whole result unless it reads through cursors of its own (UseDeclareFetch=1), and in
/// that mode it can crash the process when the connection is lost while it fetches a block. So the provider turns the
/// driver's cursors off and pages a read itself, through a cursor that plain statements declare and fetch from, in
/// blocks of the driver's own Fetch setting where the user gives one.
struct DriverPaging {
    std::string_view driverFile;
    /// The setting that turns the driver's cursors on, and the one that sizes their blocks.
    std::wstring_view cursorSetting;
    std::wstring_view blockSetting;
    /// The connection attribute that turns the driver's cursors on and off, for the statements executed after it.
    SQLINTEGER cursorAttribute;
};

constexpr DriverPaging kDriverPaging[]{
    {"psqlodbcw.so", L"UseDeclareFetch", L"Fetch", 65539},
    {"psqlodbca.so", L"UseDeclareFetch", L"Fetch", 65539},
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

/// The number that a setting's text begins with, as the driver reads it: 0 where it begins with none.
std::size_t LeadingNumber(const std::string& text)
{
    std::size_t number = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failed == std::errc() ? number : 0;
}

/// A setting as the string gives it, else as the data source that it names with DSN gives it; empty where neither does.
std::string SettingOf(const Settings& settings, std::wstring_view key)
{
    const std::string value = ValueOf(settings, key);
    const std::string dataSource = ValueOf(settings, L"DSN");
    return value.empty() && !dataSource.empty() ? odbcdr_data_source_setting(dataSource, Utf8FromUnicode(key)) : value;
}

/// How the reads of a connection are paged. `pagesUnlessTold`: whether they are where neither the string nor its data
/// source turns the driver's cursors on or off.
OdbcdrStreaming PagingOf(const Settings& settings, std::string connectionString, bool pagesUnlessTold)
{
    OdbcdrStreaming streaming{std::move(connectionString)};
    const auto known = std::ranges::find(kDriverPaging, DriverFileOf(settings), &DriverPaging::driverFile);
    if (known == std::end(kDriverPaging))
        return streaming;

    const std::string cursors = SettingOf(settings, known->cursorSetting);
    // Told so, the driver keeps every result whole; untold, it reads as the settings of its own entry say.
    streaming.holdsResults = !cursors.empty() && LeadingNumber(cursors) == 0;
    if (cursors.empty() ? !pagesUnlessTold : LeadingNumber(cursors) == 0)
        return streaming;
    const std::size_t block = LeadingNumber(SettingOf(settings, known->blockSetting));
    streaming.pageRows = block > 0 ? block : kOdbcdrPageRows;
    streaming.switchAttribute = known->cursorAttribute;
    return streaming;
}

/// Drivers that keep the whole of every result unless a setting of theirs, given here, makes them step through some;
/// none is given for a driver that holds every result whatever it is told. MariaDB's keeps every row (3.1). SQLite's,
/// told StepAPI=1, steps through a forward-only result of a statement without parameters as it is read, which holds
/// the file's read lock until the result ends; it keeps every other result whole, as it does without the setting.
struct DriverResults {
    std::string_view driverFile;
    std::wstring_view stepSetting;
};

constexpr DriverResults kDriversThatHoldResults[]{
    {"libmaodbc.so", {}},
    {"libsqlite3odbc.so", L"StepAPI"},
    {"sqlite3odbc.so", L"StepAPI"},
};

/// As SQLite's driver reads a setting that is on or off.
bool IsOn(const std::string& value)
{
    return !value.empty() && std::string_view("YyTt123456789").find(value.front()) != std::string_view::npos;
}

/// How the reads of a connection are paged, and how its driver keeps their results. `named`: whether the connection
/// is made by the data source's name alone, which takes no other setting; else a driver that can step is told to
/// where neither the string nor its data source says.
OdbcdrStreaming StreamingOf(const Settings& settings, std::string connectionString, bool named)
{
    const auto known = std::ranges::find(kDriversThatHoldResults, DriverFileOf(settings), &DriverResults::driverFile);
    if (known == std::end(kDriversThatHoldResults))
        return PagingOf(settings, std::move(connectionString), !named);
    OdbcdrStreaming streaming{.connectionString = std::move(connectionString), .holdsResults = true};
    if (known->stepSetting.empty())
        return streaming;
    const std::string given = SettingOf(settings, known->stepSetting);
    streaming.steps = given.empty() ? !named : IsOn(given);
    streaming.stepsWhereChosen = given.empty() && !named;
    if (streaming.stepsWhereChosen) {
        std::string& sent = streaming.connectionString;
        if (!sent.empty() && !sent.ends_with(';'))
            sent += ';';
        sent += Utf8FromUnicode(known->stepSetting) + "=1;";
    }
    return streaming;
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

/// Drivers whose database is a file that a setting of the string names.
constexpr std::pair<std::string_view, std::wstring_view> kFileDatabases[]{{"libsqlite3odbc.so", L"Database"},
                                                                          {"sqlite3odbc.so", L"Database"},
                                                                          {"libsqliteodbc.so", L"Database"},
                                                                          {"sqliteodbc.so", L"Database"}};

/// What a refused login's message cannot say, where the provider can tell it from the string: that it names no driver,
/// or that a database file is not there. Empty where it can tell nothing.
std::string LoginAdvice(const Settings& settings)
{
    if (ValueOf(settings, L"Driver").empty() && ValueOf(settings, L"DSN").empty() &&
        ValueOf(settings, L"FileDSN").empty())
        return Utf8FromUnicode(Message(RdbmsMessage::NoDriverNamed));
    const auto known = std::ranges::find(kFileDatabases, DriverFileOf(settings),
                                         &std::pair<std::string_view, std::wstring_view>::first);
    if (known == std::end(kFileDatabases))
        return {};
    const std::string file = ValueOf(settings, known->second);
    // A database in memory or named by a URI is the driver's to explain.
    if (file.empty() || file.starts_with(":memory:") || file.starts_with("file:"))
        return {};
    std::error_code error;
    const std::filesystem::path path(file);
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const ZolStringP where(Utf8ToUnicode(std::filesystem::absolute(path, error).string(), ZolInvalidText::Replace));
    const ZolStringP named(Utf8ToUnicode(file, ZolInvalidText::Replace));
    if (status.type() == std::filesystem::file_type::not_found)
        return Utf8FromUnicode(Message(RdbmsMessage::DatabaseFileMissing, named, where));
    if (std::filesystem::is_directory(status))
        return Utf8FromUnicode(Message(RdbmsMessage::DatabaseFileIsFolder, named, where));
    return {};
}

}  // namespace

OdbcdrStreaming odbcdr_with_streaming(const std::string& connectionString)
{
    return StreamingOf(SettingsIn(Utf8ToUnicode(connectionString, ZolInvalidText::Replace)), connectionString, false);
}

OdbcdrStreaming odbcdr_streaming_of_data_source(const std::string& name)
{
    return StreamingOf({{ZolStringP(L"DSN"), Utf8ToUnicode(name, ZolInvalidText::Replace)}}, name, true);
}

OdbcdrLogin::OdbcdrLogin(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                         const std::string& password, std::int32_t loginTimeout)
    : OdbcdrHandle(SQL_HANDLE_DBC, environment)
{
    SQLSetConnectAttr(*this, kVendorConnectionAttribute, odbcdr_value(1), SQL_IS_INTEGER);
    SQLSetConnectAttr(*this, SQL_ATTR_LOGIN_TIMEOUT, odbcdr_value(std::max(loginTimeout, 0)), SQL_IS_UINTEGER);
    const bool isName = source.find_first_of(";=") == std::string::npos;
    const OdbcdrStreaming streaming = isName ? odbcdr_streaming_of_data_source(source) : odbcdr_with_streaming(source);
    m_streamingSwitch = streaming.switchAttribute;
    m_pageRows = streaming.pageRows;
    m_holdsResults = streaming.holdsResults;
    m_steps = streaming.steps;
    m_stepsWhereChosen = streaming.stepsWhereChosen;
    std::string sent = source;
    Settings settings{{ZolStringP(L"DSN"), Utf8ToUnicode(source, ZolInvalidText::Replace)}};
    if (!isName) {
        settings = SettingsIn(Utf8ToUnicode(source, ZolInvalidText::Replace));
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
        std::string message = WithoutPasswords(refusal.message, source, password);
        if (const std::string advice = isName ? std::string() : LoginAdvice(settings); !advice.empty())
            message += ": " + advice;
        throw OdbcdrError{refusal.status, std::move(message)};
    }
}

OdbcdrLogin::~OdbcdrLogin()
{
    SQLEndTran(SQL_HANDLE_DBC, *this, SQL_ROLLBACK);
    SQLDisconnect(*this);
}
