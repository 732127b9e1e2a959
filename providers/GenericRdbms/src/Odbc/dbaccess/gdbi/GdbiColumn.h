#pragma once

#include "common/ZolStringP.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <concepts>
#include <optional>
#include <span>
#include <utility>

/// What a caller can know about a result's column.
struct GdbiColumnDesc {
    ZolStringP name;  ///< in upper case
    RdbmsType type = RdbmsType::String;
    std::int64_t size = 0;  ///< characters for text, else bytes; 0 when there is no known bound
    bool nullable = true;
};

/// Where a result set stands among the rows of its last fetch.
struct GdbiRowPosition {
    std::size_t current = 0;
    std::size_t rowsInArray = 0;
};

/// One column of a result set. Each getter converts the current row's value from whatever form it was fetched in,
/// gives zero or nothing for a NULL, and raises a GdbiException rather than give a wrong number.
class GdbiColumn {
public:
    GdbiColumn(const RdbmsColumnInfo& info, const GdbiRowPosition& position);

    const GdbiColumnDesc& GetDesc() const noexcept { return m_desc; }

    bool IsNull() const { return Length() == RdbmsColumnBuffer::kNull; }
    bool GetBoolean() const;
    /// Drops a fraction.
    std::int64_t GetInt64() const;
    double GetDouble() const;
    /// The number, or nothing when the value is text that spells none. Zero for a NULL.
    std::optional<double> FindDouble() const;

    template <class Number>
    Number GetNumber() const
    {
        if constexpr (std::floating_point<Number>) {
            return static_cast<Number>(GetDouble());
        } else {
            const std::int64_t number = GetInt64();
            if (!std::in_range<Number>(number))
                ThrowUnfit();
            return static_cast<Number>(number);
        }
    }

    /// A number as the shortest text that reads back the same. Valid until this column's next GetString.
    const ZolStringP& GetString() const;
    /// UTF-8, with a fractional number in 12 digits: for showing, not for finding the row again.
    std::string GetTextValue() const;
    /// The bytes as they were fetched. Valid until the next row.
    std::span<const std::uint8_t> GetBinaryValue() const;
    /// The value as it was fetched, to be bound to another statement exactly.
    RdbmsValue GetValue() const;

private:
    friend class GdbiResultSet;

    std::int64_t Length() const
    {
        if (m_position.current >= m_position.rowsInArray)
            ThrowNoRow();
        return m_buffer.lengths[m_position.current];
    }

    std::string_view Bytes() const;
    template <class Number>
    Number Raw() const;
    [[noreturn]] static void ThrowNoRow();
    [[noreturn]] void ThrowUnfit() const;

    ZolStringP m_spelling;  ///< the name as the database gave it
    GdbiColumnDesc m_desc;
    RdbmsColumnBuffer m_buffer;
    const GdbiRowPosition& m_position;
    mutable ZolStringP m_text;
};
