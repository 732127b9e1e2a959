#pragma once

#include "common/ZolStringP.h"
#include "dbaccess/SqlDialect.h"
#include "dbaccess/gdbi/GdbiException.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GdbiCursor;
struct RdbmsContext;

/// The call layer as an object: every operation checks that there is a connection, and raises a GdbiException with
/// the call layer's message when it fails.
class GdbiCallSet {
public:
    explicit GdbiCallSet(std::shared_ptr<RdbmsContext> context) : m_context(std::move(context)) {}

    bool IsConnected() const noexcept;
    /// Whether the cursor is one of this call set's, and its connection has not closed since it was opened.
    bool Owns(const GdbiCursor& cursor) const noexcept;
    /// Raises "Connection not established" unless IsConnected.
    void CheckConnection() const;
    /// The connected database's row of the table of spellings; the default one without a connection.
    const SqlDialect& GetDialect() const;
    bool SupportsWideChar() const;
    std::int32_t GetArraySize() const;

    /// Returns the number of rows changed.
    std::int64_t RunSql(std::wstring_view sql, bool direct = false);
    GdbiCursor Prepare(std::wstring_view sql);
    void SetSchema(std::wstring_view name);

    // Prefer NamedTransaction to these.
    /// Returns a number for IsTransactionOpen.
    std::uint64_t BeginTransaction(std::string_view name);
    /// Ends the innermost transaction, which must have that name. The outermost commits, or raises and is undone.
    void CommitTransaction(std::string_view name);
    /// Undoes and ends every open transaction; says whether that worked.
    bool Rollback() noexcept;
    /// Whether the database can undo the work of a part of a transaction, back to a savepoint.
    bool HasSavepoints() const;
    /// Within the open transaction; prefer NamedSavepoint.
    void Savepoint(RdbmsSavepoint action, std::wstring_view name);
    bool InTransaction() const noexcept;
    /// False once that transaction has ended: by its commit, by any rollback, or with its connection.
    bool IsTransactionOpen(std::uint64_t serial) const noexcept;
    /// Calls `ended` once the database has committed or rolled back the open transaction. There must be one.
    void WhenTransactionEnds(void (*ended)() noexcept);
    /// Calls `committed` once the database has committed the open transaction, and never when it rolls it back. There
    /// must be one. What it raises, the commit passes on.
    void WhenTransactionCommits(std::function<void()> committed);

    // The catalogue. An empty selector or object name asks for all; an empty owner is the current one.
    /// Needs no connection.
    std::vector<ZolStringP> ListDataSources();
    /// Every data store, even an empty one. A database that has none lists its owners.
    std::vector<ZolStringP> ListStores();
    /// A database without owners has one, with an empty name.
    std::vector<ZolStringP> ListOwners(std::wstring_view selector = {});
    std::vector<RdbmsObjectEntry> ListObjects(std::wstring_view owner, std::wstring_view object = {});
    std::vector<RdbmsColumnEntry> ListColumns(std::wstring_view owner, std::wstring_view table);
    /// The primary key or, for a table without one, the columns that come nearest to it.
    std::vector<ZolStringP> ListPkeys(std::wstring_view owner, std::wstring_view table);

    /// `id` is "feature" (or empty), "class", "plan", "plan_group" or a sequence's own name. With identity columns,
    /// as under ODBC, the number is the one that the row just inserted was given: insert first, then ask.
    std::int64_t NextSequenceNumber(std::string_view id = {});
    /// Whether numbers can be drawn before an insert; false where identity columns stand in for sequences.
    bool HasSequences() const;
    /// False for a column that the insert itself fills.
    bool IsSequenceAssigned(std::wstring_view table, std::wstring_view column) const;

private:
    /// Numbers that have been drawn from one sequence and not handed out yet, the next one last.
    struct SequenceCache {
        std::string name;
        std::vector<std::int64_t> numbers;
    };

    RdbmsContext& Connected() const;
    void Check(RdbmsStatus status) const;
    std::string Narrowed(std::wstring_view name) const;

    std::int64_t NextIdentitySequence(std::string_view name);
    std::vector<std::int64_t> NextNativeSequence(std::string_view name);
    std::vector<std::int64_t> NextTableSequence(std::string_view name);

    std::shared_ptr<RdbmsContext> m_context;
    SequenceCache m_sequence;
};
