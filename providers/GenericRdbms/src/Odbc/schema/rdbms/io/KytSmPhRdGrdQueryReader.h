#pragma once

#include "schema/io/KytSmPhRdQueryReader.h"

#include <memory>

class GdbiColumn;
class GdbiResultSet;

/// A query reader over the connection's session. Row and field names ignore case, and a null reads as empty text, 0 or
/// false. The statement is freed as soon as the last row has been read.
class KytSmPhRdGrdQueryReader final : public KytSmPhRdQueryReader {
public:
    /// Runs the statement as it stands; a field reads the result's column of its name.
    KytSmPhRdGrdQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view statement, KytSmPhMgr& manager,
                            ZolObjectP<KytSmPhRow> bindRow = nullptr);
    /// Selects every field of the rows.
    KytSmPhRdGrdQueryReader(const ZolObjectP<KytSmPhRowCollection>& rows, std::wstring_view clause, KytSmPhMgr& manager,
                            ZolObjectP<KytSmPhRow> bindRow = nullptr);
    ~KytSmPhRdGrdQueryReader() override;

    void Execute() override;
    bool ReadNext() override;

    ZolStringP GetString(std::wstring_view row, std::wstring_view field) const override;
    double GetDouble(std::wstring_view row, std::wstring_view field) const override;
    bool GetBoolean(std::wstring_view row, std::wstring_view field) const override;

private:
    /// The result's column that answers for a field in the current row.
    const GdbiColumn& FindColumn(std::wstring_view rowName, std::wstring_view fieldName) const;

    /// Whether the result's columns are the fields, in order, whatever their names.
    const bool m_selectsFields;
    std::unique_ptr<GdbiResultSet> m_results;
};
