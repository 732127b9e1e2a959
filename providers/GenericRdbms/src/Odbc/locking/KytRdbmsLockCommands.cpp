#include "locking/KytRdbmsLockCommands.h"

#include "api/connection/KytITransaction.h"
#include "locking/KytRdbmsLockReaders.h"

#include <algorithm>

namespace Lock = RdbmsMessage::Lock;
using namespace KytRdbmsLockUtility;

namespace {

constexpr std::size_t kLongestOwner = 30;

using Handle = KytRdbmsLockService::Handle;

/// The name of the class that is locked. Raises unless the class has locks.
ZolStringP LockableClassName(KytRdbmsConnection& connection, const KytIdentifier& className, std::wstring_view command)
{
    const ZolObjectP<KytIdentifier> locked = GetClassIdentifier(className);
    if (!IsLockingSupported(connection, *locked))
        throw KytCommandException::Create(Message(Lock::NotSupported, command, locked->GetName()));
    return locked->GetText();
}

/// The selected rows, held against other transactions while their persistent locks are changed. Unless that succeeds,
/// the transaction that was begun for it rolls back.
class HeldRows {
public:
    HeldRows(KytRdbmsConnection& connection, LockRequest request)
        : m_service(connection.GetLockService()),
          m_request(std::move(request)),
          m_ownTransaction(connection.HasActiveTransaction() ? nullptr : connection.BeginTransaction()),
          m_held(m_service->LockObjects(m_request.table, m_request.selection, Handle::None, KytLockType::Transaction)),
          m_conflicts(m_service->GetLockConflicts(m_request.table, m_request.selection))
    {
    }

    const ZolObjectP<KytRdbmsLockConflicts>& GetConflicts() const { return m_conflicts; }

    bool Acquire(KytLockType type)
    {
        return Finish(type == KytLockType::Transaction
                          ? m_held
                          : m_service->LockObjects(m_request.table, m_request.selection, ConflictHandle(), type));
    }

    bool Release() { return Finish(m_service->ReleaseLocks(m_request.table, m_request.selection, ConflictHandle())); }

private:
    Handle ConflictHandle() const { return m_conflicts ? m_conflicts->GetHandle() : Handle::None; }

    bool Finish(bool succeeded)
    {
        if (succeeded && m_ownTransaction)
            m_ownTransaction->Commit();
        return succeeded;
    }

    ZolObjectP<KytRdbmsLockService> m_service;
    LockRequest m_request;
    ZolObjectP<KytITransaction> m_ownTransaction;
    bool m_held;
    ZolObjectP<KytRdbmsLockConflicts> m_conflicts;
};

}  // namespace

void KytRdbmsAcquireLock::SetLockType(KytLockType type)
{
    const auto capabilities = Required(PeekConnection(), Lock::InvalidConnection).GetConnectionCapabilities();
    if (std::ranges::count(capabilities->GetLockTypes(), type) == 0)
        throw KytCommandException::Create(Message(Lock::InvalidType, L"KytLockType_Unsupported", L"KytIAquireLock"));
    m_type = type;
}

ZolObjectP<KytILockConflictReader> KytRdbmsAcquireLock::Execute()
{
    return RaisingOnly<KytCommandException>([&] { return Acquire(); });
}

ZolObjectP<KytILockConflictReader> KytRdbmsAcquireLock::Acquire()
{
    KytRdbmsConnection& connection = Required(PeekConnection(), Lock::InvalidConnection);
    const KytIdentifier& className = Required(GetClassNameRef(), Lock::InvalidClassName);
    const ZolStringP locked = LockableClassName(connection, className, L"KytIAcquireLock");
    const LockRequest request = Required(PrepareLockRequest(connection, className, GetFilterRef()), Lock::RequestError);
    if (m_type == KytLockType::Transaction && !connection.HasActiveTransaction())
        throw KytCommandException::Create(Message(Lock::TransactionRequired));

    HeldRows rows(connection, request);
    return rows.Acquire(m_type) ? ZolMake<KytRdbmsLockConflictReader>(connection, locked, rows.GetConflicts())
                                : nullptr;
}

void KytRdbmsReleaseLock::SetLockOwner(std::optional<std::wstring_view> owner)
{
    if (owner && (owner->empty() || owner->size() > kLongestOwner || !IsValidName(*owner)))
        throw KytCommandException::Create(Message(Lock::InvalidOwner));
    m_owner = owner;
}

ZolObjectP<KytILockConflictReader> KytRdbmsReleaseLock::Execute()
{
    return RaisingOnly<KytCommandException>([&] { return ReleaseLocks(); });
}

ZolObjectP<KytILockConflictReader> KytRdbmsReleaseLock::ReleaseLocks()
{
    KytRdbmsConnection& connection = Required(PeekConnection(), Lock::InvalidConnection);
    const KytIdentifier& className = Required(GetClassNameRef(), Lock::InvalidClassName);
    if (m_owner && !m_owner->IEquals(connection.GetUser())) {
        // Without a service there are no locks to protect, and the next check says so.
        if (const auto service = connection.GetLockService(); service && !service->IsAdministrator())
            throw KytCommandException::Create(Message(Lock::AdministratorRequired));
    }
    const ZolStringP locked = LockableClassName(connection, className, L"KytIReleaseLock");

    HeldRows rows(connection, Required(PrepareLockRequest(connection, className, GetFilterRef()), Lock::RequestError));
    if (!rows.Release())
        throw KytCommandException::Create(Message(Lock::UnlockExecutionError));
    return ZolMake<KytRdbmsLockConflictReader>(connection, locked, rows.GetConflicts());
}

ZolObjectP<KytILockedObjectReader> KytRdbmsGetLockInfo::Execute()
{
    return RaisingOnly<KytCommandException>([&] {
        KytRdbmsConnection& connection = Required(PeekConnection(), Lock::InvalidConnection);
        const KytIdentifier& className = Required(GetClassNameRef(), Lock::InvalidClassName);
        const ZolObjectP<KytIdentifier> locked = GetClassIdentifier(className);
        const auto request = IsLockingSupported(connection, *locked)
                                 ? PrepareLockInfoRequest(connection, className, GetFilterRef())
                                 : std::nullopt;
        return ZolMake<KytRdbmsLockInfoReader>(connection, locked->GetText(),
                                               Required(request, Lock::InfoRequestNotBuilt));
    });
}

ZolObjectP<KytILockOwnersReader> KytRdbmsGetLockOwners::Execute()
{
    KytRdbmsConnection& connection = Required(PeekConnection(), Lock::InvalidConnection);
    if (!IsLockingSupported(connection))
        throw KytCommandException::Create(Message(Lock::NotSupported, L"KytIGetLockOwners", L""));
    return ZolMake<KytRdbmsLockOwnersReader>(connection);
}

ZolObjectP<KytILockedObjectReader> KytRdbmsGetLockedObjects::Execute()
{
    KytRdbmsConnection& connection = Required(PeekConnection(), Lock::InvalidConnection);
    return ZolMake<KytRdbmsLockedObjectsReader>(connection, Required(m_owner, Lock::InvalidOwner));
}
