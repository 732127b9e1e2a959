#pragma once

#include "schema/io/KytSmPhReader.h"

/// Lists the owners (data stores) of a database, or the one of a given name.
class KytSmPhRdOwnerReader : public KytSmPhReader {
public:
    ZolStringP GetName() const { return GetString({}, L"name"); }
    virtual bool HasMetaSchema() const { return !GetString({}, L"schemas_table").IsEmpty(); }
    virtual ZolStringP GetDescription() const = 0;

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);

protected:
    explicit KytSmPhRdOwnerReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}
};
