#pragma once

#include "common/ZolArray.h"
#include "connection/KytRdbmsConnection.h"
#include "dbaccess/gdbi/GdbiResultSet.h"

#include <memory>
#include <vector>

/// The typed getters of a reader whose values lie in the columns of a result set. It keeps its connection alive.
template <class Interface>
class KytRdbmsColumnReader : public Interface {
public:
    bool GetBoolean(std::wstring_view name) override { return GetValueColumn(name).GetBoolean(); }
    /// The low byte of a 16-bit value.
    std::uint8_t GetByte(std::wstring_view name) override { return static_cast<std::uint8_t>(GetInt16(name)); }
    ZolDateTime GetDateTime(std::wstring_view name) override
    {
        return m_connection->DbStringToDateTime(GetString(name));
    }
    double GetDouble(std::wstring_view name) override { return GetValueColumn(name).GetDouble(); }
    std::int16_t GetInt16(std::wstring_view name) override { return GetNumber<std::int16_t>(name); }
    std::int32_t GetInt32(std::wstring_view name) override { return GetNumber<std::int32_t>(name); }
    std::int64_t GetInt64(std::wstring_view name) override { return GetValueColumn(name).GetInt64(); }
    float GetSingle(std::wstring_view name) override { return GetNumber<float>(name); }
    const ZolStringP& GetString(std::wstring_view name) override { return GetValueColumn(name).GetString(); }

    /// The column with the current row's value of that name. Raises when there is none, or the value is NULL.
    virtual const GdbiColumn& GetValueColumn(std::wstring_view name) = 0;

protected:
    explicit KytRdbmsColumnReader(ZolObjectP<KytRdbmsConnection> connection) : m_connection(std::move(connection)) {}

    const ZolObjectP<KytRdbmsConnection> m_connection;

private:
    template <class Number>
    Number GetNumber(std::wstring_view name)
    {
        const GdbiColumn& column = GetValueColumn(name);
        return column.GetNumber<Number>();
    }
};

/// What a reader has found out about each name that it was asked for. Applications ask for the same names in the same
/// order row after row, so a search starts at the entry after the last hit and is over at once.
template <class Entry>
class KytRdbmsNameCache {
public:
    /// The entry lasts until Clear; `resolve` makes it when the name is new.
    template <class Resolve>
    const Entry& Get(std::wstring_view name, Resolve resolve)
    {
        const std::size_t count = m_entries.size();
        for (std::size_t tried = 0; tried < count; ++tried) {
            auto& [entryName, entry] = *m_entries[m_next];
            if (++m_next == count)
                m_next = 0;
            if (entryName == name)
                return entry;
        }
        m_entries.push_back(std::make_unique<std::pair<ZolStringP, Entry>>(name, resolve()));
        m_next = 0;
        return m_entries.back()->second;
    }

    void Clear() noexcept
    {
        m_entries.clear();
        m_next = 0;
    }

private:
    std::vector<std::unique_ptr<std::pair<ZolStringP, Entry>>> m_entries;
    /// The entry after the last hit.
    std::size_t m_next = 0;
};

/// A geometry that is stored whole in the column, checked and in the byte-array form that the host expects.
ZolObjectP<ZolByteArray> ReadStoredGeometry(const GdbiColumn& column);
