#include "locking/KytRdbmsLongTransactionReaders.h"

#include "locking/KytRdbmsLockUtility.h"
#include "schema/logical/KytSchemaManager.h"
#include "schema/logical/KytSmLpSchemaCollection.h"

namespace Lock = RdbmsMessage::Lock;

namespace {

using Enumerator = KytRdbmsLongTransactionConflictDirectiveEnumerator;
using Resolution = KytLongTransactionConflictResolution;

constexpr std::pair<Resolution, KytRdbmsLtConflict::Directive> kDirectives[]{
    {Resolution::Unresolved, KytRdbmsLtConflict::Directive::Unresolved},
    {Resolution::KeepChild, KytRdbmsLtConflict::Directive::KeepChild},
    {Resolution::KeepParent, KytRdbmsLtConflict::Directive::KeepParent},
};

}  // namespace

KytRdbmsLongTransactionReader::KytRdbmsLongTransactionReader(KytRdbmsConnection& connection,
                                                             std::optional<ZolStringP> name,
                                                             KytRdbmsLtRelation relation)
    : m_connection(&connection), m_name(std::move(name)), m_relation(relation)
{
}

ZolObjectP<KytILongTransactionReader> KytRdbmsLongTransactionReader::Relatives(KytRdbmsLtRelation relation) const
{
    return ZolMake<KytRdbmsLongTransactionReader>(*m_connection, Row().name, relation);
}

bool KytRdbmsLongTransactionReader::ReadNext()
{
    return ResettingOnFailure([&] { return Fetch(); }, [&] { Close(); });
}

bool KytRdbmsLongTransactionReader::Fetch()
{
    if (!m_rows.IsStarted())
        FailingWith(Lock::LtInfoNotLoaded,
                    [&] { m_rows.Start(m_connection->GetLtService()->GetLtInfo(m_name, m_relation)); });
    return FailingWith(Lock::NextLtInfoNotRead, [&] { return m_rows.ReadNext(); });
}

Enumerator::KytRdbmsLongTransactionConflictDirectiveEnumerator(KytRdbmsConnection& connection,
                                                               std::shared_ptr<KytRdbmsLtConflictList> list)
    : m_connection(&connection), m_list(std::move(list))
{
    if (m_list)
        for (KytRdbmsLtConflictGroup& group : *m_list)
            for (KytRdbmsLtConflict& conflict : group.conflicts)
                m_entries.push_back({&group, &conflict});
}

const Enumerator::Current& Enumerator::Positioned() const
{
    if (!m_current)
        ThrowNotPositioned(L"KytILongTransactionConflictDirectiveEnumerator");
    return *m_current;
}

ZolObjectP<KytPropertyValueCollection> Enumerator::GetIdentity()
{
    return Positioned().identity;
}

Resolution Enumerator::GetResolution()
{
    for (const auto& [resolution, directive] : kDirectives)
        if (directive == Positioned().conflict->directive)
            return resolution;
    return Resolution::Unresolved;
}

void Enumerator::SetResolution(Resolution chosen)
{
    KytRdbmsLtConflict& conflict = *Positioned().conflict;
    for (const auto& [resolution, directive] : kDirectives)
        if (resolution == chosen)
            conflict.directive = directive;
}

bool Enumerator::ReadNext()
{
    m_current.reset();
    if (m_next < m_entries.size())
        m_current = ResettingOnFailure([&] { return Describe(m_entries[m_next++]); }, [&] { Clear(); });
    return m_current.has_value();
}

Enumerator::Current Enumerator::Describe(const Entry& entry) const
{
    const auto schemas = m_connection->GetSchemaManager()->GetLpSchemas();
    const auto classes = schemas->TableToClasses(entry.group->table, entry.group->owner, {});
    Current current{entry.conflict, classes->GetCount() == 1 ? classes->GetItem(0)->GetName() : ZolStringP(),
                    KytPropertyValueCollection::Create()};
    for (const KytRdbmsIdentityItem& item : entry.conflict->identity) {
        auto value = KytRdbmsLockUtility::CreatePropertyValue(*m_connection, current.className, item);
        if (!value)
            throw KytRdbmsException::Create(Message(Lock::IdentityUnavailable));
        current.identity->Add(std::move(value));
    }
    return current;
}

void Enumerator::Reset()
{
    m_next = 0;
    m_current.reset();
}

void Enumerator::Clear() noexcept
{
    Reset();
    m_entries.clear();
    m_list.reset();
}
