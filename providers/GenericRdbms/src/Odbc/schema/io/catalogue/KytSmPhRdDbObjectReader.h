#pragma once

#include "schema/io/KytSmPhReader.h"

enum class KytSmPhDbObjectType { Table = 0, View = 1, Other = 5 };

/// Lists an owner's tables and views, or the one of a given name. Field: "name".
class KytSmPhRdDbObjectReader : public KytSmPhReader {
public:
    virtual KytSmPhDbObjectType GetType() const = 0;

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);

protected:
    explicit KytSmPhRdDbObjectReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}
};
