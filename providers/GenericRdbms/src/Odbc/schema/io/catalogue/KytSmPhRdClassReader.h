#pragma once

#include "schema/io/KytSmPhReader.h"

#include <optional>

class KytSmPhDbObject;
class KytSmPhOwner;

/// Presents an owner's tables as classes, in the shape of f_classdefinition and f_classtype. It adds the field
/// "hasKey", which says whether the table has a usable identity. An owner that is not found has no classes.
class KytSmPhRdClassReader : public KytSmPhReader {
public:
    /// An empty schema name takes every table. With `classify`, views are left out.
    KytSmPhRdClassReader(ZolObjectP<KytSmPhRowCollection> rows, std::wstring_view schemaName, KytSmPhMgr& manager,
                         bool classify = true, std::wstring_view databaseName = {}, std::wstring_view ownerName = {});

    bool ReadNext() override;

protected:
    /// Whether the object makes a class of this schema.
    virtual bool ClassifyDbObject(const KytSmPhDbObject& dbObject) const;
    /// Nothing for an object without geometry; the empty name when none of several is the main one.
    virtual std::optional<ZolStringP> GetGeometryProperty(const KytSmPhDbObject& dbObject) const;

private:
    void FillRow(const KytSmPhDbObject& dbObject);

    ZolStringP m_schemaName;
    bool m_classify;
    ZolObjectP<KytSmPhOwner> m_owner;
    /// Empty for the default owner.
    ZolStringP m_tableOwner;
    ZolObjectP<ZolNamedCollection<KytSmPhDbObject>> m_dbObjects;
    std::int32_t m_next = 0;
};
