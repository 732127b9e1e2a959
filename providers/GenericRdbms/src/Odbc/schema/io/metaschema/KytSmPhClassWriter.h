#pragma once

#include "schema/io/KytSmPhWriter.h"
#include "schema/io/metaschema/KytSmPhSOWriter.h"

/// Writes the rows of f_classdefinition, each with its options.
class KytSmPhClassWriter : public KytSmPhWriter {
public:
    explicit KytSmPhClassWriter(KytSmPhMgr& manager);

    std::int64_t GetClassId() const { return GetInt64({}, L"classid"); }
    ZolStringP GetClassName() const { return GetString({}, L"classname"); }
    ZolStringP GetClassType() const { return GetString({}, L"classtype"); }
    ZolStringP GetSchemaName() const { return GetString({}, L"schemaname"); }

    void SetClassId(std::int64_t value) { SetInt64({}, L"classid", value); }
    void SetClassName(std::wstring_view value) { SetString({}, L"classname", value); }
    /// Takes the type's name, which Add replaces by its number.
    void SetClassType(std::wstring_view value) { SetString({}, L"classtype", value); }
    void SetParentClassName(std::wstring_view value) { SetString({}, L"parentclassname", value); }
    void SetSchemaName(std::wstring_view value) { SetString({}, L"schemaname", value); }
    void SetDescription(std::wstring_view value) { SetString({}, L"description", value); }
    void SetTableName(std::wstring_view value) { SetString({}, L"tablename", value); }
    void SetRootTableName(std::wstring_view value);
    void SetIsAbstract(bool value) { SetBoolean({}, L"isabstract", value); }
    void SetIsFixedTable(bool value) { SetBoolean({}, L"isfixedtable", value); }
    void SetIsTableCreator(bool value) { SetBoolean({}, L"istablecreator", value); }
    void SetTableLinkName(std::wstring_view value) { SetString({}, L"tablelinkname", value); }
    void SetTableOwner(std::wstring_view value) { SetString({}, L"tableowner", value); }
    void SetTableMapping(std::wstring_view value) { SetString({}, L"tablemapping", value); }
    void SetGeometryProperty(std::wstring_view value) { SetString({}, L"geometryproperty", value); }

    /// Stored by the next Add or ModifyById; ModifyById removes the options that were not set for it.
    void SetOption(std::wstring_view name, std::wstring_view value) { m_options->SetOption(name, value); }

    void Clear() override;
    /// Raises "KYTSM_122" when f_classtype lacks the class type.
    void Add() override;
    void ModifyById(std::wstring_view schemaName, std::wstring_view className, std::int64_t classId);
    /// An id below 1 is that of a class that never had a row; only its options go.
    void DeleteById(std::wstring_view schemaName, std::wstring_view className, std::int64_t classId);

private:
    ZolStringP FindClassTypeNumber() const;

    ZolObjectP<KytSmPhClassSOWriter> m_options;
};
