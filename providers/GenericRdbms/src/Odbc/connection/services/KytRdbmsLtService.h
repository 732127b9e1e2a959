#pragma once

#include "common/ZolDateTime.h"
#include "connection/services/KytRdbmsLockService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class KytRdbmsPvcProcessor;

/// One long transaction. The root has the id 0.
struct KytRdbmsLtRecord {
    std::int64_t id = 0;
    ZolStringP name;
    ZolStringP description;
    ZolStringP owner;
    ZolDateTime creationDate;
    bool active = false;
    bool frozen = false;
};

/// Which long transactions are asked for, seen from a named one.
enum class KytRdbmsLtRelation { Self, Parents, Children };

/// A row that both a long transaction and its parent have changed.
struct KytRdbmsLtConflict {
    enum class Directive { Unresolved, KeepParent, KeepChild };

    KytRdbmsIdentity identity;
    Directive directive = Directive::Unresolved;
};

/// The conflicts in one table.
struct KytRdbmsLtConflictGroup {
    ZolStringP owner;
    ZolStringP table;
    std::vector<KytRdbmsLtConflict> conflicts;
};

using KytRdbmsLtConflictList = std::vector<KytRdbmsLtConflictGroup>;

/// What a commit or a rollback came to.
struct KytRdbmsLtOutcome {
    ZolObjectP<KytILockConflictReader> lockConflicts;
    /// Whether the long transaction is still there afterwards.
    bool stillExists = false;
    /// A service that keeps the list finds the application's directives in it at the next commit. May be null.
    std::shared_ptr<KytRdbmsLtConflictList> conflicts;
};

/// Keeps the long transactions of a connection whose database has them.
class KytRdbmsLtService : public ZolIDisposable {
public:
    virtual void SetLockService(ZolObjectP<KytRdbmsLockService> locks) = 0;

    virtual void Create(std::wstring_view name, std::optional<std::wstring_view> description) = 0;
    virtual void Activate(std::wstring_view name) = 0;
    virtual void Deactivate() = 0;
    virtual KytRdbmsLtOutcome Commit(std::wstring_view name) = 0;
    virtual KytRdbmsLtOutcome Rollback(std::wstring_view name) = 0;

    virtual KytRdbmsLtRecord GetActive() = 0;
    /// Without a name, every long transaction.
    virtual ZolObjectP<KytRdbmsServiceCursor<KytRdbmsLtRecord>> GetLtInfo(std::optional<std::wstring_view> name,
                                                                          KytRdbmsLtRelation relation) = 0;

    /// Turns a write to a class with long transactions into the writes of its versions. The service keeps it.
    virtual KytRdbmsPvcProcessor& GetWriteContext() = 0;
    /// Told of each table that is written while a long transaction other than the root is active.
    virtual void NoteWrittenTable(std::wstring_view dataStore, std::wstring_view table) = 0;
    virtual void NoteDestroyedDataStore(std::wstring_view dataStore) = 0;
};
