#pragma once

#include "schema/physical/KytSmPhTable.h"
#include "schema/physical/KytSmPhView.h"

#include <map>
#include <optional>
#include <set>

class KytSmPhDatabase;
class KytSmPhRdCoordSysReader;
class KytSmPhRdDbObjectReader;

/// One schema or user of a database, that is a data store: the tables and views found or created in it so far, and
/// what its metaschema, if it has one, says about it.
class KytSmPhOwner : public KytSmPhDbElement {
public:
    KytSmPhDatabase& PeekDatabase() const noexcept { return m_database; }

    /// For a new owner, whether it is to get the metaschema.
    virtual bool GetHasMetaSchema() const { return m_hasMetaSchema; }
    void SetHasMetaSchema(bool has) noexcept { m_hasMetaSchema = has; }
    bool GetIsSystem() const noexcept { return m_system; }
    void SetIsSystem(bool system) noexcept { m_system = system; }
    void SetPassword(std::wstring_view password) { m_password = password; }

    const ZolStringP& GetDescription() const override;
    /// 0 without the metaschema.
    double GetSchemaVersion() const;
    /// The feature schema of this owner's tables where it has no metaschema.
    virtual ZolStringP GetDefaultSchemaName() const;

    std::int32_t GetLtMode() const { return LoadLtLck().longTransaction; }
    void SetLtMode(std::int32_t mode) { LoadLtLck().longTransaction = mode; }
    std::int32_t GetLckMode() const { return LoadLtLck().locking; }
    void SetLckMode(std::int32_t mode) { LoadLtLck().locking = mode; }
    /// The lock types of a table in that locking mode.
    std::vector<KytLockType> GetLockTypes(std::int32_t tableLockingMode) const;

    /// Makes this the connection's current data store.
    virtual void SetCurrent() {}

    /// Empty when there is no table or view of exactly that name.
    ZolObjectP<KytSmPhDbObject> FindDbObject(std::wstring_view name);
    /// The same for a table of the metaschema, whose name may be in any case.
    ZolObjectP<KytSmPhDbObject> FindMetaschemaTable(std::wstring_view name);
    /// The objects known so far.
    ZolObjectP<KytSmPhDbObjectCollection> GetDbObjects() const { return m_dbObjects; }
    /// All objects; the catalogue is read once.
    ZolObjectP<KytSmPhDbObjectCollection> CacheDbObjects(bool loadKeys = false);
    /// The object on which the reader stands; empty when it is neither table nor view.
    ZolObjectP<KytSmPhDbObject> CacheDbObject(KytSmPhRdDbObjectReader& reader);
    void RemoveDbObject(const KytSmPhDbObject& object);

    /// Both raise "KYTSM_210" when the name is taken.
    ZolObjectP<KytSmPhTable> CreateTable(std::wstring_view name);
    ZolObjectP<KytSmPhView> CreateView(std::wstring_view name, std::wstring_view rootDatabase,
                                       std::wstring_view rootOwner, std::wstring_view rootObjectName);

    bool IsDbObjectNameReserved(std::wstring_view name);
    void ReserveDbObjectName(std::wstring_view name) { m_reservedNames.insert(ZolStringP(name).Lower()); }
    /// A name like the given one that is valid and unused, and from now on reserved.
    ZolStringP UniqueDbObjectName(std::wstring_view name);

    /// An empty name asks for all.
    virtual ZolObjectP<KytSmPhRdDbObjectReader> CreateDbObjectReader(std::wstring_view objectName = {}) = 0;
    virtual ZolObjectP<KytSmPhRdCoordSysReader> CreateCoordSysReader(std::wstring_view name = {});
    /// The type is "U" for unique constraints, "C" for check constraints.
    virtual ZolObjectP<KytSmPhReader> CreateConstraintReader(std::wstring_view tableName,
                                                             std::wstring_view constraintType) = 0;
    virtual ZolObjectP<KytSmPhReader> CreateConstraintReader(std::wstring_view constraintName) = 0;
    /// Readers of all tables' keys and indexes; empty where each table reads its own.
    virtual ZolObjectP<KytSmPhReader> CreatePkeyReader() { return nullptr; }
    virtual ZolObjectP<KytSmPhReader> CreateFkeyReader() { return nullptr; }
    virtual ZolObjectP<KytSmPhRdIndexReader> CreateIndexReader() { return nullptr; }

    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    KytSmPhOwner(std::wstring_view name, bool hasMetaSchema, KytSmPhDatabase& database, KytSchemaElementState state);

    virtual ZolObjectP<KytSmPhTable> NewTable(std::wstring_view name, KytSchemaElementState state) = 0;
    virtual ZolObjectP<KytSmPhView> NewView(std::wstring_view name, KytSmPhView::Root root,
                                            KytSchemaElementState state) = 0;

private:
    struct Modes {
        std::int32_t longTransaction = 0;
        std::int32_t locking = 0;
    };

    void LoadSchemaInfo() const;
    Modes& LoadLtLck() const;
    void LoadKeys();
    void Cache(const ZolObjectP<KytSmPhDbObject>& object);
    std::vector<ZolObjectP<KytSmPhTable>> KnownTables() const;
    void RequireUnused(std::wstring_view name);
    bool IsNamedInMetaSchema(std::wstring_view tableName);

    void CommitChildren(bool beforeParent) override;
    void CommitViews(bool beforeParent);
    void CommitFkeys(bool beforeParent);
    void Discard() override;

    KytSmPhDatabase& m_database;
    bool m_hasMetaSchema;
    bool m_system = false;
    ZolStringP m_password;
    ZolObjectP<KytSmPhDbObjectCollection> m_dbObjects = KytSmPhDbObjectCollection::Create();
    std::multimap<ZolStringP, ZolStringP> m_spellings;  ///< the names of those objects, by their lower-case form
    bool m_allCached = false;
    std::set<ZolStringP> m_reservedNames;  ///< in lower case
    mutable std::optional<double> m_schemaVersion;
    mutable std::optional<Modes> m_modes;
};

using KytSmPhOwnerCollection = KytSmNamedCollection<KytSmPhOwner>;
