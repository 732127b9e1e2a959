#pragma once

#include "api/commands/longtransaction/KytLongTransactionReaders.h"
#include "connection/KytRdbmsConnection.h"
#include "connection/services/KytRdbmsLtService.h"
#include "locking/KytRdbmsServiceRows.h"

#include <memory>
#include <optional>
#include <vector>

/// A long transaction, its relatives or, without a name, all of them. The first ReadNext asks the long-transaction
/// service; a failure, like Close, takes the reader back to its start.
class KytRdbmsLongTransactionReader final : public KytILongTransactionReader {
public:
    KytRdbmsLongTransactionReader(KytRdbmsConnection& connection, std::optional<ZolStringP> name,
                                  KytRdbmsLtRelation relation);

    ZolStringP GetName() override { return Row().name; }
    ZolStringP GetDescription() override { return Row().description; }
    ZolObjectP<KytILongTransactionReader> GetChildren() override { return Relatives(KytRdbmsLtRelation::Children); }
    ZolObjectP<KytILongTransactionReader> GetParents() override { return Relatives(KytRdbmsLtRelation::Parents); }
    ZolStringP GetOwner() override { return Row().owner; }
    ZolDateTime GetCreationDate() override { return Row().creationDate; }
    bool IsActive() override { return Row().active; }
    bool IsFrozen() override { return Row().frozen; }
    bool ReadNext() override;
    void Close() override { m_rows.Discard(); }

private:
    const KytRdbmsLtRecord& Row() const { return m_rows.GetRow(L"KytILongTransactionReader"); }
    ZolObjectP<KytILongTransactionReader> Relatives(KytRdbmsLtRelation relation) const;
    bool Fetch();

    ZolObjectP<KytRdbmsConnection> m_connection;
    std::optional<ZolStringP> m_name;
    KytRdbmsLtRelation m_relation;
    KytRdbmsServiceRows<KytRdbmsLtRecord> m_rows;
};

/// The conflicts of one commit. It writes the resolutions into the list, which it shares with the service.
class KytRdbmsLongTransactionConflictDirectiveEnumerator final : public KytILongTransactionConflictDirectiveEnumerator {
public:
    /// The list may be null.
    KytRdbmsLongTransactionConflictDirectiveEnumerator(KytRdbmsConnection& connection,
                                                       std::shared_ptr<KytRdbmsLtConflictList> list);

    ZolStringP GetClassName() override { return Positioned().className; }
    ZolObjectP<KytPropertyValueCollection> GetIdentity() override;
    KytLongTransactionConflictResolution GetResolution() override;
    void SetResolution(KytLongTransactionConflictResolution resolution) override;
    std::int32_t GetCount() override { return static_cast<std::int32_t>(m_entries.size()); }
    bool ReadNext() override;
    void Reset() override;

    /// Lets the list go; from then on there are no conflicts.
    void Clear() noexcept;

private:
    struct Entry {
        const KytRdbmsLtConflictGroup* group;
        KytRdbmsLtConflict* conflict;
    };

    struct Current {
        KytRdbmsLtConflict* conflict;
        ZolStringP className;
        /// Handed out as it is, so that a caller may walk it straight from GetIdentity().
        ZolObjectP<KytPropertyValueCollection> identity;
    };

    const Current& Positioned() const;
    Current Describe(const Entry& entry) const;

    ZolObjectP<KytRdbmsConnection> m_connection;
    std::shared_ptr<KytRdbmsLtConflictList> m_list;
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
    std::optional<Current> m_current;
};
