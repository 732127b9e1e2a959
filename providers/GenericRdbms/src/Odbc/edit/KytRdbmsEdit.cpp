/*
 * Carries one insert, update or delete on a class from its transaction to its last write. The
 * constructor opens a transaction if the connection has none active; otherwise BeginPart may set a
 * savepoint inside the active one. Split turns property values into writes to tables, and
 * NoteWritten reports such a write to the long-transaction service. Work that never reaches Commit
 * is undone when the object goes.
 */
#include "edit/KytRdbmsEdit.h"

#include "connection/services/KytRdbmsLtService.h"
#include "edit/EditMessages.h"
#include "locking/KytRdbmsLockUtility.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

// The class name is held by reference and the transaction name as a view, so both must outlast
// this object. m_class has to stay declared before m_longTransactions, whose initializer asks it
// for its capabilities.
KytRdbmsEdit::KytRdbmsEdit(KytRdbmsConnection& connection, const KytIdentifier& className,
                           std::string_view transactionName, KytRdbmsKeptInserts* kept)
    : m_connection(connection),
      m_className(className),
      m_transactionName(transactionName),
      m_class(connection.GetDbiConnection().GetSchemaLookup().GetRequiredClass(className)),
      m_longTransactions(m_class->GetCapabilities()->SupportsLongTransactions() ? connection.GetLtService() : nullptr),
      m_processor(connection, kept)
{
    if (!connection.HasActiveTransaction())
        m_transaction.emplace(connection.GetDbiConnection().GetCallSet(), transactionName);
}

KytRdbmsEdit::~KytRdbmsEdit()
{
    // Only a part whose RollBack reports failure goes further.
    if (!m_part || m_part->RollBack())
        return;
    // The application's transaction has been rolled back, so what it runs next must not be committed on its own.
    try {
        m_connection.AbandonTransaction();
    } catch (const std::exception&) {
        // Its commit raises all the same.
    }
}

void KytRdbmsEdit::BeginPart()
{
    GdbiCallSet& calls = m_connection.GetDbiConnection().GetCallSet();
    // A transaction of its own needs no savepoint, since rolling it back undoes everything, and a
    // second call leaves the first part in place.
    if (!m_transaction && !m_part && m_connection.HasActiveTransaction() && calls.InTransaction() &&
        calls.HasSavepoints())
        m_part.emplace(calls, m_transactionName);
}

bool KytRdbmsEdit::LockSelectedFeatures(const KytFilter* filter, ZolObjectP<KytILockConflictReader>& conflicts) const
{
    conflicts = nullptr;
    const auto outcome = KytRdbmsLockUtility::LockFeatures(m_connection, m_className, filter, /*lock=*/true);
    // No reader at all means that the locking itself failed; a reader is handed on even when it
    // has no conflicts to list, so callers must go by the result.
    if (!outcome.conflicts)
        throw KytCommandException::Create(Message(RdbmsMessage::NoExclusiveAccess));
    conflicts = outcome.conflicts;
    return !outcome.conflictsFound;
}

std::vector<KytRdbmsEdit::Write> KytRdbmsEdit::Split(const KytPropertyValueCollection& values, bool forUpdate)
{
    std::vector<Write> writes;
    for (KytRdbmsPvcOperation& operation : m_processor.Process(values, *m_class, forUpdate)) {
        if (operation.IsShared())
            continue;
        if (!m_longTransactions) {
            writes.push_back({std::move(operation), true});
            continue;
        }
        bool primary = true;
        // Only the first version is primary: an operation that becomes three writes yields true,
        // false, false.
        for (KytRdbmsPvcOperation& version :
             m_longTransactions->GetWriteContext().Process(*operation.values, *operation.definition, forUpdate))
            writes.push_back({std::move(version), std::exchange(primary, false)});
    }
    return writes;
}

void KytRdbmsEdit::NoteWritten(const Write& write) const
{
    if (m_longTransactions && m_longTransactions->GetActive().id != 0)
        m_longTransactions->NoteWrittenTable(m_connection.GetDbiConnection().GetDataStore(),
                                             ZolRequire(write.operation.definition->PeekDbObject()).GetName());
}

void KytRdbmsEdit::RequireOnlySelected(std::int64_t reached, std::int64_t selected) const
{
    // Fewer rows are accepted: with 3 selected, 2 or 3 pass and 4 raises.
    if (reached <= selected)
        return;
    m_connection.AbandonTransaction();
    throw KytCommandException::Create(Message(RdbmsMessage::IdentityNotUnique, m_className.GetText()));
}

void KytRdbmsEdit::Commit()
{
    // At most one of the two exists. With neither, the work is left to the application's own
    // commit.
    if (m_transaction)
        m_transaction->Commit();
    if (m_part)
        m_part->Commit();
}

const KytIdentifier& RequireClassName(const KytIdentifier* className)
{
    if (!className)
        throw KytCommandException::Create(Message(RdbmsMessage::ClassIsNull));
    return *className;
}

ZolObjectP<KytPropertyValueCollection> KytRdbmsClassValues::GetFor(const KytIdentifier& className)
{
    // Going from class A to B and back to A gives an empty collection, as only the last class's
    // values are held.
    if (!PeekFor(className)) {
        m_values = KytPropertyValueCollection::Create();
        m_className = className.GetText();
    }
    return m_values;
}

const KytPropertyValueCollection* KytRdbmsClassValues::PeekFor(const KytIdentifier& className) const
{
    return m_className == className.GetText() ? m_values.Peek() : nullptr;
}
