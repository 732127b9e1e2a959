#pragma once

#include "edit/KytRdbmsPvcHandler.h"

class KytRdbmsConnection;

/// Makes UPDATEs of the row that the identity values name. The statement reads those values each time it runs, so
/// with KytRdbmsKeyValue for them it serves row after row. It returns the rows matched, changed or not.
class KytRdbmsPvcUpdateHandler final : public KytRdbmsPvcHandler {
public:
    explicit KytRdbmsPvcUpdateHandler(KytRdbmsConnection& connection) : m_connection(connection) {}

    KytRdbmsPvcStatement Prepare(const KytSmLpClassDefinition& definition, KytPropertyValueCollection& values,
                                 bool incrementRevision) override;

private:
    KytRdbmsConnection& m_connection;
};
