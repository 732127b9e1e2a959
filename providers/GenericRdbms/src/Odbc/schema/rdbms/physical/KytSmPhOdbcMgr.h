/*
 * Adapts the generic physical manager to ODBC by overriding how readers and objects are made and
 * how SQL text is spelled. The only state it adds is one flag taken from the session; names,
 * configuration and the session itself are kept by the base. Limits and spellings are asked of the
 * dialect at each call instead of being stored here.
 */
#pragma once

#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

/// The physical manager of an ODBC connection. Names keep their case; the spellings are the connected database's.
class KytSmPhOdbcMgr : public KytSmPhGrdMgr {
public:
    // An empty owner name stands for the store that the connection is in.
    explicit KytSmPhOdbcMgr(GdbiSession& session, std::wstring_view defaultOwnerName = {});

    ZolObjectP<KytSmPhReader> CreateCfgSchemaReader(ZolObjectP<KytSmPhRowCollection> rows) override;
    ZolObjectP<KytSmPhReader> CreateCfgClassReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                   std::wstring_view schemaName) override;
    ZolObjectP<KytSmPhReader> CreateCfgPropertyReader(std::wstring_view schemaName, std::wstring_view className,
                                                      ZolObjectP<KytSmPhDbObject> object) override;
    ZolObjectP<KytSmPhReader> CreateRdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, KytSmPhOwner& owner,
                                                   bool dataStoreRow) override;
    /// A catalogue schema other than "Kyt" is named after its owner.
    ZolObjectP<KytSmPhReader> CreateRdClassReader(ZolObjectP<KytSmPhRowCollection> rows, std::wstring_view schemaName,
                                                  bool classify = true, std::wstring_view databaseName = {},
                                                  std::wstring_view ownerName = {}) override;
    ZolObjectP<KytSmPhDbObject> CreateTempObject() override;
    /// The default owner's name, or else the schema that the connection's unqualified names belong to.
    ZolStringP GetDefaultOwnerSchemaName() override;

    ZolStringP FormatSqlValue(std::wstring_view value, KytSmPhColumnType type) const override;
    ZolStringP FormatDefaultedField(std::wstring_view fieldName, std::wstring_view column,
                                    std::wstring_view defaultValue, KytSmPhColumnType type) const override;
    ZolStringP GetCurrentDateSql() const override;
    // ODBC marks every parameter alike, so the number is ignored. Values must therefore be bound
    // in the order in which their marks stand in the statement.
    ZolStringP FormatBindVar(std::int32_t) const override { return L"?"; }

    std::int32_t GetDbNameMaxLen() const override;
    // The dialect has one limit for names, and it holds for columns as well as for objects.
    std::int32_t GetColumnNameMaxLen() const override { return GetDbNameMaxLen(); }
    ZolStringP GetDbCaseName(std::wstring_view name) const override { return name; }
    bool IsReservedDbObjectName(std::wstring_view name) const override;

    // The flag meant here is the one for generating a default geometry.
    bool IsConnectionFlagSet() const override { return m_generateDefaultGeometry; }
    /// Accepts a configuration beside a metaschema.
    void SetConfiguration(std::wstring_view providerName, ZolObjectP<ZolIoStream> document,
                          ZolObjectP<KytFeatureSchemaCollection> schemas,
                          ZolObjectP<KytPhysicalSchemaMappingCollection> mappings) override;

private:
    ZolObjectP<KytSmPhDatabase> NewDatabase(std::wstring_view name) override;

    // Read from the session in the constructor and not again, so a later change to the session's
    // flag has no effect on this manager.
    bool m_generateDefaultGeometry;
};
