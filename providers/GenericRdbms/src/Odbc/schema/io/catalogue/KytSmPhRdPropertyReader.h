#pragma once

#include "schema/io/KytSmPhReader.h"
#include "schema/io/catalogue/KytSmPhOrdinateColumns.h"

class KytSmPhFkey;

/// Presents the columns of a table or view, and then its foreign keys, as the property rows of the metaschema.
/// Columns of an unknown type and those of the default geometry are left out, and so are the keys that use them.
class KytSmPhRdPropertyReader : public KytSmPhReader {
public:
    /// The "columntype" of a foreign key's row, whose "attributetype" is the qualified name of the other class.
    static constexpr std::wstring_view kAssociation = L"Association";

    /// Without an object there are no rows.
    KytSmPhRdPropertyReader(ZolObjectP<KytSmPhDbObject> dbObject, KytSmPhMgr& manager);

    bool ReadNext() override;

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);

private:
    bool ReadColumn();
    bool ReadFkey();
    bool IsPropertyColumn(const KytSmPhColumn& column) const;
    bool IsAssociationFkey(const KytSmPhFkey& fkey) const;
    /// From 1; 0 for a column outside the identity.
    std::int32_t FindIdPosition(std::wstring_view columnName) const;
    void FillColumnRow(const KytSmPhColumn& column);
    void FillAssociationRow(const KytSmPhFkey& fkey, const KytSmPhDbObject& pkTable);

    ZolObjectP<KytSmPhDbObject> m_dbObject;
    ZolStringP m_className;
    KytSmPhOrdinateColumns m_ordinates;
    /// Both are empty for a view, and the identity also for a table without one.
    ZolObjectP<ZolNamedCollection<KytSmPhColumn>> m_identity;
    ZolObjectP<ZolNamedCollection<KytSmPhFkey>> m_fkeys;
    std::int32_t m_nextColumn = 0;
    std::int32_t m_nextFkey = 0;
};
