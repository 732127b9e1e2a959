#include "locking/KytRdbmsLongTransactionCommands.h"

#include "locking/KytRdbmsLockUtility.h"

namespace Lock = RdbmsMessage::Lock;
using KytLongTransactionName::Active;
using KytLongTransactionName::Root;

namespace {

constexpr std::size_t kLongestName = 30;
constexpr std::size_t kLongestDescription = 255;

constexpr std::wstring_view kCreate = L"KytICreateLongTransaction";
constexpr std::wstring_view kCommit = L"KytICommitLongTransaction";
constexpr std::wstring_view kRollback = L"KytIRollbackLongTransaction";

/// `unfit` is the message for a name that is empty or too long.
std::wstring_view CheckedName(std::optional<std::wstring_view> given, const ZolMessage& unfit)
{
    const std::wstring_view name = Required(given, Lock::LtNameMissing);
    if (name.empty() || name.size() > kLongestName)
        throw KytCommandException::Create(Message(unfit, name));
    return name;
}

std::wstring_view NameToEnd(std::optional<std::wstring_view> given, std::wstring_view command)
{
    const std::wstring_view name = CheckedName(given, Lock::InvalidLtName);
    if (name == Root)
        throw KytCommandException::Create(Message(Lock::RootLtRefused, command));
    return name;
}

ZolObjectP<KytRdbmsLtService> ServiceOf(KytRdbmsConnection* connection)
{
    return Required(connection, Lock::InvalidConnection).GetLtService();
}

/// Commits or rolls back. The active long transaction is left for the root first, and is made active again when it
/// is still there afterwards.
KytRdbmsLtOutcome EndLongTransaction(KytRdbmsLtService& service, const ZolStringP& name,
                                     KytRdbmsLtOutcome (KytRdbmsLtService::*end)(std::wstring_view))
{
    const ZolStringP active = service.GetActive().name;
    if (name != Active && name != active)
        return (service.*end)(name);

    service.Activate(Root);
    KytRdbmsLtOutcome outcome;
    try {
        outcome = (service.*end)(active);
    } catch (...) {
        service.Activate(active);
        throw;
    }
    if (outcome.stillExists)
        service.Activate(active);
    return outcome;
}

}  // namespace

void KytRdbmsCreateLongTransaction::SetName(std::optional<std::wstring_view> given)
{
    const std::wstring_view name = CheckedName(given, Lock::LtNameTooLong);
    if (!KytRdbmsLockUtility::IsValidName(name) || name == Active || name == Root)
        throw KytCommandException::Create(Message(Lock::InvalidLtNameForCommand, name, kCreate));
    m_name = name;
}

void KytRdbmsCreateLongTransaction::SetDescription(std::optional<std::wstring_view> description)
{
    if (description && description->size() > kLongestDescription)
        throw KytCommandException::Create(Message(Lock::DescriptionTooLong));
    m_description = description;
}

void KytRdbmsCreateLongTransaction::Execute()
{
    const auto service = ServiceOf(PeekConnection());
    const ZolStringP& name = Required(m_name, Lock::InvalidLtNameForCommand, L"", kCreate);
    RaisingOnly<KytCommandException>([&] { service->Create(name, m_description); });
}

void KytRdbmsActivateLongTransaction::SetName(std::optional<std::wstring_view> name)
{
    m_name = CheckedName(name, Lock::LtNameTooLong);
}

void KytRdbmsActivateLongTransaction::Execute()
{
    const auto service = ServiceOf(PeekConnection());
    const ZolStringP& name = Required(m_name, Lock::InvalidLtNameForCommand, L"", L"KytIActivateLongTransaction");
    if (name != Active)
        RaisingOnly<KytCommandException>([&] { service->Activate(name); });
}

void KytRdbmsDeactivateLongTransaction::Execute()
{
    RaisingOnly<KytCommandException>([&] { ServiceOf(PeekConnection())->Deactivate(); });
}

void KytRdbmsCommitLongTransaction::SetName(std::optional<std::wstring_view> given)
{
    const ZolStringP name = NameToEnd(given, kCommit);
    if (m_name != name)
        DropEnumerator();
    m_name = name;
}

ZolObjectP<KytILongTransactionConflictDirectiveEnumerator> KytRdbmsCommitLongTransaction::Execute()
{
    const ZolStringP& name = Required(m_name, Lock::InvalidLtNameForCommand, L"NULL", kCommit);
    KytRdbmsLtOutcome outcome = RaisingOnly<KytCommandException>([&] {
        if (const auto earlier = GetLockConflicts())
            earlier->Close();
        DropEnumerator();
        return EndLongTransaction(*ServiceOf(PeekConnection()), name, &KytRdbmsLtService::Commit);
    });
    m_lockConflicts = std::move(outcome.lockConflicts);
    m_enumerator =
        ZolMake<KytRdbmsLongTransactionConflictDirectiveEnumerator>(*PeekConnection(), std::move(outcome.conflicts));
    return m_enumerator;
}

void KytRdbmsCommitLongTransaction::DropEnumerator() noexcept
{
    if (const auto enumerator = std::move(m_enumerator))
        enumerator->Clear();
}

void KytRdbmsRollbackLongTransaction::SetName(std::optional<std::wstring_view> name)
{
    m_name = NameToEnd(name, kRollback);
}

void KytRdbmsRollbackLongTransaction::Execute()
{
    const ZolStringP& name = Required(m_name, Lock::InvalidLtNameForCommand, L"NULL", kRollback);
    m_lockConflicts = RaisingOnly<KytCommandException>([&] {
        return EndLongTransaction(*ServiceOf(PeekConnection()), name, &KytRdbmsLtService::Rollback).lockConflicts;
    });
}

void KytRdbmsGetLongTransactions::SetName(std::optional<std::wstring_view> name)
{
    if (name)
        CheckedName(name, Lock::InvalidLtName);
    m_name = name;
}

ZolObjectP<KytILongTransactionReader> KytRdbmsGetLongTransactions::Execute()
{
    return ZolMake<KytRdbmsLongTransactionReader>(Required(PeekConnection(), Lock::InvalidConnection), m_name,
                                                  KytRdbmsLtRelation::Self);
}
