#pragma once

#include "api/commands/feature/KytIFeatureCommand.h"
#include "connection/KytRdbmsCommand.h"

#include <string_view>
#include <utility>

/// Raises a KytCommandException when the name's UTF-8 form has 256 bytes or more.
void CheckClassNameLength(std::wstring_view className);
/// Raises a KytSchemaException unless the connection has a class of that name that is not abstract.
void CheckConcreteClass(DbiConnection& connection, std::wstring_view className);

/// The base of the command that implements the feature-command interface T: it adds the class name and the filter.
template <class T>
class KytRdbmsFeatureCommand : public KytRdbmsCommand<T> {
public:
    using KytRdbmsCommand<T>::KytRdbmsCommand;
    using T::SetClassName;
    using T::SetFilter;

    ZolObjectP<KytIdentifier> GetClassName() const override { return m_className; }

    void SetClassName(ZolObjectP<KytIdentifier> name) override
    {
        if (name && this->PeekConnection())
            CheckConcreteClass(this->GetOpenDbiConnection(), name->GetText());
        if (name)
            CheckClassNameLength(name->GetText());
        m_className = std::move(name);
    }

    ZolObjectP<KytFilter> GetFilter() const override { return m_filter; }
    void SetFilter(ZolObjectP<KytFilter> filter) override { m_filter = std::move(filter); }

protected:
    /// Borrowed; null when there is none.
    KytIdentifier* GetClassNameRef() const noexcept { return m_className.Peek(); }
    KytFilter* GetFilterRef() const noexcept { return m_filter.Peek(); }

private:
    ZolObjectP<KytIdentifier> m_className;
    ZolObjectP<KytFilter> m_filter;
};
