#pragma once

#include "schema/physical/KytSmPhOwner.h"

class KytSmPhRdOwnerReader;

/// One database of the data source, with the owners found or created in it so far. The connection's own has the
/// empty name.
class KytSmPhDatabase : public KytSmPhDbElement {
public:
    ZolObjectP<KytSmPhOwnerCollection> GetOwners() const { return m_owners; }
    /// Empty when there is no owner of exactly that name.
    virtual ZolObjectP<KytSmPhOwner> FindOwner(std::wstring_view name);
    /// A new owner, which a commit creates. Raises "KYTSM_17" when the name is taken.
    ZolObjectP<KytSmPhOwner> CreateOwner(std::wstring_view name, bool hasMetaSchema = true);
    void RemoveOwner(const KytSmPhOwner& owner) { m_owners->Remove(&owner); }

    /// Leaves the current data store.
    virtual void SetCurrent() {}
    /// An empty name asks for all.
    virtual ZolObjectP<KytSmPhRdOwnerReader> CreateOwnerReader(std::wstring_view ownerName = {}) = 0;

    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    KytSmPhDatabase(std::wstring_view name, KytSmPhMgr& manager, KytSchemaElementState state)
        : KytSmPhDbElement(name, &manager, nullptr, state)
    {
    }

    virtual ZolObjectP<KytSmPhOwner> NewOwner(std::wstring_view name, bool hasMetaSchema,
                                              KytSchemaElementState state) = 0;
    ZolObjectP<KytSmPhOwner> CacheOwner(const ZolObjectP<KytSmPhOwner>& owner);

private:
    void CommitChildren(bool beforeParent) override;

    ZolObjectP<KytSmPhOwnerCollection> m_owners = KytSmPhOwnerCollection::Create();
};

using KytSmPhDatabaseCollection = KytSmNamedCollection<KytSmPhDatabase>;
