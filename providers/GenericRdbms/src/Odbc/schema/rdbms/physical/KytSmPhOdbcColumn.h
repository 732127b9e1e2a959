/*
 * Lays the dialect's type names and identity clause over either column base, so that ordinary and
 * geometric columns share one implementation.
 */
#pragma once

#include "dbaccess/SqlDialect.h"
#include "schema/physical/KytSmPhColumn.h"

/// A column in the connected database's spelling. `Base` is KytSmPhColumn or KytSmPhColumnGeom.
template <class Base>
class KytSmPhOdbcColumnOf : public Base {
public:
    KytSmPhOdbcColumnOf(KytSmPhColumnDefinition definition, KytSmPhDbObject& parent, const SqlDialect& dialect);

    RdbmsType GetRdbmsType() const override;
    ZolStringP GetAutoincrementSql() const override
    {
        return this->GetIsAutoincrement() ? m_dialect.identityClause : L"";
    }

private:
    // Borrowed, in practice from the manager's session, so it must outlive the column.
    const SqlDialect& m_dialect;
};

using KytSmPhOdbcColumn = KytSmPhOdbcColumnOf<KytSmPhColumn>;
using KytSmPhOdbcColumnGeom = KytSmPhOdbcColumnOf<KytSmPhColumnGeom>;
