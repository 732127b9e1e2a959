/*
 * Gives callers an exception-raising interface to the rdbms_ functions, which report by status and
 * work on one shared RdbmsContext. Calls that need a session pass through Connected or
 * CheckConnection first, and their status then goes to Check. Names go in as UTF-8 through
 * Narrowed, and lists of names come back through Widened. The object also keeps m_sequence, a
 * reserved block of numbers, which a change of schema or a rollback discards.
 */
#include "dbaccess/gdbi/GdbiCallSet.h"

#include "common/ZolUtf8.h"
#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiCursor.h"
#include "dbaccess/rdbms/RdbmsContext.h"

#include <algorithm>

namespace {

// Replaces bytes that are not valid UTF-8, so that one odd name does not make the whole list fail.
std::vector<ZolStringP> Widened(const std::vector<std::string>& names)
{
    std::vector<ZolStringP> wide;
    for (const std::string& name : names)
        wide.emplace_back(Utf8ToUnicode(name, ZolInvalidText::Replace));
    return wide;
}

}  // namespace

// A cursor counts as owned only while it is alive, even if it came from this context.
bool GdbiCallSet::Owns(const GdbiCursor& cursor) const noexcept
{
    return cursor.BelongsTo(*m_context) && cursor.IsAlive();
}

bool GdbiCallSet::IsConnected() const noexcept
{
    return m_context->current != nullptr;
}

void GdbiCallSet::CheckConnection() const
{
    if (!IsConnected())
        throw GdbiException::Create(Message(RdbmsMessage::ConnectionNotEstablished));
}

// Lets a call test the connection and use the context in one expression, so the rdbms_ function is
// not reached without a connection.
RdbmsContext& GdbiCallSet::Connected() const
{
    CheckConnection();
    return *m_context;
}

// Callers return their results straight after this, so a failure has to leave as an exception from
// GdbiCheck.
void GdbiCallSet::Check(RdbmsStatus status) const
{
    GdbiCheck(*m_context, status);
}

// Unlike Widened, this lets a failed conversion raise: a name altered on the way in could match
// another object.
std::string GdbiCallSet::Narrowed(std::wstring_view name) const
{
    std::string utf8;
    Check(rdbms_narrow(*m_context, name, utf8));
    return utf8;
}

const SqlDialect& GdbiCallSet::GetDialect() const
{
    return m_context->driver->GetDialect();
}

bool GdbiCallSet::SupportsWideChar() const
{
    return m_context->driver->SupportsWideChar();
}

std::int32_t GdbiCallSet::GetArraySize() const
{
    return rdbms_vendor_info(*m_context).arraySize;
}

std::int64_t GdbiCallSet::RunSql(std::wstring_view sql, bool direct)
{
    std::int64_t rows = 0;
    Check(rdbms_run_sql_w(Connected(), sql, direct, rows));
    return rows;
}

GdbiCursor GdbiCallSet::Prepare(std::wstring_view sql)
{
    CheckConnection();
    return GdbiCursor(m_context, sql);
}

void GdbiCallSet::SetSchema(std::wstring_view name)
{
    // Dropped before the switch, so that no number reserved under the old schema is used even if
    // the switch fails.
    m_sequence = {};
    Check(rdbms_set_schema_w(Connected(), name));
}

// Returns the context's count of transactions begun, read once the start has succeeded.
std::uint64_t GdbiCallSet::BeginTransaction(std::string_view name)
{
    Check(rdbms_begin_transaction(Connected(), name));
    return m_context->transactionsBegun;
}

void GdbiCallSet::CommitTransaction(std::string_view name)
{
    Check(rdbms_end_transaction(Connected(), name));
}

// Does not use Connected or Check, since an exception leaving a noexcept function would end the
// program; failure is the false result.
bool GdbiCallSet::Rollback() noexcept
{
    // A block of numbers that was reserved in this transaction is free for others again.
    m_sequence = {};
    return rdbms_rollback(*m_context) == RdbmsStatus::Success;
}

// False for the default dialect, whose setSavepoint is empty, and true for SQLite, for example.
bool GdbiCallSet::HasSavepoints() const
{
    return !GetDialect().setSavepoint.empty();
}

void GdbiCallSet::Savepoint(RdbmsSavepoint action, std::wstring_view name)
{
    Check(rdbms_savepoint(Connected(), action, name));
}

void GdbiCallSet::WhenTransactionEnds(void (*ended)() noexcept)
{
    // Attached to the first transaction in the list, however many are open. The guard has a null
    // pointer and a deleter that ignores it and calls `ended`. With no transaction open, at(0)
    // throws std::out_of_range.
    Connected().current->transactions.at(0).guards.emplace_back(nullptr, [ended](void*) { ended(); });
}

void GdbiCallSet::WhenTransactionCommits(std::function<void()> committed)
{
    // Kept apart from the guards, in the list for a commit; it too needs an open transaction, or
    // at(0) throws.
    Connected().current->transactions.at(0).committed.push_back(std::move(committed));
}

bool GdbiCallSet::InTransaction() const noexcept
{
    return IsConnected() && !m_context->current->transactions.empty();
}

// Searches all the open transactions, not just the latest, and gives false without a connection.
bool GdbiCallSet::IsTransactionOpen(std::uint64_t serial) const noexcept
{
    return IsConnected() && std::ranges::count(m_context->current->transactions, serial, &RdbmsTransaction::serial) > 0;
}

// Needs no connection, so the sources can be listed before one is chosen.
std::vector<ZolStringP> GdbiCallSet::ListDataSources()
{
    std::vector<std::string> names;
    Check(rdbms_data_sources(*m_context, names));
    return Widened(names);
}

std::vector<ZolStringP> GdbiCallSet::ListStores()
{
    std::vector<std::string> names;
    Check(rdbms_stores(Connected(), names));
    return Widened(names);
}

std::vector<ZolStringP> GdbiCallSet::ListOwners(std::wstring_view selector)
{
    std::vector<std::string> names;
    Check(rdbms_users(Connected(), Narrowed(selector), names));
    return Widened(names);
}

std::vector<RdbmsObjectEntry> GdbiCallSet::ListObjects(std::wstring_view owner, std::wstring_view object)
{
    // The entries are returned as rdbms_objects fills them, without passing through Widened;
    // ListColumns does the same.
    std::vector<RdbmsObjectEntry> objects;
    Check(rdbms_objects(Connected(), Narrowed(owner), Narrowed(object), objects));
    return objects;
}

std::vector<RdbmsColumnEntry> GdbiCallSet::ListColumns(std::wstring_view owner, std::wstring_view table)
{
    std::vector<RdbmsColumnEntry> columns;
    Check(rdbms_columns(Connected(), Narrowed(owner), Narrowed(table), columns));
    return columns;
}

std::vector<ZolStringP> GdbiCallSet::ListPkeys(std::wstring_view owner, std::wstring_view table)
{
    std::vector<std::string> names;
    // Both names are converted before rdbms_pkeys is entered, so a name that cannot be converted
    // raises without a query.
    Check(rdbms_pkeys(Connected(), Narrowed(owner), Narrowed(table), names));
    return Widened(names);
}
