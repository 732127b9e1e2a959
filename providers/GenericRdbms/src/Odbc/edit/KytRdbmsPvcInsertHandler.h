#pragma once

#include "edit/KytRdbmsPvcHandler.h"

class KytRdbmsConnection;

/// Makes INSERTs. The columns follow from the class, not from the values: one without a value is written NULL, and
/// only those that the database generates are left out.
class KytRdbmsPvcInsertHandler final : public KytRdbmsPvcHandler {
public:
    explicit KytRdbmsPvcInsertHandler(KytRdbmsConnection& connection) : m_connection(connection) {}

    KytRdbmsPvcStatement Prepare(const KytSmLpClassDefinition& definition, KytPropertyValueCollection& values,
                                 bool incrementRevision) override;

private:
    KytRdbmsConnection& m_connection;
};
