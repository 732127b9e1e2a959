#pragma once

#include "common/ZolNamedCollection.h"
#include "schema/logical/spatial/KytSmLpSpatialContext.h"

#include <vector>

class ZolIoStream;

/// Ties a geometry column of the catalogue to its spatial context. Without names it applies to every column.
struct KytSmLpSpatialContextGeom {
    std::int64_t contextId;
    ZolStringP tableName;
    ZolStringP columnName;

    bool AppliesTo(std::wstring_view table, std::wstring_view column) const
    {
        return (tableName == table && columnName == column) || (tableName.IsEmpty() && columnName.IsEmpty());
    }
};

/// The spatial contexts of a connection. They come from one source: its configuration document, else the metaschema,
/// else the catalogue.
class KytSmLpSpatialContextCollection : public ZolNamedCollection<KytSmLpSpatialContext> {
public:
    explicit KytSmLpSpatialContextCollection(ZolObjectP<KytSmPhMgr> physical);

    /// Fills the collection, once. After a failure the next call starts afresh.
    void Load();
    /// Whether the contexts are those of the metaschema, the only ones that can be changed.
    bool IsStored() const { return m_source == Source::Metaschema; }
    bool IsFromCatalogue() const { return m_source == Source::Catalogue; }

    /// A new context, not yet in the collection.
    ZolObjectP<KytSmLpSpatialContext> CreateSpatialContext(std::wstring_view name, std::wstring_view description,
                                                           KytSmLpSpatialContextDefinition definition) const;
    /// The index of the first context that is equivalent to this one, or -1.
    std::int32_t FindExistingSpatialContext(const KytSmLpSpatialContext& context) const;
    /// Empty unless the contexts come from the catalogue, where a context's id is its index.
    const std::vector<KytSmLpSpatialContextGeom>& GetSpatialContextGeoms() const { return m_links; }

private:
    enum class Source { NotLoaded, Configuration, Metaschema, Catalogue };

    Source LoadFromSource();
    void LoadFromConfiguration(ZolObjectP<ZolIoStream> document);
    void LoadFromMetaschema();
    void LoadFromCatalogue();

    ZolObjectP<KytSmPhMgr> m_physical;
    std::vector<KytSmLpSpatialContextGeom> m_links;
    Source m_source = Source::NotLoaded;
};
