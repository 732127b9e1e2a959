#pragma once

#include "api/expression/KytDataValue.h"
#include "api/expression/KytIdentifier.h"
#include "common/ZolCollection.h"
#include "common/ZolIoStream.h"

#include <string_view>
#include <utility>

/// A property's name with the value to write to it, or the value read from it. A large value can come from a stream
/// instead. Without either, the property is left alone; to write NULL, give a null data value.
class KytPropertyValue final : public ZolIDisposable {
public:
    ~KytPropertyValue() override;

    static ZolObjectP<KytPropertyValue> Create(std::wstring_view name, ZolObjectP<KytValueExpression> value = nullptr);
    static ZolObjectP<KytPropertyValue> Create(ZolObjectP<KytIdentifier> name,
                                               ZolObjectP<KytValueExpression> value = nullptr);

    /// Never empty.
    ZolObjectP<KytIdentifier> GetName() const { return m_name; }
    const KytIdentifier& PeekName() const { return *m_name; }
    void SetName(std::wstring_view name);
    void SetName(ZolObjectP<KytIdentifier> name);

    ZolObjectP<KytValueExpression> GetValue() const { return m_value; }
    const KytValueExpression* PeekValue() const noexcept { return m_value.Peek(); }
    void SetValue(ZolObjectP<KytValueExpression> value) { m_value = std::move(value); }

    /// An insert or update reads the stream to its end, and puts a BLOB value with those bytes in its place.
    ZolObjectP<ZolIStreamReader> GetStreamReader() const { return m_stream; }
    void SetStreamReader(ZolObjectP<ZolIStreamReader> stream) { m_stream = std::move(stream); }

private:
    KytPropertyValue() = default;

    ZolObjectP<KytIdentifier> m_name;
    ZolObjectP<KytValueExpression> m_value;
    ZolObjectP<ZolIStreamReader> m_stream;
};

/// The values of one feature, found by the whole text of their names.
class KytPropertyValueCollection final : public ZolCollection<KytPropertyValue> {
public:
    static ZolObjectP<KytPropertyValueCollection> Create() { return ZolMake<KytPropertyValueCollection>(); }

    using ZolCollection::GetItem;
    /// Raises "ZOL_38_ITEMNOTFOUND" when there is no such value.
    Item GetItem(std::wstring_view name) const;
    /// Empty when there is no such value.
    Item FindItem(std::wstring_view name) const;

    /// Gives the named property this value, adding it when it is not in the list yet.
    void Set(std::wstring_view name, ZolObjectP<KytValueExpression> value);

protected:
    void Admit(const Item& item, const KytPropertyValue* replaced) const override;
};
