#include "dbaccess/odbcdr/OdbcdrCursor.h"

#include "dbaccess/odbcdr/OdbcdrTypes.h"

#include <algorithm>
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

}  // namespace

OdbcdrCursor::OdbcdrCursor(OdbcdrConnection& connection, OdbcdrDiagnostics& diagnostics)
    : m_connection(connection), m_diagnostics(diagnostics), m_statement(connection.GetHandle())
{
}

void OdbcdrCursor::CloseResult()
{
    m_connection.RemoveOpenResult(*this);
    m_isSetAside = false;
    m_savedRows.clear();
    m_setAsideFailure.reset();
    if (!std::exchange(m_executed, false))
        return;
    m_statement.Check(SQLFreeStmt(m_statement, SQL_CLOSE), "SQLFreeStmt");
    if (!m_columns.empty())
        m_statement.Check(SQLFreeStmt(m_statement, SQL_UNBIND), "SQLFreeStmt");
    m_columns.clear();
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
        m_ranStreamed.reset();
        m_lastResultWasSmall = false;
        const bool direct = m_connection.GetDialect().prefersDirectExecution && sql.find('?') == std::string::npos;
        m_directSql = direct ? sql : std::string();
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
    const auto tellDriver = [&](SQLULEN value) {
        if (execution == RdbmsExecution::BeforeFetch)
            SQLSetStmtAttr(m_statement, kVendorFetchAttribute, odbcdr_value(value), 0);
    };
    ChooseStreaming(execution);
    m_executed = true;
    tellDriver(5);
    const bool prepared = m_directSql.empty();
    const bool found = m_statement.CheckExecution(
        prepared ? SQLExecute(m_statement) : SQLExecDirect(m_statement, odbcdr_text(m_directSql), SQL_NTS),
        prepared ? "SQLExecute" : "SQLExecDirect");
    tellDriver(0);
    tellDriver(1);
    return found;
}

/// A result that ends within the driver's first block costs no more memory when the driver holds it whole, and a
/// cursor's round trips more time. So a statement whose last result was that small runs its next one unstreamed.
void OdbcdrCursor::ChooseStreaming(RdbmsExecution execution)
{
    const bool small = std::exchange(m_lastResultWasSmall, false);
    m_resultRows = 0;
    if (!m_connection.ChoosesStreaming())
        return;
    const bool streams = execution == RdbmsExecution::Streamed && !small;
    // A driver runs a prepared statement as it first ran, until it is prepared again.
    if (m_directSql.empty() && m_ranStreamed && *m_ranStreamed != streams)
        m_statement.Check(SQLPrepare(m_statement, odbcdr_text(m_sql), SQL_NTS), "SQLPrepare");
    m_ranStreamed = streams;
    m_connection.StreamNextResults(streams);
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
        const bool found = ExecuteStatement(execution);
        const bool writes = execution == RdbmsExecution::Returning;
        rows = !found ? 0 : writes ? m_statement.GetRowCount() : m_statement.GetRowsChanged();
        // A statement that returns rows can have written them, as an insert with `returning` does.
        m_connection.NoteExecuted();
    });
}

RdbmsStatus OdbcdrCursor::DescribeColumn(int position, RdbmsColumnInfo& column)
{
    bool exists = false;
    const RdbmsStatus status = Guard([&] {
        exists = !m_isRollback && position >= 1 && position <= m_statement.GetColumnCount();
        if (exists)
            column = odbcdr_describe_column(m_statement.DescribeColumn(static_cast<SQLUSMALLINT>(position)),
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
            m_statement.Check(SQLBindCol(m_statement, column.position, odbcdr_c_type_of(buffer.storage),
                                         buffer.data.data(), static_cast<SQLLEN>(buffer.width), buffer.lengths.data()),
                              "SQLBindCol");
    });
}

void OdbcdrCursor::SetArraySize(std::size_t count)
{
    if (m_arraySize == count)
        return;
    m_statement.Check(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, odbcdr_value(count), 0), "SQLSetStmtAttr");
    m_statement.Check(SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &m_rowsFetched, 0), "SQLSetStmtAttr");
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

void OdbcdrCursor::FetchFromDriver()
{
    m_rowsFetched = 0;
    if (!m_statement.Fetch()) {
        m_lastResultWasSmall = m_resultRows < kOdbcdrStreamedRows;
        return;
    }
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
        SetArraySize(std::max<SQLULEN>(m_arraySize, 1));
        for (FetchFromDriver(); m_rowsFetched > 0; FetchFromDriver())
            SaveFetchedRows();
        m_statement.Check(SQLFreeStmt(m_statement, SQL_CLOSE), "SQLFreeStmt");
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
        buffer.lengths.front() = m_statement.GetData(column.position, odbcdr_c_type_of(buffer.storage), buffer.data);
    } else if (!HasFixedSize(buffer.storage)) {
        const auto longest = static_cast<SQLLEN>(buffer.width) - (buffer.storage == RdbmsStorage::Text ? 1 : 0);
        for (SQLULEN row = 0; row < m_rowsFetched; ++row)
            if (buffer.lengths[row] > longest || buffer.lengths[row] < SQL_NULL_DATA)
                throw OdbcdrError{RdbmsStatus::DataTruncated, {}};
    }
    if (buffer.isDecimal)
        UseDecimalPoint(buffer, m_rowsFetched);
}
