/*
 * Builds pairs of property name and value, and finds them in a list by the name's text. Both forms
 * of Create end in the one that takes an identifier, where SetName checks the name before storing
 * it.
 */
#include "api/commands/KytPropertyValue.h"

#include <utility>

ZolObjectP<KytPropertyValue> KytPropertyValue::Create(std::wstring_view name, ZolObjectP<KytValueExpression> value)
{
    return Create(KytIdentifier::Create(name), std::move(value));
}

ZolObjectP<KytPropertyValue> KytPropertyValue::Create(ZolObjectP<KytIdentifier> name,
                                                      ZolObjectP<KytValueExpression> value)
{
    auto result = ZolAdopt(new KytPropertyValue);
    result->SetName(std::move(name));
    result->SetValue(std::move(value));
    return result;
}

void KytPropertyValue::SetName(std::wstring_view name)
{
    SetName(KytIdentifier::Create(name));
}

void KytPropertyValue::SetName(ZolObjectP<KytIdentifier> name)
{
    ZolRequire(name.Peek());
    m_name = std::move(name);
}

ZolObjectP<KytPropertyValue> KytPropertyValueCollection::GetItem(std::wstring_view name) const
{
    if (Item item = FindItem(name))
        return item;
    throw ZolException::Create(Message(CommonMessage::ItemNotFound, name));
}

ZolObjectP<KytPropertyValue> KytPropertyValueCollection::FindItem(std::wstring_view name) const
{
    const auto index = IndexWhere([name](const Item& item) { return item->PeekName().GetText() == name; });
    return index < 0 ? Item() : GetItem(index);
}

// An entry that is found keeps its place and any stream set on it; just its value changes.
void KytPropertyValueCollection::Set(std::wstring_view name, ZolObjectP<KytValueExpression> value)
{
    if (const Item item = FindItem(name))
        item->SetValue(std::move(value));
    else
        Add(KytPropertyValue::Create(name, std::move(value)));
}

// Names are not compared here, so it is the search in Set that keeps a name from being added
// twice.
void KytPropertyValueCollection::Admit(const Item& item, const KytPropertyValue*) const
{
    ZolRequire(item.Peek());
}

KytPropertyValue::~KytPropertyValue() = default;
