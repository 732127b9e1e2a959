#pragma once

#include "schema/physical/KytSmPhColumnList.h"
#include "schema/physical/KytSmPhSchemaElement.h"

/// One join: the columns of a foreign-key table that refer to those of a primary-key table. It never changes.
class KytSmPhDependency : public KytSmPhSchemaElement {
public:
    struct Join {
        ZolStringP pkTableName;
        ZolObjectP<KytSmPhColumnList> pkColumnNames;
        ZolStringP fkTableName;
        ZolObjectP<KytSmPhColumnList> fkColumnNames;
        ZolStringP identityColumn;
        ZolStringP orderType;
        std::int32_t fkCardinality = 0;
    };

    KytSmPhDependency(Join join, const KytSmPhSchemaElement& parent)
        : KytSmPhSchemaElement(join.pkTableName + L"_" + join.fkTableName, {}, nullptr, &parent),
          m_join(std::move(join))
    {
    }

    const ZolStringP& GetPkTableName() const noexcept { return m_join.pkTableName; }
    ZolObjectP<KytSmPhColumnList> GetPkColumnNames() const { return m_join.pkColumnNames; }
    const ZolStringP& GetFkTableName() const noexcept { return m_join.fkTableName; }
    ZolObjectP<KytSmPhColumnList> GetFkColumnNames() const { return m_join.fkColumnNames; }
    const ZolStringP& GetIdentityColumn() const noexcept { return m_join.identityColumn; }
    const ZolStringP& GetOrderType() const noexcept { return m_join.orderType; }
    std::int32_t GetFkCardinality() const noexcept { return m_join.fkCardinality; }

private:
    Join m_join;
};
