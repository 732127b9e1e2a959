#pragma once

#include "schema/logical/classes/KytSmLpFeatureClass.h"
#include "schema/rdbms/logical/KytSmLpGrdClassDefinition.h"

/// A class of an ODBC data source. Its table is always fixed: one of that name is taken over if it exists.
template <class Kind>
class KytSmLpOdbcClassDefinition : public KytSmLpGrdClassDefinition<Kind> {
public:
    /// From a class reader's row or a host's class.
    template <class Source>
    KytSmLpOdbcClassDefinition(Source& source, KytSmLpSchema& schema) : KytSmLpGrdClassDefinition<Kind>(source, schema)
    {
        this->SetFixedTable();
    }

    bool AddSchemaMappings(KytPhysicalSchemaMapping& mapping, bool includeDefaults) const override;

private:
    ZolObjectP<KytSmPhClassWriter> GetPhysicalAddWriter() const override;
};

using KytSmLpOdbcClass = KytSmLpOdbcClassDefinition<KytSmLpClass>;
using KytSmLpOdbcFeatureClass = KytSmLpOdbcClassDefinition<KytSmLpFeatureClass>;
