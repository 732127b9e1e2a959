/*
 * Gives the writers of classes, spatial contexts and spatial context groups a sub-writer that
 * obtains the new row's id along with the insert. The constructors differ only in the metaschema
 * row, the id field and the sequence that they pass to it.
 */
#include "schema/rdbms/io/KytSmPhGrdIdWriters.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/rdbms/io/KytSmPhGrdCommandWriter.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

namespace {

/// Settles the id together with the insert, before any other row can change the connection's last identity.
class IdCommandWriter : public KytSmPhGrdCommandWriter {
public:
    IdCommandWriter(KytSmPhMgr& manager, const KytSmPhMtRow& row, std::wstring_view idField, std::string_view sequence)
        : KytSmPhGrdCommandWriter(row.MakeRow(manager), manager),
          m_table(row.table),
          m_idField(idField),
          m_sequence(sequence)
    {
    }

    void Add() override
    {
        GdbiCallSet& calls = KytSmPhGrdMgr::Of(*GetManager()).GetGdbiSession().GetCallSet();
        // A sequence is asked before the insert; an identity column tells afterwards what it has generated.
        const bool before = calls.IsSequenceAssigned(m_table, m_idField);
        // The id has to be in its field before the base class's Add, which includes the column in
        // this case. In the other case that Add leaves the column out, and the id is set once the
        // row exists.
        if (before)
            SetInt64({}, m_idField, calls.NextSequenceNumber(m_sequence));
        KytSmPhGrdCommandWriter::Add();
        if (!before)
            SetInt64({}, m_idField, calls.NextSequenceNumber(m_sequence));
    }

private:
    // Views rather than copies: the text behind them must outlive the writer, as the string
    // literals passed below do.
    std::wstring_view m_table;
    std::wstring_view m_idField;
    std::string_view m_sequence;
};

}  // namespace

KytSmPhGrdClassWriter::KytSmPhGrdClassWriter(KytSmPhMgr& manager) : KytSmPhClassWriter(manager)
{
    SetSubWriter(ZolMake<IdCommandWriter>(manager, MtClassDefinitionRow, L"classid", "class"));
}

KytSmPhGrdSpatialContextWriter::KytSmPhGrdSpatialContextWriter(KytSmPhMgr& manager)
    : KytSmPhSpatialContextWriter(manager)
{
    SetSubWriter(ZolMake<IdCommandWriter>(manager, MtSpatialContextRow, L"scid", "plan"));
}

KytSmPhGrdSpatialContextGroupWriter::KytSmPhGrdSpatialContextGroupWriter(KytSmPhMgr& manager)
    : KytSmPhSpatialContextGroupWriter(manager)
{
    SetSubWriter(ZolMake<IdCommandWriter>(manager, MtSpatialContextGroupRow, L"scgid", "plan_group"));
}
