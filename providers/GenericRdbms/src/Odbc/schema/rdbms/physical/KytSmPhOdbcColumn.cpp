/*
 * Chooses the SQL type name and the RdbmsType of a column from a single table, filled partly from
 * the dialect and partly with fixed words. The constructor settles the name once; GetRdbmsType
 * looks the type up on each call.
 */
#include "schema/rdbms/physical/KytSmPhOdbcColumn.h"

namespace {

struct OdbcType {
    std::wstring_view word;
    RdbmsType rdbmsType;
};

// The enum value is used as an index without a range check, so a new column type needs a row at
// the same position.
OdbcType OdbcTypeOf(KytSmPhColumnType type, const SqlDialect& dialect)
{
    // In the order of KytSmPhColumnType.
    const OdbcType types[]{
        {dialect.binaryType, RdbmsType::DeferredLob},
        {dialect.dateType, RdbmsType::DateTime},
        {dialect.decimalType, RdbmsType::Double},
        {L"REAL", RdbmsType::Double},
        {dialect.doubleType, RdbmsType::Double},
        {dialect.binaryType, RdbmsType::Geometry},
        {dialect.booleanType, RdbmsType::Long},
        {dialect.byteType, RdbmsType::Int16},
        {L"SMALLINT", RdbmsType::Int16},
        {L"INTEGER", RdbmsType::Long},
        {L"BIGINT", RdbmsType::Int64},
        {L"VARCHAR", RdbmsType::String},
        {L"", RdbmsType::String},
    };
    return types[static_cast<std::size_t>(type)];
}

KytSmPhColumnDefinition WithTypeName(KytSmPhColumnDefinition definition, const SqlDialect& dialect)
{
    // A name that is already set, such as one given by the caller, wins over the table.
    if (definition.typeName.IsEmpty())
        definition.typeName = OdbcTypeOf(definition.type, dialect).word;
    return definition;
}

}  // namespace

template <class Base>
KytSmPhOdbcColumnOf<Base>::KytSmPhOdbcColumnOf(KytSmPhColumnDefinition definition, KytSmPhDbObject& parent,
                                               const SqlDialect& dialect)
    : Base(WithTypeName(std::move(definition), dialect), parent), m_dialect(dialect)
{
    // An autoincrement column takes the dialect's identity type, if there is one, even over a name
    // set earlier.
    if (this->GetIsAutoincrement() && !dialect.identityType.empty())
        this->m_definition.typeName = dialect.identityType;
}

template <class Base>
RdbmsType KytSmPhOdbcColumnOf<Base>::GetRdbmsType() const
{
    return OdbcTypeOf(this->GetType(), m_dialect).rdbmsType;
}

// The member bodies are visible only here, so another base would need its own instantiation.
template class KytSmPhOdbcColumnOf<KytSmPhColumn>;
template class KytSmPhOdbcColumnOf<KytSmPhColumnGeom>;
