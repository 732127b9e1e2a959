#pragma once

#include "schema/io/KytSmPhReader.h"

class KytSmPhOwner;

/// Delivers the one feature schema of an owner without the metaschema, in the shape of f_schemainfo.
class KytSmPhRdSchemaReader : public KytSmPhReader {
public:
    /// With `dataStoreRow` the row is named after the owner itself.
    KytSmPhRdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, const KytSmPhOwner& owner, bool dataStoreRow);

    bool ReadNext() override;

protected:
    const ZolObjectP<const KytSmPhOwner> m_owner;

private:
    bool m_dataStoreRow;
};
