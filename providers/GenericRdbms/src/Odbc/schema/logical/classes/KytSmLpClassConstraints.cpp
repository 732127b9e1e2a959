// The unique and check constraints of a logical class. They come from its host definition, its base class and its
// table, and a new table gets those that it lacks.

#include "api/schema/KytClassDefinition.h"
#include "common/ZolStringCollection.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhTable.h"

#include <algorithm>

namespace {

/// No property has this in its name.
constexpr std::wstring_view kNameSeparator = L":";

/// The ODBC catalogue does not report unique constraints, so the class's options remember them.
ZolStringP UniqueOption(std::size_t number)
{
    return ZolStringP::Format(L"UniqueConstraint%d", number);
}

template <class Items>
std::vector<ZolStringP> NamesOf(const Items& items)
{
    std::vector<ZolStringP> names;
    for (const auto& item : items)
        names.push_back(item->GetName());
    return names;
}

// Compares column names without regard to order: a key over A and B matches properties in B and A,
// but not A alone or A, B and C.
bool HasUniqueKey(const KytSmPhTable& table, const KytSmLpDataPropertyDefinitionCollection& properties)
{
    std::vector<ZolStringP> columnNames;
    for (const auto& property : properties)
        columnNames.push_back(property->GetColumnName());
    return std::ranges::any_of(*table.GetUkeyColumns(), [&](const auto& key) {
        return std::ranges::is_permutation(NamesOf(*key), columnNames);
    });
}

/// The application's properties in a key's columns; none when a column holds no data property.
std::vector<ZolStringP> PropertyNamesOf(const KytSmPhColumnCollection& key,
                                        const KytSmLpPropertyDefinitionCollection& properties)
{
    std::vector<ZolStringP> names;
    for (const auto& column : key) {
        // One column without a data property empties the whole list, and AddUniqueConstraint
        // ignores an empty list. Leaving out just that column would claim a stricter constraint
        // than the table has.
        const KytSmLpDataPropertyDefinition* property = properties.FindDataPropertyByColumn(column->GetName());
        if (!property)
            return {};
        if (!property->IsSystem())
            names.push_back(property->GetName());
    }
    return names;
}

}  // namespace

void KytSmLpClassDefinition::ReadUniqueConstraints(const KytSmPhClassReader& row)
{
    // Reads UniqueConstraint1, UniqueConstraint2 and so on up to the first empty option, so the
    // numbers must have no gap. A value of "Name:City" becomes one key over Name and City.
    for (std::size_t number = 1; !row.GetOption(UniqueOption(number)).IsEmpty(); ++number)
        m_ownUniqueKeys.push_back(ZolStringCollection::Split(row.GetOption(UniqueOption(number)), kNameSeparator));
}

void KytSmLpClassDefinition::WriteUniqueConstraints(KytSmPhClassWriter& writer) const
{
    // A deleted property can still be found by its name, so its state is asked as well. A key that
    // has lost any property is left out as a whole, not shortened.
    const auto stays = [this](const ZolStringP& name) {
        const auto property = FindDataProperty(name);
        return property && !property->IsDeleted();
    };
    // Counts only the keys that are written, which keeps the numbers free of gaps. If the first of
    // three keys has lost a property, the other two become 1 and 2.
    std::size_t number = 0;
    for (const auto& names : m_ownUniqueKeys)
        if (std::ranges::all_of(names, stays))
            writer.SetOption(UniqueOption(++number), ZolStringP::Join(names, kNameSeparator));
}

// Gathers the constraints from the remembered options, then from the host, then from the table and
// the base classes. AddUniqueConstraint drops repeats, so a key that several of them know is added
// once.
void KytSmLpClassDefinition::LoadUniqueConstraints()
{
    // A base class may have lost one of the properties since, and the key has gone with its column.
    for (const auto& names : m_ownUniqueKeys)
        if (std::ranges::all_of(names, [this](const ZolStringP& name) { return m_properties->Contains(name); }))
            AddUniqueConstraint(names);

    if (m_host && IsDefinedByHost()) {
        // Clearing first keeps a repeated call from listing the host's keys twice.
        m_ownUniqueKeys.clear();
        for (const auto& constraint : *m_host->GetUniqueConstraints()) {
            const std::vector<ZolStringP> names = NamesOf(*constraint->GetProperties());
            AddUniqueConstraint(names);
            // Keys are remembered for WriteUniqueConstraints only when there is a new table. The
            // class itself has the constraint either way.
            if (PeekNewTable() && !names.empty())
                m_ownUniqueKeys.push_back(names);
        }
    }
    SynchUniqueConstraints();
    // Comes last, as it goes over all the constraints gathered above.
    CheckDroppedKeyColumns();
}

void KytSmLpClassDefinition::CheckDroppedKeyColumns() const
{
    // The database would refuse too, but one that commits its DDL has lost the property's row by then.
    constexpr auto deleted = KytSchemaElementState::Deleted;
    // There is nothing to refuse if the whole table goes, or if the physical schema says that
    // composite keys are dropped.
    if (!m_phDbObject || m_phDbObject->GetElementState() == deleted || PeekPhysicalSchema().DropsCompositeKeys())
        return;
    for (const auto& constraint : *m_uniqueConstraints) {
        const auto properties = constraint->GetProperties();
        for (const auto& property : *properties) {
            const KytSmPhColumn* column = property->PeekColumn();
            // With a key over A and B and the column of B deleted, the error is recorded on B. A
            // key over B alone gives no error.
            if (properties->GetCount() > 1 && column && column->GetElementState() == deleted)
                property->AddError(Message(SmMessage::UniquePropertyDeleted, property->GetQName()));
        }
    }
}

void KytSmLpClassDefinition::AddUniqueConstraint(const std::vector<ZolStringP>& propertyNames)
{
    // The order of the properties does not count, so a constraint over B and A repeats one over A
    // and B.
    const auto isSame = [&](const auto& constraint) {
        return std::ranges::is_permutation(NamesOf(*constraint->GetProperties()), propertyNames);
    };
    if (propertyNames.empty() || std::ranges::any_of(*m_uniqueConstraints, isSame))
        return;

    const auto constraint = ZolMake<KytSmLpUniqueConstraint>();
    for (const ZolStringP& name : propertyNames) {
        const auto property = FindDataProperty(name);
        // Over the remaining properties it would be a stricter constraint than was asked for.
        if (!property)
            return AddError(Message(SmMessage::UniqueOverUnknownProperty, GetQName(), name));
        constraint->GetProperties()->Add(property);
    }
    // Added only when every name has been found, so an unknown property leaves no half-filled
    // constraint in the class.
    m_uniqueConstraints->Add(constraint);
}

// Works in both directions. The table's keys become constraints of the class, and then, if the
// table is not yet in the database, the constraints become keys of the table. A table that exists
// is only read.
void KytSmLpClassDefinition::SynchUniqueConstraints()
{
    const auto table = ZolCast<KytSmPhTable>(m_phDbObject);
    if (!table)
        return;
    for (const auto& key : *table->GetUkeyColumns())
        AddUniqueConstraint(PropertyNamesOf(*key, *m_properties));
    if (table->GetExists())
        return;

    // Takes in every ancestor, not just the direct base class. Names are passed on instead of the
    // constraint, so that it is built anew over this class's own properties.
    for (const KytSmLpClassDefinition* ancestor = m_baseClass; ancestor; ancestor = ancestor->m_baseClass)
        for (const auto& constraint : *ancestor->m_uniqueConstraints)
            AddUniqueConstraint(NamesOf(*constraint->GetProperties()));

    // The table is asked again for each key, so one that an earlier turn has added is found and
    // not created twice.
    const auto addKey = [&](const KytSmLpDataPropertyDefinitionCollection& properties) {
        if (!HasUniqueKey(*table, properties))
            AddPhysicalUniqueKey(*table, properties);
    };
    for (const auto& constraint : *m_uniqueConstraints)
        addKey(*constraint->GetProperties());

    // A generated column needs a key of its own, unless it is the primary key.
    for (const auto& property : *m_properties) {
        const auto data = ZolCast<KytSmLpDataPropertyDefinition>(property);
        const KytSmPhColumn* column = data ? data->PeekColumn() : nullptr;
        // Left out are properties without a generated column, those kept in another table, and one
        // that is the whole identity. In an identity of two properties the generated column still
        // gets its key, because the primary key makes only the pair unique.
        if (!column || !column->GetIsAutoincrement() || data->GetContainingDbObject() != m_phDbObject ||
            (m_identity->GetCount() == 1 && data->GetIdPosition() == 1))
            continue;
        const auto alone = KytSmLpDataPropertyDefinitionCollection::Create();
        alone->Add(data);
        addKey(*alone);
    }
}

void KytSmLpClassDefinition::AddPhysicalUniqueKey(KytSmPhTable& table,
                                                  const KytSmLpDataPropertyDefinitionCollection& properties)
{
    // The key goes in empty, because AddUkey needs its position to put the columns in.
    const std::int32_t position = table.GetUkeyColumns()->Add(ZolMake<KytSmPhColumnCollection>());
    for (const auto& property : properties)
        if (property->PeekColumn())
            table.AddUkey(position, property->GetColumnName());
}

void KytSmLpClassDefinition::LoadCheckConstraints()
{
    // Starting from an empty list lets a repeated call give the same constraints again.
    m_checkConstraints->Clear();
    if (m_host && IsDefinedByHost()) {
        for (const auto& hostProperty : *m_host->GetProperties()) {
            const auto host = ZolCast<KytDataPropertyDefinition>(hostProperty);
            const auto property = FindDataProperty(hostProperty->GetName());
            if (host && property && host->GetValueConstraint())
                AddCheckConstraint(*property, GetCheckClause(property->GetColumnName(), *host));
        }
        // The base class's constraint objects are shared, not copied. They go in before
        // SynchCheckConstraints, which can then recognise the same clause in the table as a
        // repeat.
        if (m_baseClass)
            for (const auto& constraint : *m_baseClass->PeekCheckConstraints())
                m_checkConstraints->Add(constraint);
    }
    SynchCheckConstraints();
}

// Without a table there is no SQL to write. The clause is then empty, and AddCheckConstraint drops
// the constraint.
ZolStringP KytSmLpClassDefinition::GetCheckClause(std::wstring_view columnName,
                                                  const KytDataPropertyDefinition& host) const
{
    const auto table = ZolCast<KytSmPhTable>(m_phDbObject);
    return table ? table->GetSqlFragment(columnName, host) : ZolStringP();
}

void KytSmLpClassDefinition::AddCheckConstraint(const KytSmLpSimplePropertyDefinition& property,
                                                const ZolStringP& clause)
{
    // Only the text of the clause is compared, so the same condition in other words counts as a
    // second constraint.
    const auto isSame = [&](const auto& constraint) { return constraint->GetClause() == clause; };
    if (!clause.IsEmpty() && std::ranges::none_of(*m_checkConstraints, isSame))
        m_checkConstraints->Add(ZolMake<KytSmLpCheckConstraint>(property.GetName(), property.GetColumnName(), clause));
}

void KytSmLpClassDefinition::SynchCheckConstraints()
{
    const auto table = ZolCast<KytSmPhTable>(m_phDbObject);
    if (!table)
        return;
    for (const auto& check : *table->GetCkeys())
        if (const auto* property = m_properties->FindItemByColumn(check->GetColumnName()))
            AddCheckConstraint(*property, check->GetClause());
    // Only a new table without any check gets them, so a second call does not add them again.
    if (!table->GetExists() && table->GetCkeys()->IsEmpty())
        for (const auto& constraint : *m_checkConstraints)
            table->AddCkey(ZolMake<KytSmPhCheckConstraint>(L"", constraint->GetColumnName(), constraint->GetClause()));
}
