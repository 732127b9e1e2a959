#pragma once

#include "schema/io/KytSmPhWriter.h"
#include "schema/io/metaschema/KytSmPhSOWriter.h"

/// Writes the rows of feature schemas in f_schemainfo, each with its options. The row that describes the data store
/// itself is out of its reach, also where a feature schema has the same name.
class KytSmPhSchemaWriter : public KytSmPhWriter {
public:
    explicit KytSmPhSchemaWriter(KytSmPhMgr& manager);

    ZolStringP GetSchemaName() const { return GetString({}, L"schemaname"); }
    void SetSchemaName(std::wstring_view value) { SetString({}, L"schemaname", value); }
    void SetDescription(std::wstring_view value) { SetString({}, L"description", value); }
    void SetOwner(std::wstring_view value) { SetString({}, L"owner", value); }
    void SetTableLinkName(std::wstring_view value) { SetString({}, L"tablelinkname", value); }
    void SetTableOwner(std::wstring_view value) { SetString({}, L"tableowner", value); }
    void SetTableMapping(std::wstring_view value) { SetString({}, L"tablemapping", value); }

    /// Stored by the next Add or Modify; Modify removes the options that were not set for it.
    void SetOption(std::wstring_view name, std::wstring_view value) { m_options->SetOption(name, value); }

    void Clear() override;
    void Add() override;
    void Modify(std::wstring_view schemaName) override;
    void Delete(std::wstring_view schemaName) override;

private:
    ZolStringP WhereSchema(std::wstring_view schemaName) const;

    ZolObjectP<KytSmPhSchemaSOWriter> m_options;
};
