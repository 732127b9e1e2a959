/*
 * Makes the UPDATE of one row from the values that were given, not from the class's full set of
 * columns. BuildSetList picks the columns to set, and RowCondition keeps the identity values and
 * supplies both the WHERE clause and its parameters. In the statement the set values take the
 * first positions and the keys the ones after them. Prepare binds the set values once, while the
 * returned callable binds the keys again on each run, which lets one statement serve several rows.
 */
#include "edit/KytRdbmsPvcUpdateHandler.h"

#include "connection/KytRdbmsConnection.h"
#include "edit/EditMessages.h"
#include "edit/KytRdbmsAssociationValues.h"
#include "edit/KytRdbmsPvcBind.h"
#include "edit/KytRdbmsSelectedKeys.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"
#include "schema/physical/KytSmNames.h"

#include <memory>

namespace {

using Class = KytSmLpClassDefinition;

bool IsKey(const Class& definition, const KytSmLpPropertyDefinition& property)
{
    // The feature id property counts as a key even where it is not among the identity properties.
    return &property == definition.PeekFeatIdProperty() ||
           definition.PeekIdentityProperties()->Contains(property.GetName());
}

/// The columns to set, in the order of the values and then of the associations.
KytRdbmsPvcBinds BuildSetList(KytRdbmsConnection& connection, const Class& definition,
                              KytPropertyValueCollection& values)
{
    // The associations come first because they work on the collection that the next loop iterates.
    // Their columns are kept apart so that they can follow the others.
    KytRdbmsPvcBinds joinColumns;
    for (const auto& property : *definition.PeekProperties()) {
        if (const auto association = ZolCast<KytSmLpAssociationPropertyDefinition>(property)) {
            CarryAssociationValues(*association, values);
            BindAssociationColumns(connection, *association, values, joinColumns, /*onlyGiven=*/true);
        }
    }

    KytRdbmsPvcBinds binds;
    for (const auto& value : values) {
        const KytIdentifier& name = value->PeekName();
        // A scoped name is looked up by its first part: for A.B the property is A.
        const auto* property =
            definition.PeekProperties()->PeekItem(name.GetScope().empty() ? name.GetText() : name.GetScope().front());
        // An UPDATE may not set a column twice, so of several entries with one name the last that
        // has a value counts: with Name = 1 and Name = 2, only 2 is written. Entries without a
        // value are passed over too, and so are key values, which belong to the WHERE clause.
        if (FindLastValue(values, name.GetText()) != value.Peek() ||
            dynamic_cast<const KytRdbmsKeyValue*>(value->PeekValue()))
            continue;
        // Keys name the row and are not set, and association columns are already in `joinColumns`.
        if (property && (IsKey(definition, *property) || property->GetPropertyType() == KytPropertyType::Association))
            continue;

        // A name that leads to no property, or to one that adds no column, raises instead of being
        // dropped.
        const std::size_t boundBefore = binds.size();
        if (const auto* simple = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(property))
            BindValues(connection, *simple, value->PeekValue(), binds);
        if (binds.size() == boundBefore)
            throw KytCommandException::Create(Message(RdbmsMessage::PropertyNotFound, name.GetText()));
    }
    binds.insert(binds.end(), joinColumns.begin(), joinColumns.end());
    return binds;
}

/// The WHERE clause that names one row, and its parameters.
class RowCondition {
public:
    RowCondition(KytRdbmsConnection& connection, const Class& definition, const KytPropertyValueCollection& values)
        : m_connection(connection)
    {
        for (const auto& property : *definition.PeekIdentityProperties()) {
            const KytPropertyValue* given = FindLastValue(values, property->GetName());
            // The value object is kept, not its converted form, so that Bind reads what it holds
            // at the time of each run.
            m_keys.push_back(
                {property.Peek(), (given ? given : values.GetItem(property->GetName()).Peek())->GetValue()});
        }
    }

    // The argument is the number of parameters that stand before the keys: after 3 set columns,
    // two keys get positions 4 and 5. Bind must be given the same number.
    ZolStringP GetSql(int positionsBefore) const
    {
        return L" where " + ZolStringP::Join(m_keys, L" and ", [&](const Key& key) {
                   return KytRdbmsSchemaLookup::GetColumnQName(*key.property) + L" =" +
                          m_connection.GetBindPlaceholder(++positionsBefore);
               });
    }

    void Bind(GdbiPreparedStatement& statement, int positionsBefore) const
    {
        // A KytRdbmsKeyValue already holds a value ready to bind; other values are first converted
        // for the property's data type.
        for (const auto& [property, value] : m_keys) {
            const auto* key = dynamic_cast<const KytRdbmsKeyValue*>(value.Peek());
            statement.BindValue(++positionsBefore, key ? key->GetValue()
                                                       : ToParameter(m_connection, property->GetName(),
                                                                     property->GetDataType(), value.Peek()));
        }
    }

    std::int64_t CountRows(std::wstring_view table) const
    {
        // This statement has no parameters but the keys, so their positions start at 1.
        const auto statement = m_connection.GetDbiConnection().GetSession().Prepare(
            ZolStringP(L"select count(*) from ") + table + GetSql(0));
        Bind(*statement, 0);
        const auto count = statement->ExecuteQuery();
        return count->ReadNext() ? count->GetColumnAt(1).GetInt64() : 0;
    }

private:
    struct Key {
        const KytSmLpDataPropertyDefinition* property;
        ZolObjectP<KytValueExpression> value;
    };

    KytRdbmsConnection& m_connection;
    std::vector<Key> m_keys;
};

}  // namespace

KytRdbmsPvcStatement KytRdbmsPvcUpdateHandler::Prepare(const Class& definition, KytPropertyValueCollection& values,
                                                       bool incrementRevision)
{
    const ZolStringP table = KytRdbmsSchemaLookup::GetTableQName(definition);
    // Without identity properties the WHERE clause would have no condition to name the row.
    if (definition.PeekIdentityProperties()->IsEmpty())
        throw KytSchemaException::Create(Message(RdbmsMessage::NoPrimaryKey));
    KytRdbmsPvcBinds binds = BuildSetList(m_connection, definition, values);
    // With nothing to set, no statement is prepared and the run reports 0 rows; the revision is
    // not raised either.
    if (binds.empty())
        return [] { return 0; };

    // A revision that the application sets itself, in a table of its own, is not raised as well.
    const auto* revision = dynamic_cast<const KytSmLpDataPropertyDefinition*>(
        definition.PeekProperties()->PeekItem(KytSmName::RevisionNumber));
    const bool increment =
        incrementRevision && revision && revision->PeekColumn() && !FindLastValue(values, KytSmName::RevisionNumber);
    ZolStringP sql = ZolStringP::Format(L"update %ls set ", table);
    // The increment takes no parameter, so the positions of the set columns still start at 1.
    if (increment)
        sql += ZolStringP::Format(L"%1$ls = %1$ls+1, ", revision->PeekColumn()->GetDbName());

    int position = 0;
    // When the join is done, `position` equals the number of set columns, which is where the keys'
    // positions continue.
    sql += ZolStringP::Join(binds, L", ", [&](const KytRdbmsPvcBind& bind) {
        return bind.GetColumnName() + L"=" + m_connection.GetBindPlaceholder(++position);
    });
    const RowCondition row(m_connection, definition, values);
    GdbiSession& session = m_connection.GetDbiConnection().GetSession();
    const std::shared_ptr statement = session.Prepare(sql + row.GetSql(position));
    position = 0;
    for (KytRdbmsPvcBind& bind : binds)
        statement->BindValue(++position, std::move(bind.value));

    // The captures are copies, including the row condition and `position`, so they last as long as
    // the callable.
    return [=, countsMatches = session.GetDialect().updateCountsMatchedRows] {
        row.Bind(*statement, position);
        const std::int64_t rows = statement->ExecuteNonQuery();
        // Some databases count only rows that really changed. Setting a column to the value it
        // already has would give 0 there, so the rows are counted with the same keys.
        return countsMatches ? rows : row.CountRows(table);
    };
}
