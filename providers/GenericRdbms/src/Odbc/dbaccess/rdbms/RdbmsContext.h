#pragma once

// The call layer: plain functions over one driver that know no database. Each returns a status and keeps it as the
// context's last, from which rdbms_get_message makes the text. Statements are in RdbmsCursor.h, transactions in
// RdbmsTransaction.h.

#include "common/ZolStringP.h"
#include "dbaccess/rdbms/RdbmsCursor.h"
#include "dbaccess/rdbms/RdbmsDriverVector.h"
#include "dbaccess/rdbms/RdbmsTransaction.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

struct RdbmsConnectionEntry {
    int connectionId = -1;
    /// The named transactions that have begun, outermost first.
    std::vector<RdbmsTransaction> transactions;
};

/// The call layer's state for one provider connection.
struct RdbmsContext {
    static constexpr std::size_t kMaxConnections = 40;

    explicit RdbmsContext(std::unique_ptr<RdbmsDriverVector> driverVector) : driver(std::move(driverVector)) {}
    RdbmsContext(const RdbmsContext&) = delete;
    /// Disconnects whatever is still connected.
    ~RdbmsContext();

    /// Keeps the status as the last one, and returns it.
    RdbmsStatus Record(RdbmsStatus status)
    {
        lastMessage.reset();
        return lastStatus = status;
    }

    /// Records a failure that has a text of its own.
    RdbmsStatus Fail(ZolStringP message)
    {
        lastMessage = std::move(message);
        return lastStatus = RdbmsStatus::Failure;
    }

    std::unique_ptr<RdbmsDriverVector> driver;
    std::array<std::optional<RdbmsConnectionEntry>, kMaxConnections> connections;
    RdbmsConnectionEntry* current = nullptr;
    /// By cursor number; a null one is free.
    std::vector<std::unique_ptr<RdbmsCursor>> cursors;
    std::uint64_t cursorsOpened = 0;
    /// Grows with every cursor freed, so that a cursor that has seen it unchanged since it last looked lives still.
    std::uint64_t cursorsFreed = 0;
    std::uint64_t transactionsBegun = 0;
    RdbmsStatus lastStatus = RdbmsStatus::Success;
    std::optional<ZolStringP> lastMessage;
};

/// The call wrappers share the context, so that a statement or result set can outlive its connection.
std::shared_ptr<RdbmsContext> rdbms_create_context(RdbmsDriverInitializer initialize);

/// `source` is a data source's name, or a whole ODBC connection string when it holds ';' or '=', which no name can
/// hold.
RdbmsStatus rdbms_connect(RdbmsContext& context, const std::string& source, const std::string& user,
                          const std::string& password, std::int32_t loginTimeout, int& connectionId);
/// Frees the current connection's cursors, rolls back what is unfinished and always releases it.
RdbmsStatus rdbms_disconnect(RdbmsContext& context);
RdbmsStatus rdbms_set_schema_w(RdbmsContext& context, std::wstring_view name);

RdbmsStatus rdbms_run_sql(RdbmsContext& context, const std::string& sql, bool direct, std::int64_t& rows);
RdbmsStatus rdbms_run_sql_w(RdbmsContext& context, std::wstring_view sql, bool direct, std::int64_t& rows);
RdbmsStatus rdbms_last_identity(RdbmsContext& context, std::wstring_view table, std::int64_t& value);

RdbmsStatus rdbms_data_sources(RdbmsContext& context, std::vector<std::string>& names);
RdbmsStatus rdbms_stores(RdbmsContext& context, std::vector<std::string>& names);
RdbmsStatus rdbms_users(RdbmsContext& context, const std::string& selector, std::vector<std::string>& names);
RdbmsStatus rdbms_objects(RdbmsContext& context, const std::string& owner, const std::string& object,
                          std::vector<RdbmsObjectEntry>& objects);
RdbmsStatus rdbms_columns(RdbmsContext& context, const std::string& owner, const std::string& table,
                          std::vector<RdbmsColumnEntry>& columns);
RdbmsStatus rdbms_pkeys(RdbmsContext& context, const std::string& owner, const std::string& table,
                        std::vector<std::string>& names);

RdbmsVendorInfo rdbms_vendor_info(const RdbmsContext& context);
std::string rdbms_vendor_name(const RdbmsContext& context);

/// The wide entry points reach the driver as UTF-8 through this. It fails for text that is not Unicode, and for a zero
/// character, at which a driver would cut the statement.
RdbmsStatus rdbms_narrow(RdbmsContext& context, std::wstring_view text, std::string& utf8);

/// The text for the last status.
ZolStringP rdbms_get_message(const RdbmsContext& context);
