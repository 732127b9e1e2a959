#pragma once

#include "schema/io/KytSmPhGroupReader.h"
#include "schema/io/catalogue/KytSmPhRdIndexReader.h"

/// The keys or constraints of one table, out of a catalogue reader of a whole owner's.
class KytSmPhTableComponentReader : public KytSmPhGroupReader {
public:
    KytSmPhTableComponentReader(std::wstring_view groupKey, std::wstring_view keyRow, std::wstring_view keyField,
                                ZolObjectP<KytSmPhReader> reader)
        : KytSmPhGroupReader(groupKey, std::move(reader)), m_keyRow(keyRow), m_keyField(keyField)
    {
    }

private:
    ZolStringP GetGroupKey() const override { return SharedReader().GetString(m_keyRow, m_keyField); }

    ZolStringP m_keyRow;
    ZolStringP m_keyField;
};

/// The indexes of one table, likewise.
class KytSmPhTableIndexReader : public KytSmPhTableComponentReader {
public:
    KytSmPhTableIndexReader(std::wstring_view tableName, const ZolObjectP<KytSmPhRdIndexReader>& indexReader)
        : KytSmPhTableComponentReader(tableName, {}, L"table_name", indexReader), m_indexReader(*indexReader)
    {
    }

    KytSmPhIndexType GetIndexType() const { return static_cast<KytSmPhIndexType>(GetInteger({}, L"index_type")); }

private:
    void CompleteRow() override
    {
        m_indexReader.SetInteger({}, L"index_type", static_cast<std::int32_t>(m_indexReader.GetIndexType()));
    }

    KytSmPhRdIndexReader& m_indexReader;
};
