#pragma once

#include "dbaccess/rdbms/RdbmsTypes.h"
#include "schema/physical/KytSmPhColumnType.h"
#include "schema/physical/KytSmPhDbElement.h"
#include "schema/physical/KytSmPhScInfo.h"

#include <limits>

class KytSmPhDbObject;
class KytSmPhSpatialIndex;

/// All that a column is made from.
struct KytSmPhColumnDefinition {
    ZolStringP name;
    KytSmPhColumnType type;
    bool nullable = true;
    std::int32_t length = 0;  ///< of a string, a decimal (its precision) or an unknown type
    std::int32_t scale = 0;
    bool autoincrement = false;  ///< counts only for the 16-, 32- and 64-bit integers
    ZolStringP typeName = {};    ///< the database's word for the type; empty for the usual one
    ZolStringP rootColumnName = {};
    KytSchemaElementState state = KytSchemaElementState::Added;

    // Of a geometry
    ZolObjectP<KytSmPhScInfo> scInfo = {};
    bool hasElevation = false;
    bool hasMeasure = false;
};

/// One column of a table, view or temporary object. Its table's statements add and drop it.
class KytSmPhColumn : public KytSmPhDbElement {
public:
    KytSmPhColumnType GetType() const noexcept { return m_definition.type; }
    const ZolStringP& GetTypeName() const noexcept { return m_definition.typeName; }
    /// What the metaschema calls the type of a property over this column.
    ZolStringP GetAttributeTypeName() const;
    /// The type with which values are bound and fetched.
    virtual RdbmsType GetRdbmsType() const = 0;

    bool GetNullable() const noexcept { return m_definition.nullable; }
    bool GetIsAutoincrement() const noexcept { return m_definition.autoincrement; }
    std::int32_t GetLength() const noexcept { return m_definition.length; }
    std::int32_t GetScale() const noexcept { return m_definition.scale; }

    /// The size of one value, and that with room for a text's terminator. Allocate nothing by these: a declared
    /// length can be a billion.
    std::int64_t GetBinarySize() const;
    std::int64_t GetBindSize() const { return GetBinarySize() + (GetType() == KytSmPhColumnType::String); }

    /// The column of the root object that this one stands for; may be empty.
    const ZolStringP& GetRootColumnName() const noexcept { return m_definition.rootColumnName; }
    void SetRootColumnName(std::wstring_view name) { m_definition.rootColumnName = name; }
    ZolStringP GetQuotedRootColumnName() const;

    ZolObjectP<KytSmPhDbObject> GetContainingDbObject() const;
    /// Whether any row holds something other than null in this column.
    bool GetHasValues() const;

    /// The column's definition in CREATE TABLE and ALTER TABLE.
    virtual ZolStringP GetAddSql() const;
    virtual ZolStringP GetTypeSql() const;
    virtual ZolStringP GetNullabilitySql() const { return GetNullable() ? L"null" : L"not null"; }
    virtual ZolStringP GetAutoincrementSql() const { return {}; }
    /// The value as a literal of this column's type; null when it is empty.
    ZolStringP GetValueSql(std::wstring_view value) const;

    /// Deleting a table's column that holds values records "KYTSM_209".
    void SetElementState(KytSchemaElementState state) override;
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    struct Limits {
        std::int32_t minLength = 0;
        std::int32_t maxLength = std::numeric_limits<std::int32_t>::max();
        std::int32_t minScale = 0;
        std::int32_t maxScale = std::numeric_limits<std::int32_t>::max();
    };

    /// What the length and scale of a new column must keep to.
    virtual Limits GetLimits() const;

    /// Raises "KYTSM_207" for a new string or decimal column without a length.
    KytSmPhColumn(KytSmPhColumnDefinition definition, KytSmPhDbObject& parent);

    KytSmPhColumnDefinition m_definition;
    KytSmPhDbObject& m_dbObject;

private:
    void OnAfterCommit() override;
    bool Add() override { return true; }
    bool Modify() override { return true; }
    bool Delete() override { return true; }
};

/// A column that holds whole geometries.
class KytSmPhColumnGeom : public KytSmPhColumn {
public:
    bool GetHasElevation() const noexcept { return m_definition.hasElevation; }
    bool GetHasMeasure() const noexcept { return m_definition.hasMeasure; }
    /// May be empty.
    ZolObjectP<KytSmPhScInfo> GetScInfo() const { return m_definition.scInfo; }
    void SetScInfo(ZolObjectP<KytSmPhScInfo> info) { m_definition.scInfo = std::move(info); }

    /// The spatial index over exactly this column; empty when there is none.
    ZolObjectP<KytSmPhSpatialIndex> GetSpatialIndex() const;

protected:
    using KytSmPhColumn::KytSmPhColumn;
};

using KytSmPhColumnCollection = KytSmNamedCollection<KytSmPhColumn>;
