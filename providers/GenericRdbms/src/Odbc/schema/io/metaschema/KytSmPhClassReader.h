#pragma once

#include "schema/io/KytSmPhReader.h"
#include "schema/io/metaschema/KytSmPhPropertyReader.h"
#include "schema/io/metaschema/KytSmPhSADReader.h"
#include "schema/io/metaschema/KytSmPhSOReader.h"

/// Lists the classes of one feature schema, from the configuration, else from the metaschema, else from the
/// catalogue. The metaschema takes a fixed number of statements, however many classes it holds.
class KytSmPhClassReader : public KytSmPhReader {
public:
    KytSmPhClassReader(std::wstring_view schemaName, KytSmPhMgr& manager);

    bool ReadNext() override;

    /// 0 for a class that does not come from the metaschema.
    std::int64_t GetClassId() const { return GetInt64({}, L"classid"); }
    ZolStringP GetClassName() const { return GetString({}, L"classname"); }
    ZolStringP GetClassTypeName() const { return GetString({}, L"classtypename"); }
    ZolStringP GetParentClassName() const { return GetString({}, L"parentclassname"); }
    ZolStringP GetDescription() const { return GetString({}, L"description"); }
    bool GetIsAbstract() const { return GetBoolean({}, L"isabstract"); }
    bool GetIsFixedTable() const { return GetBoolean({}, L"isfixedtable"); }
    bool GetIsTableCreator() const { return GetBoolean({}, L"istablecreator"); }
    ZolStringP GetTableName() const;
    ZolStringP GetRootTableName() const;
    ZolStringP GetTableLinkName() const { return GetString({}, L"tablelinkname"); }
    ZolStringP GetTableOwner() const { return GetString({}, L"tableowner"); }
    ZolStringP GetTableMapping() const { return GetString({}, L"tablemapping"); }
    ZolStringP GetGeometryProperty() const { return GetString({}, L"geometryproperty"); }

    /// Empty when the current class has no such option.
    ZolStringP GetOption(std::wstring_view name) const { return m_options->GetOption(name); }

    /// The properties and the attributes of the current class; each can be read once.
    ZolObjectP<KytSmPhClassPropertyReader> GetClassPropertyReader();
    ZolObjectP<KytSmPhClassSADReader> GetClassSADReader();

private:
    ZolObjectP<KytSmPhPropertyReader> GetPropertyRows();

    ZolStringP m_schemaName;
    ZolObjectP<KytSmPhPropertyReader> m_allProperties;
    ZolObjectP<KytSmPhSADReader> m_allClassAttributes;
    ZolObjectP<KytSmPhSADReader> m_allPropertyAttributes;
    ZolObjectP<KytSmPhSOReader> m_allOptions;
    ZolObjectP<KytSmPhClassSOReader> m_options;
};
