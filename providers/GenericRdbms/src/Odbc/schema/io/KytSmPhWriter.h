#pragma once

#include "schema/io/KytSmPhReadWrite.h"

/// Writes the values of its fields to a table, by handing the work to a sub writer unless a subclass does it.
/// A clause is complete SQL that begins with "where", or empty for every record.
class KytSmPhWriter : public KytSmPhReadWrite {
public:
    explicit KytSmPhWriter(ZolObjectP<KytSmPhWriter> subWriter)
        : KytSmPhReadWrite(subWriter), m_subWriter(std::move(subWriter))
    {
    }
    KytSmPhWriter(KytSmPhMgr& manager, ZolObjectP<KytSmPhRow> row) : KytSmPhReadWrite(manager, MakeRows(std::move(row)))
    {
    }

    static ZolObjectP<KytSmPhRowCollection> MakeRows(ZolObjectP<KytSmPhRow> row)
    {
        return ZolMake<KytSmPhRowCollection>(std::move(row));
    }

    /// Inserts one record.
    virtual void Add();
    /// Changes only the fields that have been set since the last Clear.
    virtual void Modify(std::wstring_view clause);
    virtual void Delete(std::wstring_view clause);

protected:
    void SetSubWriter(ZolObjectP<KytSmPhWriter> subWriter);

private:
    KytSmPhWriter& SubWriterFor(std::wstring_view operation) const;

    ZolObjectP<KytSmPhWriter> m_subWriter;
};
