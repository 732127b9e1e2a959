#pragma once

#include "schema/io/KytSmPhReader.h"

/// Reads the result of one select. The manager's CreateQueryReader makes one, which has been executed already.
/// Reading leaves the values of the rows' own fields alone.
class KytSmPhRdQueryReader : public KytSmPhReader {
public:
    /// Runs the statement from the start, with the values that the bind row's fields have now.
    virtual void Execute() = 0;

    /// Selects every field of the rows, in order. Empty when one of their tables does not exist.
    static ZolStringP MakeSelect(const KytSmPhRowCollection& rows, std::wstring_view clause);
    static ZolObjectP<KytSmPhRowCollection> MakeRows(ZolObjectP<KytSmPhRow> row)
    {
        return ZolMake<KytSmPhRowCollection>(std::move(row));
    }

protected:
    KytSmPhRdQueryReader(const ZolObjectP<KytSmPhRowCollection>& rows, std::wstring_view clause, KytSmPhMgr& manager,
                         ZolObjectP<KytSmPhRow> bindRow);
    KytSmPhRdQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view statement, KytSmPhMgr& manager,
                         ZolObjectP<KytSmPhRow> bindRow);

    /// The reader has no rows when this is empty.
    const ZolStringP m_sql;
    /// Its fields are the statement's parameters, in order; may be empty.
    const ZolObjectP<KytSmPhRow> m_bindRow;
};
