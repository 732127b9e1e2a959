/*
 * Turns one class's property values into an INSERT of a single row. Prepare first lets the
 * writable associations work on the values, then walks the class's properties in their order to
 * make a list of columns with values, writes that list as SQL and binds its values. The list's
 * order is what ties a column name to its placeholder and its value, so it must not change between
 * the two steps. The callable that comes back just executes what was bound here.
 */
#include "edit/KytRdbmsPvcInsertHandler.h"

#include "connection/KytRdbmsConnection.h"
#include "edit/EditMessages.h"
#include "edit/KytRdbmsAssociationValues.h"
#include "edit/KytRdbmsPvcBind.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"

#include <memory>
#include <string>
#include <utility>

namespace {

// A geometric property of this name is not taken as a simple one, so it adds no column, and a
// value given for it raises in BindProperty.
constexpr std::wstring_view kBounds = L"Bounds";

const KytSmLpAssociationPropertyDefinition* AsWritableAssociation(const KytSmLpPropertyDefinition& property)
{
    // A read-only association yields null here and goes on to BindProperty, which accepts it
    // without a value and raises when it has one.
    const bool writable = property.GetPropertyType() == KytPropertyType::Association && !property.IsReadOnly();
    return writable ? static_cast<const KytSmLpAssociationPropertyDefinition*>(&property) : nullptr;
}

const KytSmLpSimplePropertyDefinition* AsSimple(const KytSmLpPropertyDefinition& property)
{
    const KytPropertyType type = property.GetPropertyType();
    const bool simple =
        type == KytPropertyType::Data || (type == KytPropertyType::Geometric && property.GetName() != kBounds);
    return simple ? static_cast<const KytSmLpSimplePropertyDefinition*>(&property) : nullptr;
}

/// Raises for a value that no column takes, rather than lose it.
void BindProperty(KytRdbmsConnection& connection, const KytSmLpPropertyDefinition& property,
                  const KytSmPhDbObject* table, const KytPropertyValueCollection& values, KytRdbmsPvcBinds& binds)
{
    const KytSmLpSimplePropertyDefinition* simple = AsSimple(property);
    // This return comes before the values are looked at, so an entry for an auto-incremented
    // column is passed over without raising.
    if (const KytSmPhColumn* column = simple ? simple->PeekColumn() : nullptr; column && column->GetIsAutoincrement())
        return;

    const KytPropertyValue* entry = FindLastValue(values, property.GetName());
    const KytValueExpression* value = entry ? entry->PeekValue() : nullptr;
    // The size shows whether BindValues added anything. A property of another table, or one that
    // is not simple, leaves it as it was; that is accepted for a null value and raises for a real
    // one.
    const std::size_t boundBefore = binds.size();
    if (simple && simple->PeekContainingDbObject() == table)
        BindValues(connection, *simple, value, binds);
    if (binds.size() == boundBefore && !IsNullValue(value))
        throw KytCommandException::Create(Message(RdbmsMessage::PropertyNotFound, property.GetName()));
}

KytRdbmsPvcBinds BuildColumnList(KytRdbmsConnection& connection, const KytSmLpClassDefinition& definition,
                                 KytPropertyValueCollection& values)
{
    // This loop ends before any value is bound, so the second one sees the values as the
    // associations leave them, wherever they stand among the properties.
    for (const auto& property : *definition.PeekProperties()) {
        if (const auto* association = AsWritableAssociation(*property)) {
            CarryAssociationValues(*association, values);
            CheckAssociationRequired(*association, values);
        }
    }

    KytRdbmsPvcBinds binds;
    binds.reserve(static_cast<std::size_t>(definition.PeekProperties()->GetCount()) + 2);
    const KytSmPhDbObject* table = ZolRequire(definition.PeekDbObject()).PeekDbObject();
    for (const auto& property : *definition.PeekProperties()) {
        if (const auto* association = AsWritableAssociation(*property))
            BindAssociationColumns(connection, *association, values, binds);
        else
            BindProperty(connection, *property, table, values, binds);
    }
    return binds;
}

/// Written into one buffer, because every feature pays for it.
std::wstring BuildStatement(const KytRdbmsConnection& connection, std::wstring_view table, const KytRdbmsPvcBinds& binds)
{
    constexpr std::size_t kUsualLength = 250;
    std::wstring sql;
    sql.reserve(kUsualLength);
    sql.append(L"insert into ").append(table).append(L"   (");
    // The separator is empty for the first column and a comma from then on, so no comma has to be
    // cut off at the end.
    for (std::wstring_view separator; const KytRdbmsPvcBind& bind : binds)
        sql.append(std::exchange(separator, L",")).append(bind.column.View());
    sql.append(L" ) values (");
    // Positions count from 1, as they do where Prepare binds the values.
    for (std::int32_t position = 1; position <= std::ssize(binds); ++position)
        sql.append(position > 1 ? L"," : L"").append(connection.GetBindPlaceholder(position).View());
    sql.append(L" )");
    return sql;
}

}  // namespace

KytRdbmsPvcStatement KytRdbmsPvcInsertHandler::Prepare(const KytSmLpClassDefinition& definition,
                                                       KytPropertyValueCollection& values, bool /*incrementRevision*/)
{
    const ZolStringP table = KytRdbmsSchemaLookup::GetTableQName(definition);
    KytRdbmsPvcBinds binds = BuildColumnList(m_connection, definition, values);

    const std::shared_ptr statement = m_connection.GetDbiConnection().GetSession().Prepare(BuildStatement(m_connection, table, binds));
    int position = 0;
    for (KytRdbmsPvcBind& bind : binds)
        statement->BindValue(++position, std::move(bind.value));
    // The lambda shares ownership of the statement, which therefore outlives Prepare. A
    // std::function must also be copyable, which a capture with a single owner would prevent.
    return [statement] { return statement->ExecuteNonQuery(); };
}
