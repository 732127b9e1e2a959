#include "schema/io/KytSmPhReadWrite.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhIoMessages.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

ZolStringP TextOf(double value)
{
    if (std::isnan(value))
        return {};
    const ZolStringP fixed = ZolStringP::Format(L"%lf", value);
    return fixed.GetLength() < KytSmPhField::kMinBindSize && fixed.ToDouble() == value ? fixed
                                                                                       : ZolStringP::FromNumber(value);
}

}  // namespace

ZolObjectP<KytSmPhMgr> KytSmPhReadWrite::GetManager() const
{
    return m_subReadWrite ? m_subReadWrite->GetManager() : m_manager;
}

ZolObjectP<KytSmPhRowCollection> KytSmPhReadWrite::GetRows() const
{
    return m_subReadWrite ? m_subReadWrite->GetRows() : m_rows;
}

ZolObjectP<KytSmPhField> KytSmPhReadWrite::GetField(std::wstring_view row, std::wstring_view field) const
{
    const auto rows = GetRows();
    return rows ? rows->FindField(row, field) : nullptr;
}

KytSmPhField& KytSmPhReadWrite::RequireField(std::wstring_view row, std::wstring_view field) const
{
    if (const auto found = GetField(row, field))
        return *found;
    throw KytSchemaException::Create(Message(SmMessage::FieldNotFound, FieldQName(row, field)));
}

ZolStringP KytSmPhReadWrite::FieldQName(std::wstring_view row, std::wstring_view field)
{
    return row.empty() ? ZolStringP(field) : ZolStringP(row) + L"." + field;
}

ZolStringP KytSmPhReadWrite::GetString(std::wstring_view row, std::wstring_view field) const
{
    return m_subReadWrite ? m_subReadWrite->GetString(row, field) : RequireField(row, field).GetFieldValue();
}

std::int32_t KytSmPhReadWrite::GetInteger(std::wstring_view row, std::wstring_view field) const
{
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(GetInt64(row, field), Limits::min(), Limits::max()));
}

std::int64_t KytSmPhReadWrite::GetInt64(std::wstring_view row, std::wstring_view field) const
{
    return GetString(row, field).ToLong();
}

double KytSmPhReadWrite::GetDouble(std::wstring_view row, std::wstring_view field) const
{
    const ZolStringP text = GetString(row, field);
    return text.IsEmpty() ? std::numeric_limits<double>::quiet_NaN() : text.ToDouble();
}

bool KytSmPhReadWrite::GetBoolean(std::wstring_view row, std::wstring_view field) const
{
    return GetString(row, field).ToBoolean();
}

void KytSmPhReadWrite::SetString(std::wstring_view row, std::wstring_view field, std::wstring_view value)
{
    RequireField(row, field).SetFieldValue(value);
}

void KytSmPhReadWrite::SetInt64(std::wstring_view row, std::wstring_view field, std::int64_t value)
{
    SetString(row, field, ZolStringP::FromNumber(value));
}

void KytSmPhReadWrite::SetDouble(std::wstring_view row, std::wstring_view field, double value)
{
    SetString(row, field, TextOf(value));
}

void KytSmPhReadWrite::SetBoolean(std::wstring_view row, std::wstring_view field, bool value)
{
    SetString(row, field, value ? L"1" : L"0");
}

void KytSmPhReadWrite::Clear()
{
    if (m_subReadWrite)
        m_subReadWrite->Clear();
    else if (m_rows)
        for (const auto& row : *m_rows)
            for (const auto& field : *row->GetFields())
                field->Clear();
}
