#pragma once

#include "api/commands/locking/KytLockReaders.h"
#include "connection/KytRdbmsConnection.h"
#include "locking/KytRdbmsLockUtility.h"
#include "locking/KytRdbmsServiceRows.h"

/// The conflicts that a request ran into; without a service's cursor there are none.
class KytRdbmsLockConflictReader final : public KytILockConflictReader {
public:
    /// With an empty class name, each conflict names its own.
    KytRdbmsLockConflictReader(KytRdbmsConnection& connection, ZolStringP className,
                               ZolObjectP<KytRdbmsLockConflicts> conflicts = nullptr);

    ZolStringP GetClassName() override { return m_className.IsEmpty() ? Row().className : m_className; }
    ZolObjectP<KytPropertyValueCollection> GetIdentity() override { return Row().identity; }
    ZolStringP GetLockOwner() override { return Row().owner; }
    ZolStringP GetLongTransaction() override { return Row().longTransaction; }
    KytConflictType GetConflictType() override { return Row().type; }
    bool ReadNext() override;
    void Close() override;

private:
    const KytRdbmsLockConflict& Row() const { return m_rows.GetRow(L"KytILockConflictReader"); }

    ZolObjectP<KytRdbmsConnection> m_connection;
    ZolStringP m_className;
    KytRdbmsServiceRows<KytRdbmsLockConflict> m_rows;
};

/// The users who hold locks. The first ReadNext asks the lock service.
class KytRdbmsLockOwnersReader final : public KytILockOwnersReader {
public:
    explicit KytRdbmsLockOwnersReader(KytRdbmsConnection& connection) : m_connection(&connection) {}

    ZolStringP GetLockOwner() override { return m_rows.GetRow(L"KytILockOwnersReader"); }
    bool ReadNext() override;
    void Close() override { m_rows.Close(); }

private:
    ZolObjectP<KytRdbmsConnection> m_connection;
    KytRdbmsServiceRows<ZolStringP> m_rows;
};

/// How some rows of one class are locked. The first ReadNext asks the lock service; a failure closes the reader.
class KytRdbmsLockInfoReader final : public KytILockedObjectReader {
public:
    KytRdbmsLockInfoReader(KytRdbmsConnection& connection, ZolStringP className,
                           KytRdbmsLockUtility::LockRequest request);

    ZolStringP GetClassName() override;
    ZolObjectP<KytPropertyValueCollection> GetIdentity() override;
    ZolStringP GetLockOwner() override { return Row().owner; }
    KytLockType GetLockType() override;
    ZolStringP GetLongTransaction() override { return Row().longTransaction; }
    bool ReadNext() override;
    void Close() override;

private:
    const KytRdbmsLockedRow& Row() const;
    bool Fetch();

    ZolObjectP<KytRdbmsConnection> m_connection;
    ZolStringP m_className;
    /// Nothing once the reader is closed.
    std::optional<KytRdbmsLockUtility::LockRequest> m_request;
    KytRdbmsServiceRows<KytRdbmsLockedRow> m_rows;
    /// The current row's, handed out as it is so that a caller may walk it straight from GetIdentity().
    ZolObjectP<KytPropertyValueCollection> m_identity;
};

/// The objects that one user has locked, group after group. The first ReadNext asks the lock service; a failure
/// takes the reader back to its start.
class KytRdbmsLockedObjectsReader final : public KytILockedObjectReader {
public:
    KytRdbmsLockedObjectsReader(KytRdbmsConnection& connection, ZolStringP owner)
        : m_connection(&connection), m_owner(std::move(owner))
    {
    }

    ZolStringP GetClassName() override { return m_className; }
    ZolObjectP<KytPropertyValueCollection> GetIdentity() override;
    ZolStringP GetLockOwner() override { return m_owner; }
    KytLockType GetLockType() override;
    ZolStringP GetLongTransaction() override;
    bool ReadNext() override;
    void Close() override;

private:
    bool Fetch();

    ZolObjectP<KytRdbmsConnection> m_connection;
    ZolStringP m_owner;
    ZolStringP m_className;
    KytRdbmsServiceRows<std::int64_t> m_groups;
    KytRdbmsServiceRows<KytRdbmsLockedRow> m_rows;
    /// The current row's, made on first request and handed out as it is.
    ZolObjectP<KytPropertyValueCollection> m_identity;
};
