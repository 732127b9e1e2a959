#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

struct Record {
    std::string state;
    SQLINTEGER native = 0;
    std::string text;
};

constexpr std::pair<SQLINTEGER, RdbmsStatus> kNativeErrors[]{
    {208, RdbmsStatus::NoSuchObject},  {3701, RdbmsStatus::NoSuchObject},  {916, RdbmsStatus::PermissionDenied},
    {1555, RdbmsStatus::LockConflict}, {2601, RdbmsStatus::DuplicateKey},  {2627, RdbmsStatus::DuplicateKey},
    {2714, RdbmsStatus::ObjectExists}, {18456, RdbmsStatus::LoginRefused},
};

/// SQL Server's "could not find database", which the record after it explains.
constexpr SQLINTEGER kNativeSeeNext = 913;
/// Its notices of a changed database context and language.
constexpr SQLINTEGER kNativeDatabaseNotice = 5701;
constexpr SQLINTEGER kNativeLanguageNotice = 5703;

/// By the beginning of the SQLSTATE.
constexpr std::pair<std::string_view, RdbmsStatus> kStates[]{
    {"23505", RdbmsStatus::DuplicateKey}, {"23000", RdbmsStatus::DuplicateKey}, {"42P01", RdbmsStatus::NoSuchObject},
    {"42S02", RdbmsStatus::NoSuchObject}, {"42P07", RdbmsStatus::ObjectExists}, {"42S01", RdbmsStatus::ObjectExists},
    {"28", RdbmsStatus::LoginRefused},
};

constexpr std::string_view kTransactionRollbackClass = "40";

/// MariaDB refuses a row with too few fields, too many or a value that it would have to cut under a warning's SQLSTATE,
/// and so its driver reports success.
bool IsRefusal(const Record& record)
{
    return record.state == "01000" && (record.native == 1261 || record.native == 1262 || record.native == 1265);
}

std::vector<Record> ReadRecords(SQLSMALLINT type, SQLHANDLE handle)
{
    std::vector<Record> records;
    for (SQLSMALLINT number = 1;; ++number) {
        std::array<char, SQL_SQLSTATE_SIZE + 1> state{};
        std::array<char, 4096> text{};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, number, reinterpret_cast<SQLCHAR*>(state.data()), &native,
                                         reinterpret_cast<SQLCHAR*>(text.data()), text.size() - 1, &length)))
            return records;
        records.push_back({state.data(), native, text.data()});
    }
}

RdbmsStatus odbcdr_map_native_error(const std::vector<Record>& records)
{
    for (const Record& record : records) {
        for (const auto& [native, status] : kNativeErrors)
            if (native == record.native)
                return status;
        if (record.native != kNativeSeeNext)
            break;
    }
    return RdbmsStatus::Failure;
}

RdbmsStatus odbcdr_map_state(std::string_view state)
{
    for (const auto& [beginning, status] : kStates)
        if (state.starts_with(beginning))
            return status;
    return RdbmsStatus::Failure;
}

/// Nothing destroys it, so that an environment freed at the process's exit, after the static objects have gone, still
/// finds it; and nothing allocates it, so that unloading the library leaves nothing behind.
constinit std::mutex setupLock;
static_assert(std::is_trivially_destructible_v<std::mutex>);

}  // namespace

std::mutex& OdbcdrHandle::SetupLock() noexcept
{
    return setupLock;
}

OdbcdrHandle::OdbcdrHandle() : m_type(SQL_HANDLE_ENV)
{
    const std::lock_guard lock(setupLock);
    if (!SQL_SUCCEEDED(SQLAllocHandle(m_type, SQL_NULL_HANDLE, &m_handle)))
        throw std::bad_alloc();
    SQLSetEnvAttr(m_handle, SQL_ATTR_ODBC_VERSION, odbcdr_value(SQL_OV_ODBC3), 0);
}

OdbcdrHandle::~OdbcdrHandle()
{
    if (m_type != SQL_HANDLE_ENV) {
        SQLFreeHandle(m_type, m_handle);
        return;
    }
    const std::lock_guard lock(setupLock);
    SQLFreeHandle(m_type, m_handle);
}

OdbcdrHandle::OdbcdrHandle(SQLSMALLINT type, const OdbcdrHandle& parent)
    : m_type(type), m_nativeErrors(parent.m_nativeErrors)
{
    parent.Check(SQLAllocHandle(m_type, parent, &m_handle), "SQLAllocHandle");
}

void OdbcdrHandle::Renew(const OdbcdrHandle& parent)
{
    SQLHANDLE renewed = SQL_NULL_HANDLE;
    parent.Check(SQLAllocHandle(m_type, parent, &renewed), "SQLAllocHandle");
    SQLFreeHandle(m_type, std::exchange(m_handle, renewed));
}

bool OdbcdrHandle::CheckExecution(SQLRETURN result, std::string_view call) const
{
    if (result == SQL_SUCCESS_WITH_INFO && std::ranges::any_of(ReadRecords(m_type, m_handle), IsRefusal))
        throw Diagnose(call);
    return Check(result, call);
}

OdbcdrError OdbcdrHandle::Diagnose(std::string_view call) const
{
    const std::vector<Record> records = ReadRecords(m_type, m_handle);
    if (records.empty())
        return {RdbmsStatus::Failure, "The driver gave no reason why " + std::string(call) + " failed."};

    // A record can be the consequence of a later one, as a failed internal statement is of a lost connection.
    std::string text;
    for (const Record& record : records) {
        if (m_nativeErrors && (record.native == kNativeDatabaseNotice || record.native == kNativeLanguageNotice))
            continue;
        if (!text.empty() && !text.ends_with('\n'))
            text += '\n';
        text += record.text;
    }
    const Record& first = records.front();
    return {m_nativeErrors ? odbcdr_map_native_error(records) : odbcdr_map_state(first.state), std::move(text),
            first.state.starts_with(kTransactionRollbackClass)};
}
