/*
 * Turns values given under an association's name into values or column binds that a write can use.
 * An association that names identity properties has its values copied to the class's reverse
 * properties; one that names none is bound straight to its join columns. The required check reads
 * the reverse properties when there are any, so the copying has to come before it.
 */
#include "edit/KytRdbmsAssociationValues.h"

#include "edit/EditMessages.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"

#include <algorithm>

namespace {

using Association = KytSmLpAssociationPropertyDefinition;

ZolStringP ValueName(const Association& association, std::wstring_view identity)
{
    return KytRdbmsSchemaLookup::QualifyName(association.GetName(), identity);
}

const KytSmLpDataPropertyDefinitionCollection& AssociatedIdentity(const Association& association)
{
    return *ZolRequire(association.PeekAssociatedClass()).PeekIdentityProperties();
}

}  // namespace

void CarryAssociationValues(const Association& association, KytPropertyValueCollection& values)
{
    const auto identities = association.GetIdentityPropertyNames();
    // Identity and reverse names are paired by index. With identity "Id" and reverse "OwnerId", a
    // value 5 for "Owner.Id" adds "OwnerId" = 5. When the association gives no value, the class's
    // own one stays as it is.
    for (std::int32_t index = 0; index < identities->GetCount(); ++index) {
        const ZolStringP name = ValueName(association, identities->GetString(index));
        const ZolStringP reverseName = association.GetReverseIdentityPropertyNames()->GetString(index);
        const KytPropertyValue* given = FindLastValue(values, name);
        const KytPropertyValue* local = FindLastValue(values, reverseName);
        // When both are present they are compared as text, and equal ones need no change.
        if (given && !local)
            values.Add(KytPropertyValue::Create(reverseName, given->GetValue()));
        else if (given && !given->GetValue()->ToString().IEquals(local->GetValue()->ToString()))
            throw KytCommandException::Create(Message(RdbmsMessage::AssociationValuesDiffer, name, reverseName));
    }
}

void CheckAssociationRequired(const Association& association, const KytPropertyValueCollection& values)
{
    if (association.GetReverseMultiplicity() != L"1")
        return;

    const auto reverseNames = association.GetReverseIdentityPropertyNames();
    std::vector<ZolStringP> needed(reverseNames->begin(), reverseNames->end());
    // Without reverse properties the values are still under their qualified names, one for each
    // identity property of the associated class.
    if (needed.empty())
        for (const auto& identity : AssociatedIdentity(association))
            needed.push_back(ValueName(association, identity->GetName()));

    const auto isMissing = [&](const ZolStringP& name) {
        const KytPropertyValue* entry = FindLastValue(values, name);
        return !entry || IsNullValue(entry->PeekValue());
    };
    // One missing part of a compound identity is enough to raise. An empty list raises as well,
    // because nothing could then name the associated object.
    if (needed.empty() || std::ranges::any_of(needed, isMissing))
        throw KytCommandException::Create(Message(RdbmsMessage::AssociationRequired));
}

void BindAssociationColumns(KytRdbmsConnection& connection, const Association& association,
                            const KytPropertyValueCollection& values, KytRdbmsPvcBinds& binds, bool onlyGiven)
{
    // Such an association is written through the class's own properties, so binding its columns
    // here would write them twice.
    if (!association.GetIdentityPropertyNames()->IsEmpty())
        return;
    const auto columns = association.GetTargetColumns();
    // The loop below pairs column and identity by index, so unequal counts would match the wrong
    // ones or run past the end.
    if (columns->GetCount() != AssociatedIdentity(association).GetCount())
        throw KytCommandException::Create(Message(RdbmsMessage::AssociationColumnsMismatch));

    for (std::int32_t index = 0; index < columns->GetCount(); ++index) {
        const auto identity = AssociatedIdentity(association).GetItem(index);
        const ZolStringP name = ValueName(association, identity->GetName());
        // An entry whose value is null still counts as given and is bound. Without `onlyGiven`, a
        // column that has no entry is bound too, from a null pointer.
        if (const KytPropertyValue* entry = FindLastValue(values, name); entry || !onlyGiven)
            binds.push_back({columns->GetDbString(index), ToParameter(connection, name, identity->GetDataType(),
                                                                      entry ? entry->PeekValue() : nullptr)});
    }
}
