#pragma once

#include "dbaccess/odbcdr/OdbcdrConnection.h"
#include "dbaccess/odbcdr/OdbcdrStatement.h"
#include "dbaccess/rdbms/RdbmsDriverVector.h"

#include <deque>
#include <optional>
#include <vector>

/// A statement of the ODBC driver, with its parameters' values and the places of its columns. The text "rollback",
/// exactly so, is no statement: executing it rolls the connection back. Its result is open from the definition of its
/// columns to its end, but where the driver holds it whole; set aside, it hands over the same rows, and then the
/// failure that setting it aside met.
///
/// Where the connection pages reads, every streamed run of a query is declared as a cursor on the server and its rows
/// are fetched from that a block at a time, each by a plain statement through the statement's own handle. Outside the
/// application's transaction the cursor holds one of its own, from the declaration to the end of the result, which
/// the cursor always ends. A query that the database will not declare a cursor for runs as it is, once.
class OdbcdrCursor final : public RdbmsDriverCursor, private OdbcdrOpenResult {
public:
    /// Both must outlive the cursor.
    OdbcdrCursor(OdbcdrConnection& connection, OdbcdrDiagnostics& diagnostics);
    OdbcdrCursor(const OdbcdrCursor&) = delete;
    ~OdbcdrCursor() override;

    RdbmsStatus Prepare(const std::string& sql) override;
    RdbmsStatus Bind(int position, RdbmsValue value) override;
    RdbmsStatus Execute(RdbmsExecution execution, std::int64_t& rows) override;
    RdbmsStatus DescribeColumn(int position, RdbmsColumnInfo& column) override;
    RdbmsStatus Define(int position, RdbmsColumnBuffer& buffer) override;
    RdbmsStatus Fetch(std::size_t count, std::size_t& rows) override;
    RdbmsStatus EndResult() override
    {
        return Guard([&] { CloseResult(); });
    }

private:
    /// The arguments of a parameter's last SQLBindParameter.
    struct BoundAs {
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        const void* data;
        SQLLEN size;
        const SQLLEN* length;

        bool operator==(const BoundAs&) const = default;
    };

    struct Parameter {
        RdbmsValue value;
        SQLLEN length = 0;
        /// Another run with the same arguments needs no new bind: a number stays where it was.
        std::optional<BoundAs> bound;
    };

    struct Column {
        SQLUSMALLINT position;
        RdbmsColumnBuffer* buffer;
    };

    /// A value of a row that was set aside: its length or null indicator, and its bytes.
    struct SavedValue {
        SQLLEN length;
        std::string bytes;
    };
    /// A value for each of the columns.
    using SavedRow = std::vector<SavedValue>;

    /// The server's cursor of a paged result, while it is open.
    struct Pages {
        /// Whether the cursor began the transaction that holds the server's cursor.
        bool ownTransaction = false;
        /// The rows of the last block that have been handed over.
        std::size_t blockRows = 0;
        /// Whether a block after the first has been fetched.
        bool laterBlocks = false;
    };

    template <class Body>
    RdbmsStatus Guard(Body body)
    {
        return m_connection.Guard(m_diagnostics, body);
    }

    void CloseResult();
    void BindParameter(SQLUSMALLINT position, Parameter& parameter);
    bool ExecuteStatement(RdbmsExecution execution);
    bool ExecuteAs(const std::string& sql);
    std::string FetchOfBlock() const;
    bool OpenPages();
    bool OpenSmall();
    bool RunProbe();
    static std::string UndoingSavepoint();
    void UndoToSavepoint() noexcept;
    bool BeginAgain() const;
    bool OpenPagesStepByStep(bool ownTransaction);
    void FetchBlock();
    void ClosePages();
    void AbandonPages() noexcept;
    bool RunOwn(const std::string& sql) const;
    void PrepareAnew();
    void ChooseCursorType(bool typesKnown);
    void RenewStatement(SQLULEN cursorType);
    void UseCursorType(SQLULEN type);
    const OdbcdrStatement& Reading() const noexcept { return m_statement; }
    void SetArraySize(std::size_t count);
    void CompleteColumn(const Column& column) const;
    void ReadWhole(const Column& column, SQLULEN row) const;
    void FetchFromDriver();
    void SetAside() override;
    void SaveFetchedRows();
    std::size_t TakeSavedRows(std::size_t count);

    OdbcdrConnection& m_connection;
    OdbcdrDiagnostics& m_diagnostics;
    std::string m_sql;
    /// The statement's text when it is to be executed directly, else empty.
    std::string m_directSql;
    std::vector<Parameter> m_parameters;
    std::vector<Column> m_columns;
    /// The rows of a fetch as the statement has been told.
    SQLULEN m_arraySize = 0;
    SQLULEN m_rowsFetched = 0;
    bool m_isRollback = false;
    bool m_executed = false;
    bool m_isSetAside = false;
    /// The server's cursor's name, which no other cursor that lives as long has.
    std::string m_cursorName;
    /// The statement as the query of the server's cursor, where it may be one; else empty.
    std::string m_declaration;
    /// The statement cut after a block and one row, where it has a declaration: outside a transaction, a statement
    /// whose last result was small runs so, prepared as any statement, and needs no cursor when it proves as small.
    std::string m_probe;
    /// What the statement's handle is prepared with, the statement itself or another that holds it; empty when it is
    /// prepared with neither.
    std::string m_prepared;
    std::optional<Pages> m_pages;
    /// Whether the current result is a first block whose cursor has been closed with its fetch.
    bool m_readsSmall = false;
    /// Whether the last result ended within its first block, read to its end.
    bool m_lastResultWasSmall = false;
    /// Whether the statement's handle holds it prepared, and whether it has run since.
    enum class Preparation { Unprepared, Fresh, Run };
    Preparation m_preparation = Preparation::Unprepared;
    /// Whether the handle has ever been prepared, for any statement.
    bool m_handlePrepared = false;
    /// The statement's cursor type, as the driver has been told it; SQL_CURSOR_FORWARD_ONLY is every driver's own.
    SQLULEN m_cursorType = SQL_CURSOR_FORWARD_ONLY;
    /// Whether the driver holds the whole current result, which no later statement can take away, so that it need not
    /// be set aside.
    bool m_driverHoldsResult = false;
    std::deque<SavedRow> m_savedRows;
    std::optional<OdbcdrError> m_setAsideFailure;
    /// Last, so that it goes before the members that the driver points at.
    OdbcdrStatement m_statement;
};
