/*
 * Replaces a connection's lock and long-transaction services with scripted ones. A test sets
 * fields such as `grants`, `conflicts`, `groups` and `outcome`, runs a command, then reads what
 * the service was asked. Lock requests become rows written through the connection's session and so
 * share the fate of its transaction, while long-transaction requests are kept as text in `calls`,
 * which no rollback touches. ConnectionWithServices holds one service of each kind and hands it
 * out whenever the connection creates one.
 */
#pragma once

// An ODBC connection has no lock or long-transaction service, so the paths that need one run over these.

#include "connection/KytRdbmsOdbcConnection.h"
#include "connection/services/KytRdbmsLtService.h"
#include "dbaccess/KytRdbmsException.h"

#include <map>
#include <string>
#include <vector>

// Iterates over rows it owns. `m_read` counts the calls of ReadNext, so it is 0 before the first
// row and n on the nth; GetRow outside the rows throws std::out_of_range from `at`, since 0 - 1
// wraps round to the largest index.
template <class Row, class Base = KytRdbmsServiceCursor<Row>>
class FakeCursor : public Base {
public:
    explicit FakeCursor(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    bool ReadNext() override { return ++m_read <= m_rows.size(); }
    const Row& GetRow() const override { return m_rows.at(m_read - 1); }
    // Emptying the rows also ends the reading: the next ReadNext compares with a size of 0 and
    // returns false.
    void Close() override { m_rows.clear(); }

protected:
    std::vector<Row> m_rows;
    std::size_t m_read = 0;
};

template <class Row>
ZolObjectP<KytRdbmsServiceCursor<Row>> CursorOver(std::vector<Row> rows)
{
    return ZolMake<FakeCursor<Row>>(std::move(rows));
}

struct FakeConflicts final : FakeCursor<KytRdbmsLockConflict, KytRdbmsLockConflicts> {
    using FakeCursor::FakeCursor;
    // A fixed handle that a test can find again: the request that skips these conflicts reads
    // `except 7`.
    Handle GetHandle() const override { return Handle{7}; }
    bool IsEmpty() const override { return m_rows.empty(); }
};

/// Writes each request into the table `requests (text)`, so that a test sees which of them were committed.
struct FakeLockService final : KytRdbmsLockService {
    explicit FakeLockService(GdbiSession& sessionToUse) : session(sessionToUse) {}

    bool ReleaseLocks(std::wstring_view table, std::wstring_view rows, Handle skipped) override
    {
        return Record(ZolStringP::Format(L"release %s except %d", table, skipped), rows);
    }

    bool LockObjects(std::wstring_view table, std::wstring_view rows, Handle skipped, KytLockType type) override
    {
        return Record(ZolStringP::Format(L"lock %s as %d except %d", table, type, skipped), rows);
    }

    // Serves group 0; `operator[]` creates it if the test set none, which gives an empty cursor.
    ZolObjectP<KytRdbmsServiceCursor<KytRdbmsLockedRow>> GetLockInfo(std::wstring_view, std::wstring_view rows) override
    {
        selection = rows;
        return CursorOver(groups[0]);
    }

    // Null, not an empty cursor, stands for no conflicts. Each call copies `conflicts`, so reading
    // one cursor to its end leaves the next one whole.
    ZolObjectP<KytRdbmsLockConflicts> GetLockConflicts(std::wstring_view, std::wstring_view) override
    {
        return conflicts.empty() ? nullptr : ZolMake<FakeConflicts>(conflicts);
    }

    // The ids are fixed whatever `groups` holds, so a test that fills 0 and 2 has an empty group 1
    // between them.
    ZolObjectP<KytRdbmsServiceCursor<std::int64_t>> GetLockedObjects(std::wstring_view) override
    {
        return CursorOver<std::int64_t>({0, 1, 2});
    }
    ZolObjectP<KytRdbmsServiceCursor<KytRdbmsLockedRow>> GetLockedObjectRows(std::int64_t id) override
    {
        return CursorOver(groups[id]);
    }
    ZolObjectP<KytRdbmsServiceCursor<ZolStringP>> GetLockOwners() override { return CursorOver<ZolStringP>({L"ann"}); }
    bool IsAdministrator() override { return administrator; }

    // Inserts even when `grants` is false. A refused request is therefore missing from the table
    // only if the caller rolled its transaction back.
    bool Record(const ZolStringP& request, std::wstring_view rows)
    {
        selection = rows;
        session.ExecuteNonQuery(L"insert into requests values ('" + request + L"')");
        return grants;
    }

    GdbiSession& session;
    bool grants = true;
    bool administrator = false;
    std::vector<KytRdbmsLockConflict> conflicts;
    std::map<std::int64_t, std::vector<KytRdbmsLockedRow>> groups;
    /// That of the last request.
    ZolStringP selection;
};

/// Knows the long transaction "draft", which is active and has the child "sketch".
struct FakeLtService final : KytRdbmsLtService {
    void SetLockService(ZolObjectP<KytRdbmsLockService>) override {}
    void Create(std::wstring_view name, std::optional<std::wstring_view> description) override
    {
        Record(L"create", name + ZolStringP(L" ") + description.value_or(L"-"));
    }
    void Activate(std::wstring_view name) override { Record(L"activate", name); }
    void Deactivate() override { Record(L"deactivate", L"-"); }
    KytRdbmsLtOutcome Commit(std::wstring_view name) override { return End(L"commit", name); }
    KytRdbmsLtOutcome Rollback(std::wstring_view name) override { return End(L"rollback", name); }
    // Stays draft whatever Activate has recorded; a test can change its id but not its name.
    KytRdbmsLtRecord GetActive() override
    {
        KytRdbmsLtRecord active = Named(L"draft");
        active.id = activeId;
        return active;
    }

    // Self gives the active record without regard to the name. Children of draft gives sketch; the
    // parents, or the children of another name, give _ROOT_.
    ZolObjectP<KytRdbmsServiceCursor<KytRdbmsLtRecord>> GetLtInfo(std::optional<std::wstring_view> name,
                                                                  KytRdbmsLtRelation relation) override
    {
        if (relation == KytRdbmsLtRelation::Self)
            return CursorOver<KytRdbmsLtRecord>({GetActive()});
        return CursorOver<KytRdbmsLtRecord>(
            {Named(relation == KytRdbmsLtRelation::Children && name == L"draft" ? L"sketch" : L"_ROOT_")});
    }

    KytRdbmsPvcProcessor& GetWriteContext() override { return *writeContext; }
    void NoteWrittenTable(std::wstring_view, std::wstring_view table) override { Record(L"wrote", table); }
    void NoteDestroyedDataStore(std::wstring_view) override {}

    static KytRdbmsLtRecord Named(std::wstring_view name)
    {
        KytRdbmsLtRecord record;
        record.name = name;
        return record;
    }

    void Record(std::wstring_view verb, std::wstring_view name)
    {
        calls.push_back(ZolStringP::Format(L"%s %s", verb, name).ToUtf8());
    }

    // Records before it throws, so a failed commit or rollback still shows in `calls`.
    KytRdbmsLtOutcome End(std::wstring_view verb, std::wstring_view name)
    {
        Record(verb, name);
        if (fails)
            throw KytRdbmsException::Create(L"the service failed");
        return outcome;
    }

    std::vector<std::string> calls;
    KytRdbmsLtOutcome outcome;
    bool fails = false;
    std::int64_t activeId = 0;
    KytRdbmsPvcProcessor* writeContext = nullptr;
};

/// An ODBC connection with both services and the capabilities that go with them.
class ConnectionWithServices final : public KytRdbmsOdbcConnection {
public:
    // Initialised after the base class, whose session the lock service keeps by reference, so the
    // service must not be used once the connection is gone.
    const ZolObjectP<FakeLockService> locks = ZolMake<FakeLockService>(GetDbiConnection().GetSession());
    const ZolObjectP<FakeLtService> versions = ZolMake<FakeLtService>();

private:
    // The qualified call goes past the ODBC connection's capabilities to those of the general
    // connection.
    Capabilities CreateCapabilities() const override { return KytRdbmsConnection::CreateCapabilities(); }
    ZolObjectP<KytRdbmsLtService> CreateLtService() override { return versions; }
    ZolObjectP<KytRdbmsLockService> CreateLockService() override { return locks; }
};
