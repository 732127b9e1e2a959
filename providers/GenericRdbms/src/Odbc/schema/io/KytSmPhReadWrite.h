#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"
#include "schema/io/KytSmPhRow.h"
#include "schema/physical/KytSmCollection.h"

#include <cstdint>

class KytSmPhMgr;

/// The base of all readers and writers: rows of fields, addressed by row name (empty for any) and field name. Values
/// are kept as text, and every typed getter goes through GetString.
///
/// An object either has rows of its own or hands all field access to another. The manager outlives it.
class KytSmPhReadWrite : public KytSmDisposable {
public:
    ZolObjectP<KytSmPhMgr> GetManager() const;
    /// May be empty.
    ZolObjectP<KytSmPhRowCollection> GetRows() const;
    /// See KytSmPhRowCollection::FindField.
    ZolObjectP<KytSmPhField> GetField(std::wstring_view row, std::wstring_view field) const;

    virtual ZolStringP GetString(std::wstring_view row, std::wstring_view field) const;
    /// 0 for text that is no number; the nearest value for a number beyond 32 bits.
    std::int32_t GetInteger(std::wstring_view row, std::wstring_view field) const;
    std::int32_t GetLong(std::wstring_view row, std::wstring_view field) const { return GetInteger(row, field); }
    std::int64_t GetInt64(std::wstring_view row, std::wstring_view field) const;
    /// NaN for a null.
    virtual double GetDouble(std::wstring_view row, std::wstring_view field) const;
    virtual bool GetBoolean(std::wstring_view row, std::wstring_view field) const;

    void SetString(std::wstring_view row, std::wstring_view field, std::wstring_view value);
    void SetInteger(std::wstring_view row, std::wstring_view field, std::int32_t value) { SetInt64(row, field, value); }
    void SetInt64(std::wstring_view row, std::wstring_view field, std::int64_t value);
    /// NaN is null. Six decimals where they keep the number, else the shortest text that does.
    void SetDouble(std::wstring_view row, std::wstring_view field, double value);
    void SetBoolean(std::wstring_view row, std::wstring_view field, bool value);

    /// Puts every field back to its default.
    virtual void Clear();

protected:
    KytSmPhReadWrite(KytSmPhMgr& manager, ZolObjectP<KytSmPhRowCollection> rows)
        : m_manager(&manager), m_rows(std::move(rows))
    {
    }
    explicit KytSmPhReadWrite(ZolObjectP<KytSmPhReadWrite> subReadWrite) : m_subReadWrite(std::move(subReadWrite)) {}

    void SetSubReadWrite(ZolObjectP<KytSmPhReadWrite> subReadWrite) { m_subReadWrite = std::move(subReadWrite); }

    /// Raises where GetField gives nothing.
    KytSmPhField& RequireField(std::wstring_view row, std::wstring_view field) const;
    /// "row.field", or the field's name alone.
    static ZolStringP FieldQName(std::wstring_view row, std::wstring_view field);

private:
    KytSmPhMgr* m_manager = nullptr;
    ZolObjectP<KytSmPhRowCollection> m_rows;
    ZolObjectP<KytSmPhReadWrite> m_subReadWrite;
};
