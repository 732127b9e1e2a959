#pragma once

#include "edit/KytRdbmsPvcBind.h"
#include "edit/KytRdbmsPvcHandler.h"

class KytRdbmsConnection;
class KytRdbmsKeptInserts;
class KytSmLpDataPropertyDefinition;

/// Makes INSERTs. The columns follow from the class, not from the values: one without a value is written NULL, and
/// only those that the database generates are left out. Without any value there is nothing to insert, and nothing
/// is prepared. Where the database can return what it generates for the
/// table's auto-incremented column, the INSERT returns it, and once it has run the values hold it.
class KytRdbmsPvcInsertHandler final : public KytRdbmsPvcHandler {
public:
    /// Without kept statements, each INSERT is prepared for its one run. The handler borrows both.
    explicit KytRdbmsPvcInsertHandler(KytRdbmsConnection& connection, KytRdbmsKeptInserts* kept = nullptr)
        : m_connection(connection), m_kept(kept)
    {
    }

    KytRdbmsPvcStatement Prepare(const KytSmLpClassDefinition& definition, KytPropertyValueCollection& values,
                                 bool incrementRevision) override;

    /// The columns of the class's table that an INSERT of the values writes, each with its value, as Prepare binds
    /// them; empty when there is nothing to insert. Nothing is prepared.
    KytRdbmsPvcBinds BindRow(const KytSmLpClassDefinition& definition, KytPropertyValueCollection& values);
    /// The INSERT of `rows` rows of the columns of `binds` into the class's table, each row's values bound after
    /// those of the one before. Where PeekReturned names a property, it returns that property's value of each row it
    /// writes, as one column.
    std::wstring MakeStatement(const KytSmLpClassDefinition& definition, const KytRdbmsPvcBinds& binds,
                               std::int32_t rows) const;
    /// The property of the class's table whose value the database generates and the INSERT returns; null where the
    /// table has none or the database returns nothing.
    const KytSmLpDataPropertyDefinition* PeekReturned(const KytSmLpClassDefinition& definition) const;

private:
    KytRdbmsConnection& m_connection;
    KytRdbmsKeptInserts* m_kept;
};
