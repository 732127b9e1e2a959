#include "dbaccess/odbcdr/OdbcdrCursor.h"

#include "dbaccess/odbcdr/OdbcdrTypes.h"

#include <algorithm>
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

/// The savepoint that keeps a refused declaration from undoing the application's transaction.
constexpr std::string_view kDeclarationSavepoint = "kyt_declaration";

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
    return "declare " + std::string(name) + " no scroll cursor for " + std::string(sql);
}

}  // namespace

OdbcdrCursor::OdbcdrCursor(OdbcdrConnection& connection, OdbcdrDiagnostics& diagnostics)
    : m_connection(connection),
      m_diagnostics(diagnostics),
      m_cursorName("kyt_read_" + std::to_string(reinterpret_cast<std::uintptr_t>(this))),
      m_statement(connection.GetHandle())
{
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
    m_connection.RemoveOpenResult(*this);
    m_isSetAside = false;
    m_savedRows.clear();
    m_setAsideFailure.reset();
    if (!std::exchange(m_executed, false))
        return;
    const OdbcdrStatement& reading = Reading();
    m_readsPages = false;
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
        m_lastResultWasSmall = false;
        const bool direct = m_connection.GetDialect().prefersDirectExecution && sql.find('?') == std::string::npos;
        m_directSql = direct ? sql : std::string();
        const bool pages = m_connection.GetPageRows() > 0 && !m_isRollback;
        m_declaration = pages ? DeclarationOf(sql, m_cursorName) : std::string();
        m_preparedAsDeclaration = false;
        if (!m_isRollback)
            m_statement.Check(SQLPrepare(m_statement, odbcdr_text(sql), SQL_NTS), "SQLPrepare");
    });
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
    if (ChoosesPages(execution) && OpenPages())
        return true;
    const auto tellDriver = [&](SQLULEN value) {
        if (execution == RdbmsExecution::BeforeFetch)
            SQLSetStmtAttr(m_statement, kVendorFetchAttribute, odbcdr_value(value), 0);
    };
    tellDriver(5);
    const bool found = ExecuteAs(false);
    tellDriver(0);
    tellDriver(1);
    return found;
}

/// A result that ends within the first block costs no more memory when the driver holds it whole, and a cursor's
/// round trips more time. So a statement whose last result was that small runs its next one unpaged.
bool OdbcdrCursor::ChoosesPages(RdbmsExecution execution)
{
    const bool small = std::exchange(m_lastResultWasSmall, false);
    m_resultRows = 0;
    return execution == RdbmsExecution::Streamed && !small && !m_declaration.empty();
}

/// Runs the statement itself, or the declaration of its cursor. A statement is prepared as one of the two at a time.
bool OdbcdrCursor::ExecuteAs(bool declaration)
{
    if (!m_directSql.empty())
        return m_statement.CheckExecution(
            SQLExecDirect(m_statement, odbcdr_text(declaration ? m_declaration : m_directSql), SQL_NTS),
            "SQLExecDirect");
    if (m_preparedAsDeclaration != declaration) {
        m_statement.Check(SQLPrepare(m_statement, odbcdr_text(declaration ? m_declaration : m_sql), SQL_NTS),
                          "SQLPrepare");
        m_preparedAsDeclaration = declaration;
    }
    return m_statement.CheckExecution(SQLExecute(m_statement), "SQLExecute");
}

/// Declares the server's cursor and fetches its first block. False where the database refuses the declaration, which
/// leaves the statement unrun and the transaction as it was.
bool OdbcdrCursor::OpenPages()
{
    // A failed statement undoes the transaction that it runs in. A begin that the database answers with a warning
    // has found a transaction open already.
    const bool ownTransaction = !m_connection.InTransaction() && RunOwn("begin");
    const std::string savepoint(kDeclarationSavepoint);
    if (!ownTransaction)
        RunOwn("savepoint " + savepoint);
    try {
        ExecuteAs(true);
    } catch (const OdbcdrError& refusal) {
        try {
            if (ownTransaction) {
                RunOwn("rollback");
            } else {
                RunOwn("rollback to savepoint " + savepoint);
                RunOwn("release savepoint " + savepoint);
            }
        } catch (const OdbcdrError&) {
            throw refusal;
        }
        return false;
    }
    m_pages = Pages{.ownTransaction = ownTransaction};
    try {
        if (!ownTransaction)
            RunOwn("release savepoint " + savepoint);
        FetchBlock();
    } catch (const OdbcdrError&) {
        AbandonPages();
        throw;
    }
    m_readsPages = true;
    return true;
}

void OdbcdrCursor::FetchBlock()
{
    if (!m_pageStatement)
        m_pageStatement.emplace(m_connection.GetHandle());
    m_pageStatement->Check(SQLFreeStmt(*m_pageStatement, SQL_CLOSE), "SQLFreeStmt");
    m_pages->blockRows = 0;
    const std::string fetch = "fetch forward " + std::to_string(m_connection.GetPageRows()) + " from " + m_cursorName;
    m_pageStatement->Check(SQLExecDirect(*m_pageStatement, odbcdr_text(fetch), SQL_NTS), "SQLExecDirect");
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

        SQLUSMALLINT position = 0;
        for (Parameter& parameter : m_parameters)
            BindParameter(++position, parameter);
        bool found = false;
        try {
            found = ExecuteStatement(execution);
        } catch (OdbcdrError& error) {
            m_connection.TellUnparsed(error, m_sql);
            throw;
        }
        const bool writes = execution == RdbmsExecution::Returning;
        rows = !found ? 0 : writes ? Reading().GetRowCount() : Reading().GetRowsChanged();
        // A statement that returns rows can have written them, as an insert with `returning` does.
        m_connection.NoteExecuted();
    });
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
        if (m_columns.empty() && m_executed)
            m_connection.AddOpenResult(*this);
        const Column& column = m_columns.emplace_back(Column{static_cast<SQLUSMALLINT>(position), &buffer});
        if (buffer.width > 0)
            Reading().Check(SQLBindCol(Reading(), column.position, odbcdr_c_type_of(buffer.storage), buffer.data.data(),
                                       static_cast<SQLLEN>(buffer.width), buffer.lengths.data()),
                            "SQLBindCol");
    });
}

void OdbcdrCursor::SetArraySize(std::size_t count)
{
    SQLULEN& arraySize = m_readsPages ? m_pageArraySize : m_arraySize;
    if (arraySize == count || !m_connection.GetDialect().fetchesRowArrays)
        return;
    const OdbcdrStatement& reading = Reading();
    reading.Check(SQLSetStmtAttr(reading, SQL_ATTR_ROW_ARRAY_SIZE, odbcdr_value(count), 0), "SQLSetStmtAttr");
    reading.Check(SQLSetStmtAttr(reading, SQL_ATTR_ROWS_FETCHED_PTR, &m_rowsFetched, 0), "SQLSetStmtAttr");
    arraySize = count;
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
                ClosePages();
                m_lastResultWasSmall = m_resultRows < m_connection.GetPageRows();
                return;
            }
            FetchBlock();
        }
    } catch (const OdbcdrError&) {
        AbandonPages();
        throw;
    }
    if (!m_connection.GetDialect().fetchesRowArrays)
        m_rowsFetched = 1;
    if (m_pages)
        m_pages->blockRows += m_rowsFetched;
    m_resultRows += m_rowsFetched;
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
        SetArraySize(std::max<SQLULEN>(m_readsPages ? m_pageArraySize : m_arraySize, 1));
        for (FetchFromDriver(); m_rowsFetched > 0; FetchFromDriver())
            SaveFetchedRows();
        Reading().Check(SQLFreeStmt(Reading(), SQL_CLOSE), "SQLFreeStmt");
    } catch (OdbcdrError& failure) {
        m_setAsideFailure = std::move(failure);
    }
    // In place, because the driver holds the addresses of the bound buffers.
    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        RdbmsColumnBuffer& buffer = *m_columns[index].buffer;
        if (buffer.width == 0)
            buffer.data = std::move(lastFetched[index].data);
        else
            std::ranges::copy(lastFetched[index].data, buffer.data.begin());
        std::ranges::copy(lastFetched[index].lengths, buffer.lengths.begin());
    }
}

void OdbcdrCursor::SaveFetchedRows()
{
    for (SQLULEN row = 0; row < m_rowsFetched; ++row) {
        SavedRow& saved = m_savedRows.emplace_back();
        for (const Column& column : m_columns) {
            const RdbmsColumnBuffer& buffer = *column.buffer;
            const SQLLEN length = buffer.lengths[buffer.width == 0 ? 0 : row];
            const auto valueSize = static_cast<std::size_t>(std::max<SQLLEN>(length, 0));
            const std::size_t size = buffer.width == 0              ? valueSize
                                     : HasFixedSize(buffer.storage) ? buffer.width
                                                                    : std::min(valueSize, buffer.width);
            saved.push_back({length, buffer.data.substr(row * buffer.width, size)});
        }
    }
}

/// Writes saved rows into the columns' buffers as the driver would have fetched them.
std::size_t OdbcdrCursor::TakeSavedRows(std::size_t count)
{
    std::size_t row = 0;
    for (; row < count && !m_savedRows.empty(); ++row, m_savedRows.pop_front()) {
        const SavedRow& saved = m_savedRows.front();
        for (std::size_t index = 0; index < m_columns.size(); ++index) {
            RdbmsColumnBuffer& buffer = *m_columns[index].buffer;
            const SavedValue& value = saved[index];
            const std::size_t at = row * buffer.width;
            if (buffer.width == 0 && buffer.data.size() <= value.bytes.size())
                buffer.data.resize(value.bytes.size() + 1);
            std::ranges::copy(value.bytes, buffer.data.begin() + static_cast<std::ptrdiff_t>(at));
            if (value.bytes.size() < (buffer.width == 0 ? buffer.data.size() : buffer.width))
                buffer.data[at + value.bytes.size()] = '\0';
            buffer.lengths[buffer.width == 0 ? 0 : row] = value.length;
        }
    }
    m_rowsFetched = row;
    if (row == 0 && m_setAsideFailure)
        throw *std::exchange(m_setAsideFailure, std::nullopt);
    return row;
}

/// Reads a long column's value, and makes sure that the driver has cut none of a bound one's.
void OdbcdrCursor::CompleteColumn(const Column& column) const
{
    RdbmsColumnBuffer& buffer = *column.buffer;
    if (buffer.width == 0) {
        buffer.lengths.front() = Reading().GetData(column.position, odbcdr_c_type_of(buffer.storage), buffer.data);
    } else if (!HasFixedSize(buffer.storage)) {
        const auto longest = static_cast<SQLLEN>(buffer.width) - (buffer.storage == RdbmsStorage::Text ? 1 : 0);
        for (SQLULEN row = 0; row < m_rowsFetched; ++row)
            if (buffer.lengths[row] > longest || buffer.lengths[row] < SQL_NULL_DATA)
                throw OdbcdrError{RdbmsStatus::DataTruncated, {}};
    }
    if (buffer.isDecimal)
        UseDecimalPoint(buffer, m_rowsFetched);
}
