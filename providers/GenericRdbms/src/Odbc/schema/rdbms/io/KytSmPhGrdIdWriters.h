#pragma once

#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"

// The writers that give each row they add an id, which the caller then reads from the writer.

class KytSmPhGrdClassWriter : public KytSmPhClassWriter {
public:
    explicit KytSmPhGrdClassWriter(KytSmPhMgr& manager);
};

class KytSmPhGrdSpatialContextWriter : public KytSmPhSpatialContextWriter {
public:
    explicit KytSmPhGrdSpatialContextWriter(KytSmPhMgr& manager);
};

class KytSmPhGrdSpatialContextGroupWriter : public KytSmPhSpatialContextGroupWriter {
public:
    explicit KytSmPhGrdSpatialContextGroupWriter(KytSmPhMgr& manager);
};
