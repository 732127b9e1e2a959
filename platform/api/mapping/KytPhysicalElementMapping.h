#pragma once

#include "api/xml/KytXmlSerializable.h"
#include "common/ZolNamedCollection.h"
#include "common/xml/ZolXmlSaxHandler.h"

#include <cstdint>
#include <memory>
#include <optional>

class KytPhysicalSchemaMapping;

/// One part of a schema mapping: it says how the schema element of the same name is stored.
///
/// A parent keeps its children alive but not the other way round: a child that outlives its parent has none.
class KytPhysicalElementMapping : public ZolIDisposable, public ZolXmlSaxHandler {
public:
    static constexpr bool kCanSetName = true;

    const ZolStringP& GetName() const noexcept { return m_name; }
    bool CanSetName() const noexcept { return kCanSetName; }
    void SetName(std::wstring_view name);
    /// "Schema", "Schema:Class" or "Schema:Class.Property", as far as the element has parents.
    ZolStringP GetQualifiedName() const;

    /// Each is empty when there is none.
    ZolObjectP<KytPhysicalElementMapping> GetParent() const { return m_parent.lock().get(); }
    ZolObjectP<KytPhysicalSchemaMapping> GetSchemaMapping() const;

    /// Takes the element's settings from its attributes; this one knows only the name.
    virtual void InitFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes);
    virtual void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const = 0;

protected:
    explicit KytPhysicalElementMapping(std::wstring_view name = {}) : m_name(name) {}

    /// A list whose items have this element as their parent.
    template <class T>
    ZolObjectP<ZolNamedCollection<T>> CreateChildList()
    {
        return ZolMake<ChildList<T>>(m_self);
    }

    /// Puts a child, or none, into one of this element's members.
    template <class T>
    void SetChild(ZolObjectP<T>& member, ZolObjectP<T> child)
    {
        Reparent(member.Peek(), {});
        member = std::move(child);
        Reparent(member.Peek(), m_self);
    }

private:
    using WeakElement = std::weak_ptr<KytPhysicalElementMapping>;

    template <class T>
    class ChildList final : public ZolNamedCollection<T> {
    public:
        explicit ChildList(WeakElement parent) : m_parent(std::move(parent)) {}

    private:
        void OnAdded(const ZolObjectP<T>& item) override
        {
            Reparent(item.Peek(), m_parent);
            MarkListed(*item);
            ZolNamedCollection<T>::OnAdded(item);
        }

        void OnRemoved(const ZolObjectP<T>& item) override
        {
            Reparent(item.Peek(), {});
            ZolNamedCollection<T>::OnRemoved(item);
        }

        std::optional<std::uint64_t> GetRenameCount() const override { return CountListedRenames(); }

        WeakElement m_parent;
    };

    static void Reparent(KytPhysicalElementMapping* child, WeakElement parent);
    /// From now on a rename of the element is counted, for the lists that it may be in.
    static void MarkListed(KytPhysicalElementMapping& child) noexcept { child.m_listed = true; }
    /// How often an element that has been in a list of children has been renamed.
    static std::uint64_t CountListedRenames() noexcept;

    /// Owns nothing: it is what makes the weak pointers to this element expire.
    std::shared_ptr<KytPhysicalElementMapping> m_self{this, [](KytPhysicalElementMapping*) {}};
    WeakElement m_parent;
    ZolStringP m_name;
    bool m_listed = false;
};

/// How a class is stored.
class KytPhysicalClassMapping : public KytPhysicalElementMapping {
protected:
    using KytPhysicalElementMapping::KytPhysicalElementMapping;
};

/// How a property is stored.
class KytPhysicalPropertyMapping : public KytPhysicalElementMapping {
protected:
    using KytPhysicalElementMapping::KytPhysicalElementMapping;
};
