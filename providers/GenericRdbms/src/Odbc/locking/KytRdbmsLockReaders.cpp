#include "locking/KytRdbmsLockReaders.h"

#include <span>

namespace Lock = RdbmsMessage::Lock;

namespace {

using LockTypeName = std::pair<std::wstring_view, KytLockType>;

constexpr LockTypeName kLockInfoTypes[]{
    {L"", KytLockType::None},
    {L"shared", KytLockType::Shared},
    {L"s", KytLockType::Shared},
    {L"exclusive", KytLockType::Exclusive},
    {L"workspace exclusive", KytLockType::WorkspaceExclusive},
    {L"e", KytLockType::WorkspaceExclusive},
    {L"version exclusive", KytLockType::VersionExclusive},
    {L"v", KytLockType::VersionExclusive},
};

constexpr LockTypeName kLockLetters[]{
    {L"X", KytLockType::Exclusive},
    {L"E", KytLockType::WorkspaceExclusive},
    {L"V", KytLockType::VersionExclusive},
    {L"S", KytLockType::Shared},
};

KytLockType LockTypeNamed(const ZolStringP& text, std::span<const LockTypeName> names)
{
    for (const auto& [name, type] : names)
        if (text.IEquals(name))
            return type;
    return KytLockType::Unsupported;
}

}  // namespace

KytRdbmsLockConflictReader::KytRdbmsLockConflictReader(KytRdbmsConnection& connection, ZolStringP className,
                                                       ZolObjectP<KytRdbmsLockConflicts> conflicts)
    : m_connection(&connection), m_className(std::move(className)), m_rows(std::move(conflicts))
{
}

bool KytRdbmsLockConflictReader::ReadNext()
{
    return RaisingOnly<KytCommandException>([&] { return m_rows.ReadNext(); });
}

void KytRdbmsLockConflictReader::Close()
{
    FailingWith(Lock::ConflictReaderNotClosed, [&] { m_rows.Close(); });
}

bool KytRdbmsLockOwnersReader::ReadNext()
{
    if (!m_rows.IsStarted())
        FailingWith(Lock::OwnersNotLoaded, [&] { m_rows.Start(m_connection->GetLockService()->GetLockOwners()); });
    return RaisingOnly<KytCommandException>([&] { return m_rows.ReadNext(); });
}

KytRdbmsLockInfoReader::KytRdbmsLockInfoReader(KytRdbmsConnection& connection, ZolStringP className,
                                               KytRdbmsLockUtility::LockRequest request)
    : m_connection(&connection), m_className(std::move(className)), m_request(std::move(request))
{
}

ZolStringP KytRdbmsLockInfoReader::GetClassName()
{
    // That is the base of all feature classes, and so does not say which one the row belongs to.
    if (m_className.IEquals(L"FEATURE")) {
        Close();
        throw KytCommandException::Create(Message(Lock::ClassNameUnavailable));
    }
    return m_className;
}

const KytRdbmsLockedRow& KytRdbmsLockInfoReader::Row() const
{
    if (const KytRdbmsLockedRow* row = m_rows.PeekRow())
        return *row;
    throw KytCommandException::Create(Message(Lock::InfoQueryNotActive));
}

ZolObjectP<KytPropertyValueCollection> KytRdbmsLockInfoReader::GetIdentity()
{
    Row();
    return m_identity;
}

KytLockType KytRdbmsLockInfoReader::GetLockType()
{
    return LockTypeNamed(Row().lockType, kLockInfoTypes);
}

bool KytRdbmsLockInfoReader::ReadNext()
{
    return ResettingOnFailure([&] { return Fetch(); }, [&] { Close(); });
}

bool KytRdbmsLockInfoReader::Fetch()
{
    if (!m_request)
        throw KytCommandException::Create(Message(Lock::InfoQueryNotActive));
    if (!m_rows.IsStarted())
        FailingWith(Lock::InfoNotLoaded, [&] {
            m_rows.Start(m_connection->GetLockService()->GetLockInfo(m_request->table, m_request->selection));
        });

    m_identity = nullptr;
    if (!m_rows.ReadNext())
        return false;
    auto identity = KytPropertyValueCollection::Create();
    for (const KytRdbmsIdentityItem& item : Row().identity) {
        auto value = KytRdbmsLockUtility::CreatePropertyValue(*m_connection, m_className, item);
        if (!value)
            throw KytCommandException::Create(Message(Lock::NextInfoNotRead));
        identity->Add(std::move(value));
    }
    m_identity = std::move(identity);
    return true;
}

void KytRdbmsLockInfoReader::Close()
{
    m_request.reset();
    m_identity = nullptr;
    m_rows.Discard();
}

ZolObjectP<KytPropertyValueCollection> KytRdbmsLockedObjectsReader::GetIdentity()
{
    if (m_identity)
        return m_identity;
    auto values = KytPropertyValueCollection::Create();
    if (const KytRdbmsLockedRow* row = m_rows.PeekRow())
        for (const KytRdbmsIdentityItem& item : row->identity)
            if (auto value = KytRdbmsLockUtility::CreatePropertyValue(*m_connection, m_className, item))
                values->Add(std::move(value));
    m_identity = std::move(values);
    return m_identity;
}

KytLockType KytRdbmsLockedObjectsReader::GetLockType()
{
    return m_rows.PeekRow() ? LockTypeNamed(m_rows.PeekRow()->lockType, kLockLetters) : KytLockType::Unsupported;
}

ZolStringP KytRdbmsLockedObjectsReader::GetLongTransaction()
{
    return m_rows.PeekRow() ? m_rows.PeekRow()->longTransaction : ZolStringP();
}

bool KytRdbmsLockedObjectsReader::ReadNext()
{
    try {
        return ResettingOnFailure([&] { return Fetch(); }, [&] { Close(); });
    } catch (const KytCommandException&) {
        throw;
    } catch (const std::exception&) {
        throw KytCommandException::Create(Message(Lock::LockedObjectsNotRead));
    }
}

bool KytRdbmsLockedObjectsReader::Fetch()
{
    m_className = {};
    m_identity = nullptr;
    const ZolObjectP<KytRdbmsLockService> service = m_connection->GetLockService();
    if (!m_groups.IsStarted())
        m_groups.Start(service->GetLockedObjects(m_owner));
    while (!m_rows.ReadNext()) {
        m_rows.Close();
        if (!m_groups.ReadNext())
            return false;
        m_rows.Start(service->GetLockedObjectRows(*m_groups.PeekRow()));
    }
    m_className = KytRdbmsLockUtility::GetClassNameById(*m_connection, m_rows.PeekRow()->classId);
    return true;
}

void KytRdbmsLockedObjectsReader::Close()
{
    m_className = {};
    m_identity = nullptr;
    m_rows.Discard();
    m_groups.Discard();
}
