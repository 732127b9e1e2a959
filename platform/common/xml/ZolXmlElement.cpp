/*
 * Looks up an element's attributes and turns them into typed values, raising with the element's
 * position when one does not fit. Absence and emptiness differ: a fallback covers a missing
 * attribute, while an empty number is an error. The failing methods never return, so a getter may
 * use its value right after the check.
 */
#include "common/xml/ZolXmlElement.h"

#include "common/ZolException.h"

#include <cmath>

void ZolXmlPosition::Fail(std::wstring_view problem) const
{
    throw ZolException::Create(Message(CommonMessage::InvalidXml, line, column, problem));
}

// The pointer leads into the vector, so a later Add can invalidate it.
const ZolStringP* ZolXmlAttributeCollection::PeekValue(std::wstring_view name) const
{
    for (const auto& [candidate, value] : m_attributes)
        if (candidate == name)
            return &value;
    return nullptr;
}

const ZolStringP& ZolXmlAttributeCollection::GetRequired(std::wstring_view name) const
{
    const ZolStringP* value = PeekValue(name);
    if (!value || value->IsEmpty())
        m_position.Fail(Message(CommonMessage::XmlAttributeMissing, name));
    return *value;
}

ZolStringP ZolXmlAttributeCollection::GetString(std::wstring_view name) const
{
    const ZolStringP* value = PeekValue(name);
    return value ? *value : ZolStringP();
}

bool ZolXmlAttributeCollection::GetBoolean(std::wstring_view name, bool fallback) const
{
    static constexpr ZolXmlWord<bool> kWords[]{{false, L"false"}, {true, L"true"}};
    // GetEnum would give false for a missing attribute, so absence is tested first to honour a
    // fallback of true. Words match exactly: "True" raises.
    return PeekValue(name) ? GetEnum(name, kWords) : fallback;
}

std::int32_t ZolXmlAttributeCollection::GetInteger(std::wstring_view name, std::int32_t fallback) const
{
    if (!PeekValue(name))
        return fallback;
    const auto number = ZolStringUtility::ParseInteger(GetString(name));
    // The text is read as 64 bits and then checked, so 3000000000 is refused instead of wrapping.
    if (!number || !std::in_range<std::int32_t>(*number))
        RefuseValue(name);
    return static_cast<std::int32_t>(*number);
}

double ZolXmlAttributeCollection::GetDouble(std::wstring_view name, std::optional<double> fallback) const
{
    if (fallback && !PeekValue(name))
        return *fallback;
    // Without a fallback, a missing attribute gets here and GetRequired raises.
    const auto number = ZolStringUtility::ParseDouble(GetRequired(name));
    // ParseDouble accepts "inf" and "nan", which are refused here.
    if (!number || !std::isfinite(*number))
        RefuseValue(name);
    return *number;
}

void ZolXmlAttributeCollection::AllowOnly(std::initializer_list<std::wstring_view> names) const
{
    for (const auto& [name, value] : m_attributes)
        if (!name.StartsWith(L"xml") && std::ranges::find(names, name.View()) == names.end())
            m_position.Fail(Message(CommonMessage::XmlAttributeUnknown, name));
}

void ZolXmlAttributeCollection::RefuseValue(std::wstring_view name) const
{
    m_position.Fail(Message(CommonMessage::XmlValueInvalid, GetString(name), name));
}

void ZolXmlElement::Refuse() const
{
    Fail(Message(CommonMessage::XmlElementUnexpected, name));
}
