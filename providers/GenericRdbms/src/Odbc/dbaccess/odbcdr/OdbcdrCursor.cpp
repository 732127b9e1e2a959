#include "dbaccess/odbcdr/OdbcdrCursor.h"

#include "common/ZolUtf8.h"
#include "dbaccess/odbcdr/OdbcdrTypes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

static_assert(std::is_same_v<SQLLEN, std::int64_t> && SQL_NULL_DATA == RdbmsColumnBuffer::kNull,
              "the driver writes the call layer's null indicators directly");

namespace {

/// Beyond this many bytes SQL Server needs a parameter to be of a long type.
constexpr SQLLEN kLongestPlainParameter = 8000;

/// Room for so many parameters is made at once, which spares most statements any regrowing.
constexpr std::size_t kUsualParameterCount = 16;

/// Means something to some drivers and nothing to the rest, so the answers are not looked at.
constexpr SQLINTEGER kVendorFetchAttribute = 1560;

/// How one value is handed to SQLBindParameter. Its SQL type follows from the value, because what drivers answer to
/// SQLDescribeParam cannot be trusted.
struct Binding {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    const void* data;
    SQLLEN length;
};

struct BindingOf {
    Binding operator()(const RdbmsNull& null) const
    {
        return null.binary ? Binding{SQL_C_BINARY, SQL_LONGVARBINARY, "", SQL_NULL_DATA}
                           : Binding{SQL_C_CHAR, SQL_VARCHAR, "", SQL_NULL_DATA};
    }

    Binding operator()(const std::int64_t& number) const { return {SQL_C_SBIGINT, SQL_BIGINT, &number, sizeof number}; }
    Binding operator()(const double& number) const { return {SQL_C_DOUBLE, SQL_DOUBLE, &number, sizeof number}; }

    Binding operator()(const std::string& text) const
    {
        const SQLSMALLINT sqlType = std::ssize(text) > kLongestPlainParameter ? SQL_LONGVARCHAR : SQL_VARCHAR;
        return {SQL_C_CHAR, sqlType, text.c_str(), std::ssize(text)};
    }

    Binding operator()(const RdbmsBytes& bytes) const
    {
        return {SQL_C_BINARY, SQL_LONGVARBINARY, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                std::ssize(bytes)};
    }
};

SQLSMALLINT odbcdr_c_type_of(RdbmsStorage storage)
{
    switch (storage) {
    case RdbmsStorage::Integer:
        return SQL_C_SBIGINT;
    case RdbmsStorage::Real:
        return SQL_C_DOUBLE;
    case RdbmsStorage::Bytes:
        return SQL_C_BINARY;
    case RdbmsStorage::Text:
        break;
    }
    return SQL_C_CHAR;
}

/// PostgreSQL's driver writes a decimal with the host locale's separator.
void UseDecimalPoint(RdbmsColumnBuffer& buffer, std::size_t rows)
{
    for (std::size_t row = 0; row < rows; ++row) {
        char* const text = buffer.data.data() + row * buffer.width;
        std::replace(text, text + std::max<SQLLEN>(buffer.lengths[row], 0), ',', '.');
    }
}

bool HasFixedSize(RdbmsStorage storage)
{
    return storage == RdbmsStorage::Integer || storage == RdbmsStorage::Real;
}

/// The savepoint that keeps a refused declaration, or a failure in the first block, from undoing the application's
/// transaction.
constexpr std::string_view kDeclarationSavepoint = "kyt_declaration";

/// The state that PostgreSQL warns with where a `begin` finds a transaction open already.
constexpr std::string_view kTransactionOpen = "25001";

bool HasState(const OdbcdrStatement& statement, std::string_view state)
{
    std::array<SQLCHAR, 6> found{};
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, record, found.data(), nullptr, nullptr, 0, nullptr));
         ++record)
        if (std::string_view(reinterpret_cast<const char*>(found.data())) == state)
            return true;
    return false;
}

/// The statement as the query of a cursor called `name`, where it is one statement that begins as a query does; else
/// empty. PostgreSQL refuses some of those still, such as a WITH that writes.
std::string DeclarationOf(std::string_view sql, std::string_view name)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    sql = sql.substr(0, sql.find_last_not_of(std::string(kBlanks) + ';') + 1);
    const std::size_t start = sql.find_first_not_of(std::string(kBlanks) + '(');
    if (start == std::string_view::npos || sql.find(';') != std::string_view::npos)
        return {};
    std::string keyword;
    for (const char character : sql.substr(start)) {
        if ((character < 'a' || character > 'z') && (character < 'A' || character > 'Z'))
            break;
        keyword += static_cast<char>(character | 0x20);
    }
    if (keyword != "select" && keyword != "with" && keyword != "values" && keyword != "table")
        return {};
    // The statement is ended by a line of its own, so that a comment at its end does not take in what follows it.
    return "declare " + std::string(name) + " no scroll cursor for " + std::string(sql) + '\n';
}

/// A query of the first `rows` rows of a statement that DeclarationOf takes, in its order.
std::string ProbeOf(std::string_view sql, std::size_t rows)
{
    sql = sql.substr(0, sql.find_last_not_of(" \t\r\n;") + 1);
    return "select * from (" + std::string(sql) + ") kyt_probe limit " + std::to_string(rows);
}

/// Whether the statement begins as a query does.
bool IsQuery(std::string_view sql)
{
    const std::size_t start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string_view::npos)
        return false;
    std::string keyword;
    for (const char character : sql.substr(start, 6))
        keyword += static_cast<char>(character | 0x20);
    return keyword == "select" || keyword.starts_with("with");
}

}  // namespace

OdbcdrCursor::OdbcdrCursor(OdbcdrConnection& connection, OdbcdrDiagnostics& diagnostics)
    : m_connection(connection),
      m_diagnostics(diagnostics),
      m_cursorName("kyt_read_" + std::to_string(reinterpret_cast<std::uintptr_t>(this))),
      m_statement(connection.GetHandle())
{
    if (connection.StepsWhereChosen())
        UseCursorType(SQL_CURSOR_STATIC);
}

OdbcdrCursor::~OdbcdrCursor()
{
    m_connection.RemoveOpenResult(*this);
    try {
        ClosePages();
    } catch (...) {
        // The connection is lost, or the server has ended the cursor's transaction already.
    }
}

void OdbcdrCursor::CloseResult()
{
    // SQLite's driver lets the file's read lock go only at the end of a result that it steps through, or with the
    // statement's handle.
    const bool steppedPartWay = m_connection.RemoveOpenResult(*this) && m_connection.Steps();
    m_isSetAside = false;
    m_savedRows.clear();
    m_setAsideFailure.reset();
    if (!std::exchange(m_executed, false))
        return;
    const OdbcdrStatement& reading = Reading();
    // Before anything else can fail: the cursor's own transaction must not outlive its result.
    std::optional<OdbcdrError> failure;
    try {
        ClosePages();
    } catch (OdbcdrError& error) {
        failure = std::move(error);
    }
    reading.Check(SQLFreeStmt(reading, SQL_CLOSE), "SQLFreeStmt");
    if (!m_columns.empty())
        reading.Check(SQLFreeStmt(reading, SQL_UNBIND), "SQLFreeStmt");
    m_columns.clear();
    if (steppedPartWay)
        RenewStatement(m_cursorType);
    if (failure)
        throw *failure;
}

RdbmsStatus OdbcdrCursor::Prepare(const std::string& sql)
{
    return Guard([&] {
        CloseResult();
        if (!m_parameters.empty())
            m_statement.Check(SQLFreeStmt(m_statement, SQL_RESET_PARAMS), "SQLFreeStmt");
        m_parameters.clear();
        m_isRollback = sql == "rollback";
        m_sql = sql;
        const bool direct = m_connection.GetDialect().prefersDirectExecution && sql.find('?') == std::string::npos;
        m_directSql = direct ? sql : std::string();
        const bool pages = m_connection.GetPageRows() > 0 && !m_isRollback;
        m_declaration = pages ? DeclarationOf(sql, m_cursorName) : std::string();
        m_probe = m_declaration.empty() ? std::string() : ProbeOf(sql, m_connection.GetPageRows() + 1);
        m_prepared.clear();
        m_lastResultWasSmall = false;
        m_preparation = Preparation::Unprepared;
        // Where the provider chooses a query's cursor type as it is executed, the query is prepared then, once.
        if (!m_isRollback && !(m_connection.StepsWhereChosen() && IsQuery(sql)))
            PrepareAnew();
    });
}

void OdbcdrCursor::PrepareAnew()
{
    m_handlePrepared = true;
    m_prepared.clear();
    m_statement.Check(SQLPrepare(m_statement, odbcdr_text(m_sql), SQL_NTS), "SQLPrepare");
    m_prepared = m_sql;
    m_preparation = Preparation::Fresh;
}

RdbmsStatus OdbcdrCursor::Bind(int position, RdbmsValue value)
{
    if (position < 1 || !std::in_range<SQLSMALLINT>(position))
        return RdbmsStatus::NoSuchColumn;
    return Guard([&] {
        m_parameters.reserve(kUsualParameterCount);
        if (position > std::ssize(m_parameters))
            m_parameters.resize(static_cast<std::size_t>(position));
        m_parameters[position - 1].value = std::move(value);
    });
}

void OdbcdrCursor::BindParameter(SQLUSMALLINT position, Parameter& parameter)
{
    const Binding binding = std::visit(BindingOf{}, parameter.value);
    const SQLLEN size = std::max<SQLLEN>(binding.length, 1);
    parameter.length = binding.length;
    const BoundAs bound{binding.cType, binding.sqlType, binding.data, size, &parameter.length};
    if (parameter.bound == bound)
        return;
    parameter.bound.reset();
    m_statement.Check(SQLBindParameter(m_statement, position, SQL_PARAM_INPUT, binding.cType, binding.sqlType,
                                       static_cast<SQLULEN>(size), 0, const_cast<void*>(binding.data), size,
                                       &parameter.length),
                      "SQLBindParameter");
    parameter.bound = bound;
}

/// False for a statement that found nothing to change.
bool OdbcdrCursor::ExecuteStatement(RdbmsExecution execution)
{
    m_executed = true;
    m_readsSmall = false;
    const bool lastWasSmall = std::exchange(m_lastResultWasSmall, false);
    if (execution == RdbmsExecution::Streamed && !m_declaration.empty() &&
        ((lastWasSmall && OpenSmall()) || OpenPages()))
        return true;
    const auto tellDriver = [&](SQLULEN value) {
        if (execution == RdbmsExecution::BeforeFetch)
            SQLSetStmtAttr(m_statement, kVendorFetchAttribute, odbcdr_value(value), 0);
    };
    tellDriver(5);
    const bool found = ExecuteAs(m_sql);
    tellDriver(0);
    tellDriver(1);
    return found;
}

/// Runs the statement itself, or one that holds it, such as the opening of its cursor. The statement's parameters
/// stay bound whatever runs.
bool OdbcdrCursor::ExecuteAs(const std::string& sql)
{
    if (!m_directSql.empty())
        return m_statement.CheckExecution(SQLExecDirect(m_statement, odbcdr_text(sql), SQL_NTS), "SQLExecDirect");
    if (m_prepared != sql) {
        m_prepared.clear();
        m_statement.Check(SQLPrepare(m_statement, odbcdr_text(sql), SQL_NTS), "SQLPrepare");
        m_prepared = sql;
    }
    return m_statement.CheckExecution(SQLExecute(m_statement), "SQLExecute");
}

std::string OdbcdrCursor::FetchOfBlock() const
{
    return "fetch forward " + std::to_string(m_connection.GetPageRows()) + " from " + m_cursorName;
}

/// Declares the server's cursor and fetches its first block, in one message: a new read costs one round trip, and
/// one more for its end. False where the database refuses the declaration, which leaves the statement unrun and the
/// transaction as it was.
bool OdbcdrCursor::OpenPages()
{
    // A failed statement undoes the transaction that it runs in. Inside the application's, the savepoint is released
    // only after the first block, so that a failure there leaves the transaction as it was too.
    const bool inTransaction = m_connection.InTransaction();
    const std::string savepoint(kDeclarationSavepoint);
    const std::string opening = inTransaction ? "savepoint " + savepoint + "; " + m_declaration + "; " +
                                                    FetchOfBlock() + "; release savepoint " + savepoint
                                              : "begin; " + m_declaration + "; " + FetchOfBlock();
    bool ownTransaction = !inTransaction;
    try {
        ExecuteAs(opening);
        // A begin that the database answers with a warning has found a transaction open already, which the
        // application has begun by a statement of its own.
        ownTransaction = ownTransaction && !HasState(m_statement, kTransactionOpen);
        m_pages = Pages{.ownTransaction = ownTransaction};
        for (const char* const opened : {"the declaration", "the first block"}) {
            if (!m_statement.Check(SQLMoreResults(m_statement), "SQLMoreResults"))
                throw OdbcdrError{RdbmsStatus::Failure, std::string("The driver has not returned ") + opened + '.'};
        }
    } catch (const OdbcdrError& failure) {
        if (m_pages) {
            AbandonPages();
            throw;
        }
        // Either part of the message may have failed. Undone, it is run again a statement at a time, which tells a
        // refused declaration from a failure in its rows.
        try {
            ownTransaction = inTransaction ? (RunOwn(UndoingSavepoint()), false) : BeginAgain();
        } catch (const OdbcdrError&) {
            throw failure;
        }
        return OpenPagesStepByStep(ownTransaction);
    }
    // The handle has moved on to a later result of the message, so the next run prepares afresh.
    m_prepared.clear();
    return true;
}

/// For a statement whose last result ended within its first block, as a window that a map pans does: declares the
/// server's cursor, fetches its first block and closes it, in one message, which ends no transaction and leaves nothing
/// open on the server. False, with nothing open and the transaction as it was, where this result fills the block and
/// may go on, or where the message fails: the read is then opened as a new one is.
bool OdbcdrCursor::OpenSmall()
{
    const bool inTransaction = m_connection.InTransaction();
    if (!inTransaction)
        return RunProbe();
    const std::string savepoint(kDeclarationSavepoint);
    const std::string read = m_declaration + "; " + FetchOfBlock() + "; close " + m_cursorName;
    bool small = false;
    try {
        ExecuteAs(inTransaction ? "savepoint " + savepoint + "; " + read + "; release savepoint " + savepoint : read);
        m_prepared.clear();
        for (int before = inTransaction ? 2 : 1; before > 0; --before) {
            if (!m_statement.Check(SQLMoreResults(m_statement), "SQLMoreResults"))
                throw OdbcdrError{RdbmsStatus::Failure, "The driver has not returned the first block."};
        }
        small = m_statement.GetRowCount() < static_cast<std::int64_t>(m_connection.GetPageRows());
        if (!small)
            m_statement.Check(SQLFreeStmt(m_statement, SQL_CLOSE), "SQLFreeStmt");
    } catch (const OdbcdrError& failure) {
        m_prepared.clear();
        SQLFreeStmt(m_statement, SQL_CLOSE);
        try {
            if (inTransaction)
                RunOwn(UndoingSavepoint());
        } catch (const OdbcdrError&) {
            throw failure;
        }
    }
    m_readsSmall = small;
    return small;
}

/// Outside a transaction: runs the statement cut after a block and one row. True, its rows read as any statement's,
/// where they fit a block; else false, closed, and the read is opened as a new one is. A failure there is the
/// statement's own, and raised as a plain statement's is.
bool OdbcdrCursor::RunProbe()
{
    const std::string probe = m_probe;
    ExecuteAs(probe);
    m_readsSmall = m_statement.GetRowCount() < static_cast<std::int64_t>(m_connection.GetPageRows()) + 1;
    if (!m_readsSmall)
        m_statement.Check(SQLFreeStmt(m_statement, SQL_CLOSE), "SQLFreeStmt");
    return m_readsSmall;
}

std::string OdbcdrCursor::UndoingSavepoint()
{
    const std::string savepoint(kDeclarationSavepoint);
    return "rollback to savepoint " + savepoint + "; release savepoint " + savepoint;
}

/// After a failure in the first block inside the application's transaction: lets go of the cursor, and of what the
/// failure has done to the transaction, as far as the connection allows.
void OdbcdrCursor::UndoToSavepoint() noexcept
{
    m_pages.reset();
    try {
        RunOwn(UndoingSavepoint());
    } catch (...) {
        // The connection is lost, or the database has rolled the whole transaction back.
    }
}

/// After a failed opening outside the application's transaction: ends what the driver has left of the cursor's own
/// transaction, and begins it again. False where the application has begun a transaction by a statement of its own,
/// which the driver has kept as it was.
bool OdbcdrCursor::BeginAgain() const
{
    try {
        return RunOwn("begin");
    } catch (const OdbcdrError&) {
        // The failure has left the cursor's transaction aborted, and a begin there fails.
        RunOwn("rollback");
        return RunOwn("begin");
    }
}

/// The opening as separate statements, in the transaction that the cursor has begun, or else after a savepoint that
/// is released after the first block.
bool OdbcdrCursor::OpenPagesStepByStep(bool ownTransaction)
{
    const std::string savepoint(kDeclarationSavepoint);
    if (!ownTransaction)
        RunOwn("savepoint " + savepoint);
    try {
        ExecuteAs(m_declaration);
    } catch (const OdbcdrError& refusal) {
        try {
            RunOwn(ownTransaction ? "rollback" : UndoingSavepoint());
        } catch (const OdbcdrError&) {
            throw refusal;
        }
        return false;
    }
    m_pages = Pages{.ownTransaction = ownTransaction};
    try {
        FetchBlock();
        if (!ownTransaction)
            RunOwn("release savepoint " + savepoint);
    } catch (const OdbcdrError&) {
        if (ownTransaction)
            AbandonPages();
        else
            UndoToSavepoint();
        throw;
    }
    return true;
}

/// Fetches the next block through the statement itself, whose columns stay bound; it is prepared again for its next
/// run.
void OdbcdrCursor::FetchBlock()
{
    m_statement.Check(SQLFreeStmt(m_statement, SQL_CLOSE), "SQLFreeStmt");
    m_prepared.clear();
    m_pages->blockRows = 0;
    m_statement.Check(SQLExecDirect(m_statement, odbcdr_text(FetchOfBlock()), SQL_NTS), "SQLExecDirect");
}

/// Ends the server's cursor, and the transaction that the cursor began for it, which commits what the query wrote as
/// autocommit would have.
void OdbcdrCursor::ClosePages()
{
    if (const std::optional<Pages> pages = std::exchange(m_pages, std::nullopt))
        RunOwn(pages->ownTransaction ? "commit" : "close " + m_cursorName);
}

/// After a failure, lets go of what the server still holds of the cursor, as far as the connection allows.
void OdbcdrCursor::AbandonPages() noexcept
{
    if (const std::optional<Pages> pages = std::exchange(m_pages, std::nullopt)) {
        try {
            RunOwn(pages->ownTransaction ? "rollback" : "close " + m_cursorName);
        } catch (...) {
            // The connection is lost, or the application's transaction is: its rollback ends the cursor.
        }
    }
}

/// Runs a statement of the cursor's own. False where the database answers with a warning.
bool OdbcdrCursor::RunOwn(const std::string& sql) const
{
    const OdbcdrStatement statement(m_connection.GetHandle());
    const SQLRETURN result = SQLExecDirect(statement, odbcdr_text(sql), SQL_NTS);
    statement.Check(result, "SQLExecDirect");
    return result == SQL_SUCCESS;
}

RdbmsStatus OdbcdrCursor::Execute(RdbmsExecution execution, std::int64_t& rows)
{
    return Guard([&] {
        CloseResult();
        m_connection.SetAsideOpenResults();
        if (m_isRollback)
            return m_connection.Rollback();

        const bool typesKnown = execution == RdbmsExecution::StreamedTypesKnown;
        ChooseCursorType(typesKnown);
        // Prepared anew, a read that steps and has run before meets another's change of the schema here rather than
        // in its first row.
        const bool streamed = typesKnown || execution == RdbmsExecution::Streamed;
        const bool steps = m_preparation == Preparation::Run && streamed && m_connection.Steps() &&
                           m_cursorType == SQL_CURSOR_FORWARD_ONLY && m_parameters.empty();
        if (const std::wstring_view see = m_connection.GetDialect().seeSchemaChanges; steps && !see.empty())
            m_connection.QueryTexts(Utf8FromUnicode(see));
        if (m_preparation == Preparation::Unprepared || steps)
            PrepareAnew();
        m_preparation = Preparation::Run;
        SQLUSMALLINT position = 0;
        for (Parameter& parameter : m_parameters)
            BindParameter(++position, parameter);
        bool found = false;
        try {
            found = ExecuteStatement(typesKnown ? RdbmsExecution::Streamed : execution);
        } catch (OdbcdrError& error) {
            m_connection.TellUnparsed(error, m_sql);
            throw;
        }
        m_driverHoldsResult =
            !m_pages && m_connection.HoldsResults() && (!m_connection.Steps() || m_cursorType == SQL_CURSOR_STATIC);
        const bool writes = execution == RdbmsExecution::Returning;
        rows = !found ? 0 : writes ? Reading().GetRowCount() : Reading().GetRowsChanged();
        // A statement that returns rows can have written them, as an insert with `returning` does.
        m_connection.NoteExecuted();
    });
}

/// A driver that steps through a forward-only result types an expression as text, so where the provider has chosen
/// stepping only a caller that knows the types gets one; every other result is static, which such a driver holds whole
/// and types by its values. A statement with parameters is held whole either way. Where the user has chosen stepping,
/// every statement keeps the driver's own cursor.
void OdbcdrCursor::ChooseCursorType(bool typesKnown)
{
    if (!m_connection.StepsWhereChosen())
        return;
    const SQLULEN wanted = typesKnown && m_parameters.empty() ? SQL_CURSOR_FORWARD_ONLY : SQL_CURSOR_STATIC;
    // The driver manager takes a cursor type only before the statement's handle has been prepared.
    if (wanted != m_cursorType && m_handlePrepared)
        RenewStatement(wanted);
    else if (wanted != m_cursorType)
        UseCursorType(wanted);
}

/// A new handle of that cursor type, unprepared: nothing that was bound or set on the old one holds.
void OdbcdrCursor::RenewStatement(SQLULEN cursorType)
{
    m_statement.Renew(m_connection.GetHandle());
    m_handlePrepared = false;
    m_cursorType = SQL_CURSOR_FORWARD_ONLY;
    m_arraySize = 0;
    for (Parameter& parameter : m_parameters)
        parameter.bound.reset();
    m_prepared.clear();
    m_preparation = Preparation::Unprepared;
    if (cursorType != SQL_CURSOR_FORWARD_ONLY)
        UseCursorType(cursorType);
}

void OdbcdrCursor::UseCursorType(SQLULEN type)
{
    m_statement.Check(SQLSetStmtAttr(m_statement, SQL_ATTR_CURSOR_TYPE, odbcdr_value(type), 0), "SQLSetStmtAttr");
    m_cursorType = type;
}

RdbmsStatus OdbcdrCursor::DescribeColumn(int position, RdbmsColumnInfo& column)
{
    bool exists = false;
    const RdbmsStatus status = Guard([&] {
        exists = !m_isRollback && position >= 1 && position <= Reading().GetColumnCount();
        if (exists)
            column = odbcdr_describe_column(Reading().DescribeColumn(static_cast<SQLUSMALLINT>(position)),
                                            m_connection.GetDialect());
    });
    return status == RdbmsStatus::Success && !exists ? RdbmsStatus::NoSuchColumn : status;
}

RdbmsStatus OdbcdrCursor::Define(int position, RdbmsColumnBuffer& buffer)
{
    return Guard([&] {
        if (m_columns.empty() && m_executed && !m_driverHoldsResult)
            m_connection.AddOpenResult(*this);
        const Column& column = m_columns.emplace_back(Column{static_cast<SQLUSMALLINT>(position), &buffer});
        Reading().Check(SQLBindCol(Reading(), column.position, odbcdr_c_type_of(buffer.storage), buffer.data.data(),
                                   static_cast<SQLLEN>(buffer.width), buffer.lengths.data()),
                        "SQLBindCol");
    });
}

void OdbcdrCursor::SetArraySize(std::size_t count)
{
    if (m_arraySize == count || !m_connection.GetDialect().fetchesRowArrays)
        return;
    const OdbcdrStatement& reading = Reading();
    reading.Check(SQLSetStmtAttr(reading, SQL_ATTR_ROW_ARRAY_SIZE, odbcdr_value(count), 0), "SQLSetStmtAttr");
    reading.Check(SQLSetStmtAttr(reading, SQL_ATTR_ROWS_FETCHED_PTR, &m_rowsFetched, 0), "SQLSetStmtAttr");
    m_arraySize = count;
}

RdbmsStatus OdbcdrCursor::Fetch(std::size_t count, std::size_t& rows)
{
    rows = 0;
    const RdbmsStatus status = Guard([&] {
        if (m_isSetAside) {
            rows = TakeSavedRows(count);
            return;
        }
        try {
            SetArraySize(count);
            FetchFromDriver();
        } catch (...) {
            m_connection.RemoveOpenResult(*this);
            throw;
        }
        if (m_rowsFetched == 0)
            m_connection.RemoveOpenResult(*this);
        rows = m_rowsFetched;
    });
    return status == RdbmsStatus::Success && rows == 0 ? RdbmsStatus::EndOfFetch : status;
}

/// A paged result ends with a block that is not full.
void OdbcdrCursor::FetchFromDriver()
{
    m_rowsFetched = 0;
    try {
        while (!Reading().Fetch()) {
            if (!m_pages || m_pages->blockRows < m_connection.GetPageRows()) {
                m_lastResultWasSmall = m_readsSmall || (m_pages && !m_pages->laterBlocks);
                ClosePages();
                return;
            }
            FetchBlock();
            m_pages->laterBlocks = true;
        }
    } catch (const OdbcdrError&) {
        AbandonPages();
        throw;
    }
    if (!m_connection.GetDialect().fetchesRowArrays)
        m_rowsFetched = 1;
    if (m_pages)
        m_pages->blockRows += m_rowsFetched;
    for (const Column& column : m_columns)
        CompleteColumn(column);
}

void OdbcdrCursor::SetAside()
{
    // The caller may still be reading the rows of the last fetch, which the columns' buffers hold.
    std::vector<RdbmsColumnBuffer> lastFetched;
    for (const Column& column : m_columns)
        lastFetched.push_back(*column.buffer);
    m_isSetAside = true;
    try {
        SetArraySize(std::max<SQLULEN>(m_arraySize, 1));
        for (FetchFromDriver(); m_rowsFetched > 0; FetchFromDriver())
            SaveFetchedRows();
        Reading().Check(SQLFreeStmt(Reading(), SQL_CLOSE), "SQLFreeStmt");
    } catch (OdbcdrError& failure) {
        m_setAsideFailure = std::move(failure);
    }
    // In place, because the driver holds the addresses of the bound buffers.
    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        RdbmsColumnBuffer& buffer = *m_columns[index].buffer;
        std::ranges::copy(lastFetched[index].data, buffer.data.begin());
        std::ranges::copy(lastFetched[index].lengths, buffer.lengths.begin());
        buffer.longValues = std::move(lastFetched[index].longValues);
    }
}

void OdbcdrCursor::SaveFetchedRows()
{
    for (SQLULEN row = 0; row < m_rowsFetched; ++row) {
        SavedRow& saved = m_savedRows.emplace_back();
        for (const Column& column : m_columns) {
            const RdbmsColumnBuffer& buffer = *column.buffer;
            const std::string_view bytes = HasFixedSize(buffer.storage)
                                               ? std::string_view(buffer.data).substr(row * buffer.width, buffer.width)
                                               : buffer.ValueAt(row);
            saved.push_back({buffer.lengths[row], std::string(bytes)});
        }
    }
}

/// Writes saved rows into the columns' buffers as the driver would have fetched them.
std::size_t OdbcdrCursor::TakeSavedRows(std::size_t count)
{
    std::size_t row = 0;
    for (; row < count && !m_savedRows.empty(); ++row, m_savedRows.pop_front()) {
        const SavedRow& saved = m_savedRows.front();
        for (std::size_t index = 0; index < m_columns.size(); ++index)
            m_columns[index].buffer->Assign(row, saved[index].length, saved[index].bytes);
    }
    m_rowsFetched = row;
    if (row == 0 && m_setAsideFailure)
        throw *std::exchange(m_setAsideFailure, std::nullopt);
    return row;
}

/// Makes sure that the driver has cut none of a column's values, and reads whole each value of a long column that has
/// outgrown its buffer.
void OdbcdrCursor::CompleteColumn(const Column& column) const
{
    RdbmsColumnBuffer& buffer = *column.buffer;
    if (!HasFixedSize(buffer.storage)) {
        const auto room = static_cast<SQLLEN>(buffer.Room());
        for (SQLULEN row = 0; row < m_rowsFetched; ++row) {
            const SQLLEN length = buffer.lengths[row];
            if (length <= room && length >= SQL_NULL_DATA)
                continue;
            if (!buffer.mayOutgrow)
                throw OdbcdrError{RdbmsStatus::DataTruncated, {}};
            ReadWhole(column, row);
        }
    }
    if (buffer.isDecimal)
        UseDecimalPoint(buffer, m_rowsFetched);
}

/// The driver still has the row: the fetch brought it alone, or the driver can position on any row of a block.
void OdbcdrCursor::ReadWhole(const Column& column, SQLULEN row) const
{
    RdbmsColumnBuffer& buffer = *column.buffer;
    const OdbcdrStatement& reading = Reading();
    if (m_rowsFetched > 1)
        reading.Check(SQLSetPos(reading, static_cast<SQLSETPOSIROW>(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
                      "SQLSetPos");
    buffer.longValues.resize(buffer.lengths.size());
    buffer.lengths[row] = reading.GetData(column.position, odbcdr_c_type_of(buffer.storage), buffer.longValues[row]);
}
