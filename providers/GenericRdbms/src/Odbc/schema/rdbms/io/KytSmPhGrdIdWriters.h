#pragma once

#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

/// Makes a writer give each row that it adds an id, which the caller then reads from the writer.
template <class Writer>
class KytSmPhGrdIdWriter : public Writer {
public:
    void Add() override
    {
        GdbiCallSet& calls = KytSmPhGrdMgr::Of(*this->GetManager()).GetGdbiSession().GetCallSet();
        // A sequence is asked before the insert; an identity column tells afterwards what it has generated.
        const bool before = calls.IsSequenceAssigned(m_table, m_idField);
        if (before)
            this->SetInt64({}, m_idField, calls.NextSequenceNumber(m_sequence));
        Writer::Add();
        if (!before)
            this->SetInt64({}, m_idField, calls.NextSequenceNumber(m_sequence));
    }

protected:
    KytSmPhGrdIdWriter(KytSmPhMgr& manager, const KytSmPhMtRow& row, std::wstring_view idField,
                       std::string_view sequence)
        : Writer(manager), m_table(row.table), m_idField(idField), m_sequence(sequence)
    {
    }

private:
    std::wstring_view m_table;
    std::wstring_view m_idField;
    std::string_view m_sequence;
};

class KytSmPhGrdClassWriter : public KytSmPhGrdIdWriter<KytSmPhClassWriter> {
public:
    explicit KytSmPhGrdClassWriter(KytSmPhMgr& manager)
        : KytSmPhGrdIdWriter(manager, MtClassDefinitionRow, L"classid", "class")
    {
    }
};

class KytSmPhGrdSpatialContextWriter : public KytSmPhGrdIdWriter<KytSmPhSpatialContextWriter> {
public:
    explicit KytSmPhGrdSpatialContextWriter(KytSmPhMgr& manager)
        : KytSmPhGrdIdWriter(manager, MtSpatialContextRow, L"scid", "plan")
    {
    }
};

class KytSmPhGrdSpatialContextGroupWriter : public KytSmPhGrdIdWriter<KytSmPhSpatialContextGroupWriter> {
public:
    explicit KytSmPhGrdSpatialContextGroupWriter(KytSmPhMgr& manager)
        : KytSmPhGrdIdWriter(manager, MtSpatialContextGroupRow, L"scgid", "plan_group")
    {
    }
};
