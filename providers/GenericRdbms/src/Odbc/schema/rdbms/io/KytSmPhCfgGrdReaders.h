#pragma once

// The readers of the schemas that a configuration has generated from the data store's tables. The manager's options
// record, under each table's name, the qualified name of the class that has claimed it.

#include "schema/io/config/KytSmPhCfgReaders.h"

#include <map>

class KytRdbmsOvPhysicalSchemaMapping;

/// One row for each mapping of this provider that generates classes, unless the document describes that schema.
class KytSmPhCfgGrdSchemaReader final : public KytSmPhCfgSchemaReader {
public:
    KytSmPhCfgGrdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, KytSmPhMgr& manager)
        : KytSmPhCfgSchemaReader(std::move(rows), manager)
    {
    }

    bool ReadNext() override;

private:
    std::size_t m_nextMapping = 0;
};

/// One row for each table or view that the schema's mapping makes a class of, unless another class has claimed it.
class KytSmPhCfgGrdClassReader final : public KytSmPhCfgClassReader {
public:
    KytSmPhCfgGrdClassReader(const ZolObjectP<KytSmPhRowCollection>& rows, std::wstring_view schemaName,
                             KytSmPhMgr& manager);

    bool ReadNext() override;

private:
    void LocateTables(const KytRdbmsOvPhysicalSchemaMapping& mapping);
    ZolObjectP<KytSmPhReader> MakeSubReader() const;
    void NameClasses(const KytRdbmsOvPhysicalSchemaMapping& mapping);

    ZolStringP m_databaseName;
    ZolStringP m_ownerName;
    /// Qualified, by table name; no two are equal.
    std::map<ZolStringP, ZolStringP> m_classNames;
};

class KytSmPhCfgGrdPropertyReader final : public KytSmPhCfgPropertyReader {
public:
    using KytSmPhCfgPropertyReader::KytSmPhCfgPropertyReader;

private:
    ZolStringP ResolveAssociatedClass(std::wstring_view tableName) const override;
};
