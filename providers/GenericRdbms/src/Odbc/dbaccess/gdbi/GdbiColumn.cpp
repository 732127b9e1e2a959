/*
 * Turns the current row's value of one result column into the type that a caller asks for. The
 * result set has each fetch fill m_buffer and moves the row position that its columns share, so a
 * getter reads the slot at that position. The numeric getters test IsNull first, which also raises
 * when there is no current row, and the raw reads rely on that. Integers and doubles meet in
 * FindDouble, and a value that fits no number ends in ThrowUnfit.
 */
#include "dbaccess/gdbi/GdbiColumn.h"

#include "common/ZolUtf8.h"
#include "dbaccess/NumberText.h"
#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiException.h"
#include "dbaccess/gdbi/GdbiText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

/// The number that the text spells, with blanks around it or, for an integer, a fraction behind it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    // std::from_chars takes neither leading blanks nor a plus sign. For text of blanks alone the
    // search gives npos, and the minimum keeps the cut within the text.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" +")));
    Number number{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    std::string_view rest = text.substr(static_cast<std::size_t>(stop - text.data()));
    // "12.50" read as an integer gives 12, with ".50" dropped here. "12.5e3" leaves "e3" and so
    // gives nothing, and GetInt64 then reads it as the double 12500.
    if (std::integral<Number> && rest.starts_with('.'))
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of("0123456789", 1)));
    if (error != std::errc{} || rest.find_first_not_of(' ') != std::string_view::npos)
        return std::nullopt;
    return number;
}

}  // namespace

// m_desc is built from m_spelling, so m_spelling must stay declared before it. The position is
// kept by reference and has to outlive the column.
GdbiColumn::GdbiColumn(const RdbmsColumnInfo& info, const GdbiRowPosition& position)
    : m_spelling(Utf8ToUnicode(info.name, ZolInvalidText::Replace)),
      m_desc{m_spelling.Upper(), info.type, info.size, info.nullable},
      m_buffer{info.storage, info.width, info.isDecimal, {}, {}},
      m_position(position)
{
}

std::string_view GdbiColumn::Bytes() const
{
    // Called for its check alone: it raises when there is no current row.
    Length();
    return m_buffer.ValueAt(m_position.current);
}

template <class Number>
Number GdbiColumn::Raw() const
{
    // Copied rather than cast, because the bytes in the buffer need not be aligned for the number.
    // The width is the step between rows: with 8 bytes, row 3 starts at byte 24.
    Number number;
    std::memcpy(&number, m_buffer.data.data() + m_position.current * m_buffer.width, sizeof number);
    return number;
}

bool GdbiColumn::GetBoolean() const
{
    if (IsNull())
        return false;
    switch (m_buffer.storage) {
    case RdbmsStorage::Bytes:
        return Bytes().find_first_not_of('\0') != std::string_view::npos;
    case RdbmsStorage::Text:
        // Text that is no number goes to ToBoolean. Numeric text falls through to the comparison
        // with zero, so "0.0" is false and "0.5" is true.
        if (!ParseNumber<double>(Bytes()))
            return ZolStringP(ZolStringUtility::Trim(GetString())).ToBoolean();
        [[fallthrough]];
    default:
        return GetDouble() != 0;
    }
}

std::int64_t GdbiColumn::GetInt64() const
{
    if (IsNull())
        return 0;
    if (m_buffer.storage == RdbmsStorage::Integer)
        return Raw<std::int64_t>();
    // Tried as an integer first, since a double holds whole numbers exactly only up to 2^53:
    // "9007199254740993" would come back ending in 2.
    if (m_buffer.storage == RdbmsStorage::Text)
        if (const auto number = ParseNumber<std::int64_t>(Bytes()))
            return *number;

    const double real = GetDouble();
    // Written as a negation so that NaN, which fails every comparison, is refused too. The cast
    // below is undefined for values outside the range.
    if (!(std::abs(real) < 0x1p63))
        ThrowUnfit();
    return static_cast<std::int64_t>(real);
}

double GdbiColumn::GetDouble() const
{
    if (const auto number = FindDouble())
        return *number;
    ThrowUnfit();
}

// Binary values give nothing, just as text without a number does, so GetDouble raises for both.
std::optional<double> GdbiColumn::FindDouble() const
{
    if (IsNull())
        return 0;
    switch (m_buffer.storage) {
    case RdbmsStorage::Real:
        return Raw<double>();
    case RdbmsStorage::Integer:
        return static_cast<double>(Raw<std::int64_t>());
    case RdbmsStorage::Text:
        return ParseNumber<double>(Bytes());
    case RdbmsStorage::Bytes:
        break;
    }
    return std::nullopt;
}

// Rebuilds m_text on each call, which is why the reference lasts only until the next one. A Single
// goes through float to get its own shortest digits: 0.1 stays "0.1" instead of
// "0.10000000149011612".
const ZolStringP& GdbiColumn::GetString() const
{
    if (IsNull())
        m_text = {};
    else if (m_buffer.storage == RdbmsStorage::Integer)
        m_text = ZolStringP::FromNumber(GetInt64());
    else if (m_buffer.storage != RdbmsStorage::Real)
        GdbiFromUtf8(Bytes(), m_text);
    else if (m_desc.type == RdbmsType::Single)
        m_text = ZolStringP::FromNumber(GetNumber<float>());
    else
        m_text = ZolStringP::FromNumber(GetDouble());
    return m_text;
}

std::string GdbiColumn::GetTextValue() const
{
    const bool fractional = m_desc.type == RdbmsType::Single || m_desc.type == RdbmsType::Double;
    return fractional && !IsNull() ? ut_format_double(GetDouble()).ToUtf8() : GdbiToUtf8(GetString());
}

std::span<const std::uint8_t> GdbiColumn::GetBinaryValue() const
{
    const std::string_view bytes = Bytes();
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

RdbmsValue GdbiColumn::GetValue() const
{
    // The null carries whether the column is binary, so that it can be bound again as the same
    // kind.
    if (IsNull())
        return RdbmsNull{m_buffer.storage == RdbmsStorage::Bytes};
    switch (m_buffer.storage) {
    case RdbmsStorage::Integer:
        return GetInt64();
    case RdbmsStorage::Real:
        return GetDouble();
    case RdbmsStorage::Text:
        return std::string(Bytes());
    case RdbmsStorage::Bytes:
        break;
    }
    const auto bytes = GetBinaryValue();
    return RdbmsBytes(bytes.begin(), bytes.end());
}

void GdbiColumn::ThrowNoRow()
{
    throw GdbiException::Create(Message(RdbmsMessage::NoRowToRead));
}

void GdbiColumn::ThrowUnfit() const
{
    throw GdbiException::Create(Message(RdbmsMessage::ValueUnfit, m_desc.name));
}
