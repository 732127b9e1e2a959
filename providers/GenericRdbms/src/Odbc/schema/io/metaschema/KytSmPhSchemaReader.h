#pragma once

#include "schema/io/KytSmPhReader.h"
#include "schema/io/metaschema/KytSmPhSOReader.h"

class KytSmPhOwner;

/// Lists the feature schemas of an owner, or reads the one row that describes the owner as a data store. The rows
/// come from the configuration, else from the metaschema, else from the catalogue.
class KytSmPhSchemaReader : public KytSmPhReader {
public:
    explicit KytSmPhSchemaReader(KytSmPhOwner& owner, bool dataStoreRow = false);

    bool ReadNext() override;

    ZolStringP GetSchemaName() const { return GetString({}, L"schemaname"); }
    ZolStringP GetDescription() const { return GetString({}, L"description"); }
    double GetSchemaVersionId() const { return GetDouble({}, L"schemaversionid"); }
    ZolStringP GetTableLinkName() const { return GetString({}, L"tablelinkname"); }
    ZolStringP GetTableOwner() const { return GetString({}, L"tableowner"); }
    ZolStringP GetTableMapping() const { return GetString({}, L"tablemapping"); }

    /// Empty when the current schema has no such option.
    ZolStringP GetOption(std::wstring_view name) const { return m_options->GetOption(name); }

private:
    ZolObjectP<KytSmPhSOReader> m_allOptions;
    ZolObjectP<KytSmPhSchemaSOReader> m_options;
};
