/*
 * Chooses once, at construction, where associations come from, and then forwards all reading to
 * that reader. Both sources fill the fields of MtAssociationDefinitionRow, so a caller reads them
 * by the same names either way.
 */
#include "schema/io/metaschema/KytSmPhAssociationReader.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmPhColumn.h"
#include "schema/physical/KytSmPhFkey.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhTable.h"

namespace {

class KytSmPhMtAssociationReader : public KytSmPhReader {
public:
    KytSmPhMtAssociationReader(std::wstring_view pkTable, std::wstring_view fkTable, bool both, KytSmPhMgr& manager)
        : KytSmPhReader(MtAssociationDefinitionRow.MakeQueryReader(
              manager, KytSmPhMtWhereTables(manager, pkTable, fkTable, both)))
    {
    }
};

/// One row for each foreign key of a table that refers to another. The table that holds the key is the pk side.
class KytSmPhRdAssociationReader : public KytSmPhReader {
public:
    KytSmPhRdAssociationReader(std::wstring_view pkTable, std::wstring_view fkTable, KytSmPhMgr& manager)
        : KytSmPhReader(manager, KytSmPhMtMakeRows(*manager.GetOwner(), {MtAssociationDefinitionRow})),
          m_referencedName(fkTable)
    {
        const auto object = manager.FindDbObject(pkTable);
        // The cast gives null for an object that is not a table, and ReadNext then ends at once
        // with no rows.
        m_table = dynamic_cast<KytSmPhTable*>(&*object);
    }

    bool ReadNext() override
    {
        // This reader fills its row itself and does not call MoveTo, so it has to keep the start
        // and end flags up to date.
        SetBOF(false);
        while (m_table && m_next < m_table->GetFkeys()->GetCount()) {
            // The index moves on before the test, so a key that does not match is passed over and
            // the next call resumes behind the last key delivered.
            const auto key = m_table->GetFkeys()->GetItem(m_next++);
            const auto referenced = key->GetPkeyTable();
            if (referenced && m_referencedName.IEquals(referenced->GetName())) {
                SetString({}, L"pktablename", m_table->GetName());
                // The sides are crossed on purpose. If orders.cust_id refers to customers.id, the
                // row has "orders" and "cust_id" on the pk side and "customers" and "id" on the fk
                // side.
                SetString({}, L"pkcolumnnames", NamesOf(*key->GetFkeyColumns()));
                SetString({}, L"fktablename", referenced->GetName());
                SetString({}, L"fkcolumnnames", NamesOf(*key->GetPkeyColumns()));
                return true;
            }
        }
        SetEOF(true);
        return false;
    }

private:
    static ZolStringP NamesOf(const KytSmPhColumnCollection& columns)
    {
        // Columns a and b become "a b", in the order of the collection. Both sides of a key are
        // joined this way.
        return ZolStringP::Join(columns, L" ", [](const auto& column) { return column->GetDbName(); });
    }

    ZolObjectP<KytSmPhTable> m_table;  ///< empty for a view
    ZolStringP m_referencedName;
    std::int32_t m_next = 0;
};

// A free function, because its result is needed to construct the base, before any member exists.
ZolObjectP<KytSmPhReader> MakeSubReader(std::wstring_view pkTable, std::wstring_view fkTable, bool both,
                                        KytSmPhMgr& manager)
{
    if (MtAssociationDefinitionRow.FindTable(*manager.GetOwner()))
        return ZolMake<KytSmPhMtAssociationReader>(pkTable, fkTable, both, manager);
    return ZolMake<KytSmPhRdAssociationReader>(pkTable, fkTable, manager);
}

}  // namespace

KytSmPhAssociationReader::KytSmPhAssociationReader(std::wstring_view pkTable, std::wstring_view fkTable, bool both,
                                                   KytSmPhMgr& manager)
    : KytSmPhReader(MakeSubReader(pkTable, fkTable, both, manager))
{
}
