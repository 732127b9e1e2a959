#pragma once

// No ODBC source has object or association properties. These add them, by hand, to classes that were read from one.

#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <stdexcept>
#include <string_view>
#include <vector>

/// One pair of columns of a join.
struct LinkColumns {
    std::wstring_view inOwner;
    std::wstring_view inTarget;
};

/// A property that is known by its name alone, and cannot be inherited.
template <class Base, class Host>
class FakeLink : public Base {
public:
    FakeLink(const KytSmLpClassDefinition& owner, std::wstring_view name)
        : Base(*Host::Create(name), const_cast<KytSmLpClassDefinition&>(owner))
    {
        owner.PeekProperties();
        owner.GetProperties()->Add(this);
    }

    ZolObjectP<KytSmLpPropertyDefinition> CreateCopy(const KytSmLpPropertyCopy&) const override
    {
        throw std::logic_error("a fake link was copied");
    }
};

/// Joins its owner's properties as it is made: `ZolMake<FakeObjectProperty>(parcel, L"rooms", room, columns)`.
class FakeObjectProperty final : public FakeLink<KytSmLpObjectPropertyDefinition, KytObjectPropertyDefinition> {
public:
    FakeObjectProperty(const KytSmLpClassDefinition& owner, std::wstring_view name,
                       const KytSmLpClassDefinition& target, const std::vector<LinkColumns>& columns)
        : FakeLink(owner, name)
    {
        auto& table = const_cast<KytSmLpDbObject&>(*target.PeekDbObject());
        m_values.valueClass = &target;
        m_values.mapping = ZolMake<KytSmLpPropertyMappingDefinition>(KytSmLpPropertyMappingType::Concrete, &target);
        for (const auto& [inOwner, inTarget] : columns) {
            const auto ownerColumn = owner.PeekDbObject()->GetDbObject()->GetColumns()->GetItem(inOwner);
            const auto targetColumn = table.GetDbObject()->GetColumns()->GetItem(inTarget);
            m_values.mapping->AddJoinColumns(ownerColumn, targetColumn);
            table.AddTargetColumn(ownerColumn);
            table.AddSourceColumn(targetColumn);
        }
        SetContainingDbObject(table.GetDbObject(), table.GetName());
    }

    using FakeLink::m_values;
};

/// Likewise joins its owner's properties as it is made.
class FakeAssociation final : public FakeLink<KytSmLpAssociationPropertyDefinition, KytAssociationPropertyDefinition> {
public:
    FakeAssociation(const KytSmLpClassDefinition& owner, std::wstring_view name, const KytSmLpClassDefinition& target,
                    const LinkColumns& columns)
        : FakeLink(owner, name)
    {
        m_association.className = target.GetName();
        m_association.reverseIdentityColumns = KytSmPhColumnList::Create(PeekPhysicalSchema(), columns.inOwner);
        m_association.identityColumns = KytSmPhColumnList::Create(PeekPhysicalSchema(), columns.inTarget);
    }

    using FakeLink::m_association;
};
