#pragma once

#include "dbaccess/gdbi/GdbiSession.h"
#include "schema/physical/KytSmPhMgr.h"

#include <vector>

class KytRdbmsOvPhysicalSchemaMapping;

/// The physical manager of any relational database: it runs its readers and writers on one connection's session,
/// which it borrows.
class KytSmPhGrdMgr : public KytSmPhMgr {
public:
    /// The manager of an element; raises when it is of another kind.
    static KytSmPhGrdMgr& Of(KytSmPhMgr& manager) { return ZolRequire(dynamic_cast<KytSmPhGrdMgr*>(&manager)); }

    GdbiSession& GetGdbiSession() const noexcept { return m_session; }
    const SqlDialect& GetDialect() const { return m_session.GetDialect(); }

    /// The folder of the metaschema scripts; empty until it is set.
    const ZolStringP& GetHomeDir() const noexcept { return m_homeDir; }
    void SetHomeDir(std::wstring_view folder) { m_homeDir = folder; }
    /// Runs a script of that folder; the keywords are those that its #ifdef lines find defined.
    void ExecuteScript(std::wstring_view fileName, const ZolStringCollection& keywords);

    using Mapping = ZolObjectP<KytRdbmsOvPhysicalSchemaMapping>;
    /// This provider's configured mapping of the schema, provided that it generates classes.
    Mapping FindGeneratingMapping(std::wstring_view schemaName) const;
    /// All such mappings, in the document's order.
    std::vector<Mapping> GetGeneratingMappings() const;
    /// The qualified name of the class that the mapping generates for the table; empty when it generates none.
    ZolStringP TableToClassName(std::wstring_view tableName, const KytRdbmsOvPhysicalSchemaMapping* mapping,
                                bool hasKey) const;
    /// Where a mapping says that its tables lie.
    virtual ZolStringP GetOverrideDatabaseName(const KytRdbmsOvPhysicalSchemaMapping*) const { return {}; }
    virtual ZolStringP GetOverrideOwnerName(const KytRdbmsOvPhysicalSchemaMapping*) const { return {}; }

    ZolObjectP<KytSmPhRdQueryReader> CreateQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view sql,
                                                       ZolObjectP<KytSmPhRow> binds = nullptr) override;
    ZolObjectP<KytSmPhRdQueryReader> CreateQueryReader(ZolObjectP<KytSmPhRowCollection> rows, std::wstring_view clause,
                                                       ZolObjectP<KytSmPhRow> binds = nullptr) override;
    ZolObjectP<KytSmPhWriter> CreateCommandWriter(ZolObjectP<KytSmPhRow> row) override;
    ZolObjectP<KytSmPhAssociationWriter> CreateAssociationWriter() override;

    bool HasRows(std::wstring_view sql) override;

    bool IsDefaultOwnerName(std::wstring_view name) const;
    bool SupportsWideChar() const override { return m_session.GetCallSet().SupportsWideChar(); }
    bool DropsCompositeKeys() const override { return GetDialect().dropsCompositeKeys; }
    bool IsReservedDbObjectName(std::wstring_view name) const override;

protected:
    explicit KytSmPhGrdMgr(GdbiSession& session) : m_session(session) {}

private:
    ZolObjectP<KytSmPhSchemaWriter> CreateSchemaWriter() override;
    ZolObjectP<KytSmPhClassWriter> CreateClassWriter() override;
    ZolObjectP<KytSmPhPropertyWriter> CreatePropertyWriter() override;
    ZolObjectP<KytSmPhDependencyWriter> CreateDependencyWriter() override;
    ZolObjectP<KytSmPhSADWriter> CreateSADWriter() override;
    ZolObjectP<KytSmPhSpatialContextWriter> CreateSpatialContextWriter() override;
    ZolObjectP<KytSmPhSpatialContextGroupWriter> CreateSpatialContextGroupWriter() override;

    GdbiSession& m_session;
    ZolStringP m_homeDir;
};
