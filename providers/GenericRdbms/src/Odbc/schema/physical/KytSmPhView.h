#pragma once

#include "schema/physical/KytSmPhDbObject.h"

/// A view over one root object: a table or another view, possibly of another owner.
class KytSmPhView : public KytSmPhDbObject {
public:
    struct Root {
        ZolStringP database;
        ZolStringP owner;
        ZolStringP name;
    };

    const ZolStringP& GetRootDatabase() const noexcept { return m_root.database; }
    const ZolStringP& GetRootOwner() const noexcept { return m_root.owner; }
    const ZolStringP& GetRootObjectName() const noexcept { return m_root.name; }

    /// Empty when the root object is unknown or not found.
    ZolObjectP<KytSmPhDbObject> GetRootObject() const;
    void SetRootObject(const ZolObjectP<KytSmPhDbObject>& object);
    ZolObjectP<KytSmPhDbObject> GetRootDbObject() override;

    ZolStringP GetAddHdrSql() const { return L"create view " + GetDdlQName(); }
    ZolStringP GetDeleteSql() const { return L"drop view " + GetDdlQName(); }
    ZolStringP GetSelectSql() const;
    /// How the select names the root object.
    virtual ZolStringP GetRootObjectSql() const = 0;

    /// Refuses a change to a view that could be dropped but not made again, because what it selects is not known.
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    KytSmPhView(std::wstring_view name, Root root, KytSmPhOwner& owner, KytSchemaElementState state)
        : KytSmPhDbObject(name, owner, state), m_root(std::move(root))
    {
    }

private:
    bool IsToBeRebuilt() const;
    bool IsDefinitionKnown() const;
    void CommitChildren(bool beforeParent) override;

    Root m_root;
};
