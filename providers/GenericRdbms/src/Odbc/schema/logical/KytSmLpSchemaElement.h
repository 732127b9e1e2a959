#pragma once

#include "common/ZolDictionary.h"
#include "schema/physical/KytSmSchemaElement.h"

#include <ostream>

class KytSchemaElement;
class KytSmLpSchema;
class KytSmPhISADReader;
class KytSmPhMgr;

/// A schema attribute dictionary: the names and values that an application attaches to a schema, class or property.
using KytSmLpSADElement = ZolDictionaryElement;
using KytSmLpSAD = ZolDictionary;

/// The base of every logical object: schema, class, property, table view and spatial context. It is made either from
/// a stored row or from a host definition, may then be updated, and is finalised on first use; after that it can no
/// longer be updated.
class KytSmLpSchemaElement : public KytSmSchemaElement {
public:
    /// The schema that owns the element; null for an element that belongs to none.
    const KytSmLpSchema* PeekLpSchema() const { return m_lpSchema; }
    /// The owning schema's physical schema. Raises when the element belongs to no schema.
    KytSmPhMgr& PeekPhysicalSchema() const;

    /// Whether the element was made from a host definition, applied or configured, rather than read from a row.
    bool IsFromHost() const { return m_fromHost; }
    /// Whether the element's schema comes from the connection's configuration. It is then never committed.
    bool IsConfigured() const;

    bool IsAdded() const { return GetElementState() == KytSchemaElementState::Added; }
    bool IsDeleted() const { return GetElementState() == KytSchemaElementState::Deleted; }
    bool IsModified() const { return GetElementState() == KytSchemaElementState::Modified; }
    bool IsUnchanged() const { return GetElementState() == KytSchemaElementState::Unchanged; }
    /// Whether a host definition says all there is to know about the element.
    bool IsDefinedByHost() const { return IsAdded() || IsFromHost(); }

    /// Completes the element, once. Re-entry records an error; after an exception the next call tries again.
    virtual void Finalize() const;

    ZolObjectP<KytSmLpSAD> GetSAD() { return m_sad; }
    /// Never null.
    virtual const KytSmLpSAD* PeekSAD() const { return m_sad.Peek(); }

    /// Creates in the physical schema what the element needs and the database lacks. With `rollbackOnly` it looks
    /// only at what the rollback cache has recorded.
    virtual void SynchPhysical(bool /*rollbackOnly*/) {}

    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    KytSmLpSchemaElement(std::wstring_view name, std::wstring_view description, const KytSmLpSchemaElement* parent,
                         bool fromHost);

    void SetLpSchema(const KytSmLpSchema* schema) { m_lpSchema = schema; }

    /// The work of Finalize.
    virtual void OnFinalize() {}

    /// Takes the state, the description and the attributes from the host's element.
    void Update(const KytSchemaElement& host, KytSchemaElementState state, bool ignoreStates);

    void LoadSAD(KytSmPhISADReader& reader);
    void ClearSAD() { m_sad->Clear(); }
    /// Writes the attributes as the element's state asks; `elementType` is "schema", "class" or "property".
    void CommitSAD(std::wstring_view elementType);

    static std::wstring_view XmlFlag(bool flag) { return flag ? L"True" : L"False"; }

    template <class Elements>
    static void WriteList(std::ostream& out, std::string_view tag, const Elements& elements, bool ref)
    {
        out << '<' << tag << ">\n";
        for (const auto& element : elements)
            element->XmlSerialize(out, ref);
        out << "</" << tag << ">\n";
    }

private:
    void CheckNameSeparators();
    void MergeSADFromHost(const KytSchemaElement& host);
    /// Records an error when the value does not fit that column of the metaschema.
    void CheckLength(std::wstring_view value, std::wstring_view table, std::wstring_view column, const ZolMessage& kind,
                     const ZolMessage& item);

    const KytSmLpSchema* m_lpSchema;
    ZolObjectP<KytSmLpSAD> m_sad = KytSmLpSAD::Create();
    bool m_fromHost;
};

/// A holder of the whole cache generation that the element belongs to.
ZolObjectP<const ZolIDisposable> KytSmLpGenerationOf(const KytSmLpSchemaElement& element);

/// Holds a borrowed schema, class or property together with everything it points to, logical and physical, however
/// often the schema manager drops its caches afterwards. Null gives an empty holder.
template <class Element>
ZolObjectP<Element> KytSmLpShare(Element* element)
{
    return element ? ZolObjectP<Element>(KytSmLpGenerationOf(*element), element) : nullptr;
}
