#pragma once

// The bases of the readers that serve a connection with a configuration document. They deliver the metaschema's rows.

#include "schema/io/KytSmPhReader.h"
#include "schema/io/catalogue/KytSmPhRdPropertyReader.h"

/// A subclass delivers one row of f_schemainfo for each schema whose classes are generated.
class KytSmPhCfgSchemaReader : public KytSmPhReader {
protected:
    KytSmPhCfgSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, KytSmPhMgr& manager)
        : KytSmPhReader(manager, std::move(rows))
    {
    }
};

/// A subclass picks and renames the classes of a catalogue class reader.
class KytSmPhCfgClassReader : public KytSmPhReader {
protected:
    explicit KytSmPhCfgClassReader(ZolObjectP<KytSmPhReader> subReader = nullptr) : KytSmPhReader(std::move(subReader))
    {
    }
};

/// The catalogue's properties of a table, as those of the class that the configuration generates from it.
class KytSmPhCfgPropertyReader : public KytSmPhRdPropertyReader {
public:
    KytSmPhCfgPropertyReader(std::wstring_view className, ZolObjectP<KytSmPhDbObject> dbObject, KytSmPhMgr& manager)
        : KytSmPhRdPropertyReader(std::move(dbObject), manager), m_className(className)
    {
    }

    /// Leaves out the associations to tables that make no class.
    bool ReadNext() override;

    const ZolStringP& GetClassName() const noexcept { return m_className; }

protected:
    /// Narrows a geometry that would take any kind to points, curves and surfaces in the plane.
    virtual void SetDefaults();
    /// The qualified name of the class that the table makes; empty when it makes none.
    virtual ZolStringP ResolveAssociatedClass(std::wstring_view /*tableName*/) const { return {}; }

private:
    /// Whether the row is to be delivered.
    bool AdaptRow();

    ZolStringP m_className;
};
