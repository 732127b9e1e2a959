/*
 * Keeps the connections and the last status of one context and passes each request on to its
 * driver. Connecting fills a free slot and makes it current; disconnecting works on the current
 * slot, frees its cursors and empties it. Most calls end in Record, which also clears any earlier
 * message, or in Fail, which sets one. rdbms_get_message later turns that state into text, so it
 * must be asked before another call replaces the status.
 */
#include "dbaccess/rdbms/RdbmsContext.h"

#include "common/ZolException.h"
#include "dbaccess/Trace.h"
#include "dbaccess/rdbms/RdbmsStatusMessages.h"

#include <algorithm>

namespace {

/// Every other status is told in the driver's own words.
constexpr std::pair<RdbmsStatus, ZolMessage> kStatusMessages[]{
    {RdbmsStatus::Success, RdbmsMessage::Success},
    {RdbmsStatus::OutOfMemory, RdbmsMessage::OutOfMemory},
    {RdbmsStatus::TooManyConnections, RdbmsMessage::TooManyConnections},
    {RdbmsStatus::EndOfFetch, RdbmsMessage::EndOfFetch},
    {RdbmsStatus::NoSuchColumn, RdbmsMessage::NoSuchColumn},
    {RdbmsStatus::NoCursor, RdbmsMessage::NoCursor},
    {RdbmsStatus::NoCurrentRow, RdbmsMessage::NoCurrentRow},
    {RdbmsStatus::NotConnected, RdbmsMessage::NotConnected},
    {RdbmsStatus::ObjectExists, RdbmsMessage::ObjectExists},
    {RdbmsStatus::ZeroLengthString, RdbmsMessage::ZeroLengthString},
    {RdbmsStatus::UnsupportedColumnType, RdbmsMessage::UnsupportedColumnType},
    {RdbmsStatus::LockConflict, RdbmsMessage::LockConflict},
    {RdbmsStatus::DataTruncated, RdbmsMessage::DataTruncated},
    {RdbmsStatus::GeometryConversion, RdbmsMessage::GeometryConversion},
    {RdbmsStatus::CurrentOfCursorNotFound, RdbmsMessage::CurrentOfCursorNotFound},
    {RdbmsStatus::CurrentOfClauseNotFound, RdbmsMessage::CurrentOfClauseNotFound},
    {RdbmsStatus::CursorNotForUpdate, RdbmsMessage::CursorNotForUpdate},
    {RdbmsStatus::InvalidObjectType, RdbmsMessage::InvalidObjectType},
};

}  // namespace

// rdbms_disconnect works on the current connection, so each entry is made current first, in the
// driver and here. An entry the driver will not switch to is skipped. Emptying a slot during the
// loop is harmless, as the array itself does not change. The members go afterwards in reverse
// order, so cursors that are left are destroyed before the driver.
RdbmsContext::~RdbmsContext()
{
    for (auto& entry : connections) {
        if (entry && driver->SetCurrentConnection(entry->connectionId) == RdbmsStatus::Success) {
            current = &*entry;
            static_cast<void>(rdbms_disconnect(*this));
        }
    }
}

std::shared_ptr<RdbmsContext> rdbms_create_context(RdbmsDriverInitializer initialize)
{
    return std::make_shared<RdbmsContext>(initialize());
}

RdbmsStatus rdbms_connect(RdbmsContext& context, const std::string& source, const std::string& user,
                          const std::string& password, std::int32_t loginTimeout, int& connectionId)
{
    // The slot is found before the driver connects, so that no connection is opened that could not
    // be recorded. With all 40 slots taken the driver is not called.
    const auto entry = std::ranges::find_if(context.connections, [](const auto& candidate) { return !candidate; });
    if (entry == context.connections.end())
        return context.Record(RdbmsStatus::TooManyConnections);

    const RdbmsStatus status = context.driver->Connect(source, user, password, loginTimeout, connectionId);
    // The pointer leads into the context's fixed array and stays valid until the slot is emptied.
    // A failed attempt leaves the previous connection current.
    if (status == RdbmsStatus::Success)
        context.current = &entry->emplace(RdbmsConnectionEntry{connectionId, {}});
    return context.Record(status);
}

RdbmsStatus rdbms_disconnect(RdbmsContext& context)
{
    if (!context.current)
        return context.Record(RdbmsStatus::Success);

    // Copied, because the entry it comes from is emptied below while the id is still being
    // compared.
    const int connectionId = context.current->connectionId;
    // Cursors go while the connection is still current, since rdbms_free_cursor frees nothing
    // without one. Freeing empties a slot but does not shrink the list, so the numbers hold during
    // the loop.
    for (int number = 0; number < std::ssize(context.cursors); ++number)
        if (context.cursors[number] && context.cursors[number]->connectionId == connectionId)
            rdbms_free_cursor(context, number);
    // Cleared before the slot is emptied, so that it does not point to a destroyed entry.
    context.current = nullptr;
    for (auto& entry : context.connections)
        if (entry && entry->connectionId == connectionId)
            entry.reset();
    // The driver comes last, after the cursors' handles are gone. Its failure is recorded, but the
    // slot is free by then.
    return context.Record(context.driver->Disconnect());
}

RdbmsStatus rdbms_set_schema_w(RdbmsContext& context, std::wstring_view name)
{
    ut_trace_format(L"set current_schema = %ls", name);
    const RdbmsStatus status = context.driver->SetSchema(name);
    ut_trace_format(L"Status: %d", status);
    return context.Record(status);
}

RdbmsStatus rdbms_run_sql(RdbmsContext& context, const std::string& sql, bool direct, std::int64_t& rows)
{
    ut_trace(sql);
    // Cleared first, so that a failure does not leave the caller's old number to be traced and
    // returned.
    rows = 0;
    const RdbmsStatus status = context.driver->RunSql(sql, direct, rows);
    ut_trace_format(L"Rows processed: %ld", rows);
    return context.Record(status);
}

RdbmsStatus rdbms_run_sql_w(RdbmsContext& context, std::wstring_view sql, bool direct, std::int64_t& rows)
{
    std::string utf8;
    const RdbmsStatus status = rdbms_narrow(context, sql, utf8);
    // A failed conversion has already recorded its status and message; recording it again here
    // would erase the message.
    return status == RdbmsStatus::Success ? rdbms_run_sql(context, utf8, direct, rows) : status;
}

RdbmsStatus rdbms_last_identity(RdbmsContext& context, std::wstring_view table, std::int64_t& value)
{
    return context.Record(context.driver->GetLastIdentity(table, value));
}

RdbmsStatus rdbms_data_sources(RdbmsContext& context, std::vector<std::string>& names)
{
    return context.Record(context.driver->ListDataSources(names));
}

RdbmsStatus rdbms_stores(RdbmsContext& context, std::vector<std::string>& names)
{
    return context.Record(context.driver->ListStores(names));
}

RdbmsStatus rdbms_users(RdbmsContext& context, const std::string& selector, std::vector<std::string>& names)
{
    return context.Record(context.driver->ListUsers(selector, names));
}

RdbmsStatus rdbms_objects(RdbmsContext& context, const std::string& owner, const std::string& object,
                          std::vector<RdbmsObjectEntry>& objects)
{
    return context.Record(context.driver->ListObjects(owner, object, objects));
}

RdbmsStatus rdbms_columns(RdbmsContext& context, const std::string& owner, const std::string& table,
                          std::vector<RdbmsColumnEntry>& columns)
{
    return context.Record(context.driver->ListColumns(owner, table, columns));
}

RdbmsStatus rdbms_pkeys(RdbmsContext& context, const std::string& owner, const std::string& table,
                        std::vector<std::string>& names)
{
    return context.Record(context.driver->ListPkeys(owner, table, names));
}

// Records no status, so rdbms_get_message can ask for the vendor's name without disturbing what it
// reports.
RdbmsVendorInfo rdbms_vendor_info(const RdbmsContext& context)
{
    return context.driver->GetVendorInfo();
}

std::string rdbms_vendor_name(const RdbmsContext& context)
{
    return rdbms_vendor_info(context).name;
}

// Success is returned but not recorded, which leaves that to the call that uses the text. On
// failure `utf8` keeps its old content, as it is assigned only after the conversion.
RdbmsStatus rdbms_narrow(RdbmsContext& context, std::wstring_view text, std::string& utf8)
{
    if (text.find(L'\0') != std::wstring_view::npos)
        return context.Fail(Message(RdbmsMessage::ZeroCharacterInSql));
    try {
        utf8 = Utf8FromUnicode(text);
        return RdbmsStatus::Success;
    } catch (const ZolException&) {
        return context.Fail(Message(RdbmsMessage::Utf8ConversionFailed));
    }
}

ZolStringP rdbms_get_message(const RdbmsContext& context)
{
    // A message of its own comes first, even with a Success status, as rdbms_free_cursor sets it
    // when there is no connection.
    if (context.lastMessage)
        return *context.lastMessage;
    for (const auto& [status, message] : kStatusMessages)
        if (status == context.lastStatus)
            return Message(message, rdbms_vendor_name(context));
    // Reached for a status without a row in the table, such as a plain Failure recorded without a
    // text.
    return Message(RdbmsMessage::DriverFailure, context.driver->GetMessage());
}
