// A logical class's table: naming it and its columns, and finding or creating it.

#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhTable.h"
#include "schema/physical/KytSmPhView.h"

#include <algorithm>

namespace {

// Counts bytes of UTF-8, not characters: a name of five letters with one "é" among them is six
// bytes long and exceeds a maximum of five.
bool IsLongerThan(const ZolStringP& name, std::int32_t bytes)
{
    return std::ssize(name.ToUtf8()) > bytes;
}

// Properties are told apart by name, so the given property never stands in its own way. With a
// null property, any simple property that uses the column counts. Properties of other kinds are
// passed over.
bool HoldsAnotherProperty(const KytSmLpPropertyDefinitionCollection& properties, std::wstring_view columnName,
                          const KytSmLpPropertyDefinition* property)
{
    return std::ranges::any_of(properties, [&](const auto& other) {
        const auto* simple = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(other.Peek());
        return simple && simple->UsesColumn(columnName) && (!property || other->GetName() != property->GetName());
    });
}

}  // namespace

// Joins link, owner and name with dots and leaves out the dot of an empty part: "L", "o" and "t"
// give "L.o.t", and without an owner "L.t". An empty owner means the default one, whose name is
// filled in only on request.
ZolStringP KytSmLpClassDefinition::GetDbObjectQualifiedName(bool useDefaultOwner) const
{
    const auto prefix = [](const ZolStringP& part) { return part.IsEmpty() ? part : part + L"."; };
    const ZolStringP owner =
        useDefaultOwner && m_table.owner.IsEmpty() ? PeekPhysicalSchema().GetOwner()->GetName() : m_table.owner;
    return prefix(m_table.linkName) + prefix(owner) + m_table.name;
}

// The stored mapping says how a class relates to its base class's table, so a class without a base
// class counts as concrete whatever is stored.
KytRdbmsOvTableMappingType KytSmLpClassDefinition::GetTableMapping() const
{
    return GetBaseClass() ? m_tableMapping : KytRdbmsOvTableMappingType::Concrete;
}

bool KytSmLpClassDefinition::IsDbObjectCreator() const
{
    Finalize();
    return ComputeIsDbObjectCreator();
}

// Does not finalise the class, unlike IsDbObjectCreator. A class whose table has the same name as
// its base class's, ignoring case, is not the creator.
bool KytSmLpClassDefinition::ComputeIsDbObjectCreator() const
{
    return m_phDbObject && m_tableCreator && !(m_baseClass && m_baseClass->m_table.name.IEquals(m_table.name));
}

ZolObjectP<KytSmPhDbObject> KytSmLpClassDefinition::FindPhDbObject() const
{
    return FindTable(m_table.name);
}

ZolObjectP<KytSmPhDbObject> KytSmLpClassDefinition::FindTable(std::wstring_view name) const
{
    // A data store with the metaschema reaches the tables of other owners through views of its own.
    KytSmPhMgr& physical = PeekPhysicalSchema();
    const std::wstring_view owner = physical.GetOwner()->GetHasMetaSchema() ? L"" : m_table.owner.View();
    return name.empty() ? nullptr : physical.FindDbObject(name, owner, {}, false);
}

// Settles the names in one of two ways. For the default owner the class gets a table name of its
// own; for another owner it also gets a root name, which later makes CreateDbObject create a view
// instead of a table. An empty name asks for one generated from the class name.
void KytSmLpClassDefinition::SetDbObjectName(std::wstring_view name)
{
    KytSmPhMgr& physical = PeekPhysicalSchema();
    const auto defaultOwner = physical.GetOwner();
    if (m_table.owner.IsEmpty() || m_table.owner == defaultOwner->GetName()) {
        // An empty owner stands for the default one from here on, so both ways of stating it look
        // the same to later code.
        m_table.owner = {};
        m_table.name = name.empty() ? defaultOwner->UniqueDbObjectName(GetName()) : ZolStringP(name);
        defaultOwner->ReserveDbObjectName(m_table.name);
        // Claims the table, so that no second class is generated from it.
        physical.SetOption(m_table.name, GetQName());
        return;
    }

    m_table.rootName = name.empty() ? physical.GetDbCaseDbObjectName(GetName()) : ZolStringP(name);
    if (name.empty())
        CheckRootObjectName(m_table.rootName);
    // With the metaschema the local object needs a unique name beside the root name; without it
    // both names are the same.
    m_table.name = defaultOwner->GetHasMetaSchema() ? defaultOwner->UniqueDbObjectName(GetName()) : m_table.rootName;
}

void KytSmLpClassDefinition::CheckRootObjectName(const ZolStringP& name) const
{
    if (const std::int32_t maximum = PeekPhysicalSchema().GetDbNameMaxLen(); IsLongerThan(name, maximum))
        AddError(Message(SmMessage::RootTableNameTooLong, maximum, GetQName()));
}

// Reports every problem it finds instead of stopping at the first. A lenient check looks at the
// length only. The length and the reserved words are tested on the censored name, while the errors
// quote the name as given.
bool KytSmLpClassDefinition::ValidateDbObjectName(std::wstring_view name, bool lenient)
{
    const KytSmPhMgr& physical = PeekPhysicalSchema();
    const ZolStringP censored = physical.CensorDbObjectName(name);
    // Errors from earlier steps may be there already, so only a rise in the count makes the check
    // fail.
    const std::int32_t errorsBefore = PeekErrors()->GetCount();
    if (!lenient && censored != name)
        ReportInvalidDbObjectNameError(name);
    if (IsLongerThan(censored, physical.GetDbNameMaxLen()))
        ReportDbObjectNameLengthError(name, physical.GetDbNameMaxLen());
    if (!lenient && physical.IsReservedDbObjectName(censored))
        ReportReservedDbObjectNameError(name);
    return PeekErrors()->GetCount() == errorsBefore;
}

// A class takes its base class's table, finds or creates its own if a host defines it, or else
// looks up one that exists. The base class needs to have its table by then, because names and
// pointer are copied from it.
void KytSmLpClassDefinition::FinalizeDbObject()
{
    if (IsMappedToBaseTable()) {
        m_table = m_baseClass->m_table;
        m_phDbObject = m_baseClass->m_phDbObject;
    } else if (IsDefinedByHost()) {
        FindOrCreateDbObject();
    } else {
        m_phDbObject = FindPhDbObject();
        // A view on another owner's table gets its root object here, unless it has one already.
        const auto view = ZolCast<KytSmPhView>(m_phDbObject);
        if (view && !m_table.owner.IsEmpty() && !m_table.rootName.IsEmpty() && !view->GetRootObject())
            view->SetRootObject(
                PeekPhysicalSchema().FindDbObject(m_table.rootName, m_table.owner, m_table.linkName, false));
    }
    // Takes over the spelling of the object found, which may differ in case. If nothing was found,
    // the name stays as it was.
    if (m_phDbObject)
        m_table.name = m_phDbObject->GetName();
}

void KytSmLpClassDefinition::FindOrCreateDbObject()
{
    if (m_table.name.IsEmpty())
        SetDbObjectName({});
    // UpdateIdentity fills the host identity, so it has to run earlier. A class without identity
    // gets a name here but no table.
    if (m_phDbObject || m_hostIdentity.empty())
        return;

    // Only a fixed table name may lead to a table that exists already; otherwise the class goes
    // straight on to creating one.
    if (m_fixedTable)
        m_phDbObject = FindPhDbObject();
    // A configuration only says where to look.
    if (!m_phDbObject && !IsConfigured())
        CreateDbObject();
}

void KytSmLpClassDefinition::CreateDbObject()
{
    const auto owner = PeekPhysicalSchema().GetOwner();
    const ZolStringP name = PeekPhysicalSchema().GetDbCaseDbObjectName(m_table.name);
    if (m_table.rootName.IsEmpty()) {
        const auto table = owner->CreateTable(name);
        table->SetPkeyName(m_pkeyName);
        table->SetLtMode(owner->GetLtMode());
        table->SetLockingMode(owner->GetLckMode());
        m_phDbObject = table;
    } else {
        m_phDbObject = owner->CreateView(name, m_table.linkName, m_table.owner, m_table.rootName);
    }
    // Remembered for ComputeIsDbObjectCreator, which could not tell a created object from a found
    // one by the pointer.
    m_tableCreator = true;
}

// Null for a view, for a table that exists in the database, and when the class has no object.
KytSmPhTable* KytSmLpClassDefinition::PeekNewTable() const
{
    return m_phDbObject && !m_phDbObject->GetExists() ? dynamic_cast<KytSmPhTable*>(m_phDbObject.Peek()) : nullptr;
}

// Leaves a key that has columns alone, so a second call adds nothing. The columns take the order
// of the identity properties, and a property without a column is skipped.
void KytSmLpClassDefinition::CreatePkey()
{
    KytSmPhTable* table = PeekNewTable();
    if (!table || !table->GetPkeyColumns()->IsEmpty())
        return;
    for (const auto& property : *m_identity)
        if (property->PeekColumn())
            table->AddPkeyColumn(property->GetColumnName());
    PostCreatePkey(*table);
}

// Brings the physical schema in line with the class. With rollbackOnly, the table itself is
// handled only if FindRbTable knows its qualified name; the properties are handled whenever there
// is an object.
void KytSmLpClassDefinition::SynchPhysical(bool rollbackOnly)
{
    Finalize();
    // Missing columns and unchained errors do not stop the work; an error of any other type does.
    const bool faulty = std::ranges::any_of(*PeekErrors(), [](const auto& error) {
        return error->GetErrorType() != KytSmErrorType::ColumnMissing &&
               error->GetErrorType() != KytSmErrorType::NotChained;
    });
    if (faulty || m_identity->IsEmpty())
        return;

    const bool tableConcerned = !rollbackOnly || PeekPhysicalSchema().FindRbTable(GetDbObjectQualifiedName(true));
    if (tableConcerned && !m_phDbObject)
        m_phDbObject = FindPhDbObject();
    if (tableConcerned && !m_phDbObject)
        CreateDbObject();
    if (!m_phDbObject)
        return;

    // A table that does not exist yet needs all its columns, so the restriction to rollback is
    // dropped for it. This comes before CreatePkey, which skips identity properties that have no
    // column.
    for (const auto& property : *m_properties)
        property->SynchPhysical(rollbackOnly && m_phDbObject->GetExists());
    if (tableConcerned) {
        CreatePkey();
        SynchCheckConstraints();
        SynchUniqueConstraints();
    }
}

// A fixed name is kept and its problems are reported; any other name is changed until it is free.
ZolStringP KytSmLpClassDefinition::UniqueColumnName(const KytSmPhDbObject* table,
                                                    const KytSmLpPropertyDefinition* property, std::wstring_view wanted,
                                                    bool fixed) const
{
    const KytSmPhMgr& physical = PeekPhysicalSchema();
    const ZolStringP censored = physical.CensorDbObjectName(wanted);
    const auto maxLength = static_cast<std::size_t>(physical.GetColumnNameMaxLen());
    if (fixed) {
        // A name that is inherited was checked where it was given.
        if (!property || !property->PeekSrcProperty())
            CheckFixedColumnName(property, wanted, censored);
        // The null table limits the test to the class's properties, so a fixed name may refer to a
        // column that the table already has.
        if (IsColumnNameUsed(nullptr, property, censored))
            ReportColumnNameUsedError(property, censored);
        return censored.Mid(0, maxLength);
    }

    ZolStringP candidate = physical.GetDbCaseColumnName(censored);
    // Each try cuts the censored name afresh to make room for the number, so numbers do not pile
    // up. With a maximum of 8 and upper-case names, a used "PROPERTY" leads to "PROPERT1", and
    // after "PROPERT9" to "PROPER10".
    for (int number = 1; candidate.GetLength() > maxLength || physical.IsReservedColumnName(candidate) ||
                         IsColumnNameUsed(table, property, candidate);
         ++number) {
        const ZolStringP suffix = ZolStringP::FromNumber(number);
        candidate = physical.GetDbCaseColumnName(censored.Mid(0, maxLength - suffix.GetLength())) + suffix;
    }
    return candidate;
}

void KytSmLpClassDefinition::CheckFixedColumnName(const KytSmLpPropertyDefinition* property, std::wstring_view wanted,
                                                  const ZolStringP& censored) const
{
    const KytSmPhMgr& physical = PeekPhysicalSchema();
    // A difference in case alone is no error. A name that is too long is not tested for being
    // reserved as well.
    if (!censored.IEquals(wanted))
        ReportInvalidColumnNameError(property, wanted);
    if (IsLongerThan(censored, physical.GetColumnNameMaxLen()))
        ReportColumnNameLengthError(property, wanted);
    else if (physical.IsReservedColumnName(censored))
        ReportReservedColumnNameError(property, censored);
}

bool KytSmLpClassDefinition::IsColumnNameUsed(const KytSmPhDbObject* table, const KytSmLpPropertyDefinition* property,
                                              std::wstring_view columnName) const
{
    // Properties are inherited before any is finalised, so the class's own list has all the claims. Most databases
    // do not tell column names apart by case.
    const auto hasName = [columnName](const auto& column) { return column->GetName().IEquals(columnName); };
    return HoldsAnotherProperty(*m_properties, columnName, property) ||
           (table && std::ranges::any_of(*table->PeekColumns(), hasName));
}
