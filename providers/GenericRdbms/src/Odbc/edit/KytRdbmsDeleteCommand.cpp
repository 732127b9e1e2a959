/*
 * Deletes the features that a filter selects, together with the rows that depend on them, in one
 * edit that is committed at the end. The command locks the features, then either deletes by the
 * filter itself or first reads the keys and deletes by those in batches. Each Deletion checks the
 * associations that forbid deleting, removes dependents from the deepest level up, and removes the
 * features last. The same filter is translated to SQL again for each of these steps, so it must go
 * on selecting the same features while dependents disappear.
 */
#include "edit/KytRdbmsDeleteCommand.h"

#include "api/filter/KytConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "edit/EditMessages.h"
#include "edit/KytRdbmsEdit.h"
#include "edit/KytRdbmsSelectedKeys.h"
#include "query/KytRdbmsParameterValues.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <algorithm>
#include <span>

namespace {

using Association = KytSmLpAssociationPropertyDefinition;
using Class = KytSmLpClassDefinition;
using Filter = ZolObjectP<KytFilter>;
using Identity = std::vector<const KytSmLpDataPropertyDefinition*>;
using Lookup = KytRdbmsSchemaLookup;

// Limits the keys in one statement's list: 450 keys go as 200, 200 and 50.
constexpr std::size_t kBatchSize = 200;

/// A filter is simple when it has no spatial condition and reaches into no other class.
class SimpleFilterProcessor final : public KytRdbmsBaseFilterProcessor {
public:
    static bool IsSimple(const KytFilter* filter)
    {
        SimpleFilterProcessor processor;
        processor.Visit(filter);
        return processor.m_simple;
    }

private:
    // A scoped name such as "Owner.Name" clears the flag and a plain "Name" leaves it. Nothing
    // sets it again, so one such name anywhere decides the result.
    void ProcessIdentifier(const KytIdentifier& identifier) override { m_simple &= identifier.GetScope().empty(); }
    void ProcessSpatialCondition(const KytSpatialCondition&) override { m_simple = false; }
    void ProcessDistanceCondition(const KytDistanceCondition&) override { m_simple = false; }

    bool m_simple = true;
};

// Adds "not (path.property is null)", which keeps the features that do have an object at the end
// of the path.
Filter AndIsSet(Filter filter, std::wstring_view path, const KytSmLpDataPropertyDefinition& property)
{
    const auto isSet =
        KytUnaryLogicalOperator::Create(KytNullCondition::Create(Lookup::QualifyName(path, property.GetName())));
    return KytFilter::Combine(std::move(filter), KytBinaryLogicalOperation::And, isSet);
}

Identity IdentityOf(const Class& definition)
{
    Identity identity;
    for (const auto& property : *definition.PeekIdentityProperties())
        identity.push_back(property.Peek());
    return identity;
}

/// The associated class's properties that the association joins on.
Identity IdentityOf(const Association& association)
{
    const Class& associated = ZolRequire(association.PeekAssociatedClass());
    Identity identity;
    for (const auto names = association.GetIdentityPropertyNames(); const ZolStringP& name : *names)
        identity.push_back(&*ZolCast<KytSmLpDataPropertyDefinition>(associated.PeekProperties()->GetItem(name)));
    // An association that names no properties joins on the associated class's whole identity.
    return identity.empty() ? IdentityOf(associated) : identity;
}

// Gives null for another kind of property, another delete rule or a read-only association, so
// callers pass over all three alike.
const Association* AsAssociation(const KytSmLpPropertyDefinition& property, KytDeleteRule rule)
{
    const auto* association = dynamic_cast<const Association*>(&property);
    return association && !association->IsReadOnly() && association->GetDeleteRule() == rule ? association : nullptr;
}

// Null for a property that is not an object property, which lets callers test the kind and the
// mapping at once.
const KytSmLpPropertyMappingDefinition* MappingOf(const KytSmLpPropertyDefinition& property)
{
    const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(&property);
    return object ? object->PeekMappingDefinition() : nullptr;
}

/// The deletion of what one filter selects. A path leads from the command's class through object and association
/// properties.
class Deletion {
public:
    // Keeps references to the edit and a pointer to the parameter values, so it must not outlive
    // them.
    Deletion(const KytRdbmsEdit& edit, const KytIdentifier& className, Filter filter,
             const KytParameterValueCollection& parameterValues)
        : m_edit(edit),
          m_connection(edit.GetConnection()),
          m_session(m_connection.GetDbiConnection().GetSession()),
          m_className(className.GetText()),
          m_filter(std::move(filter)),
          m_options{.parameterValues = &parameterValues}
    {
    }

    /// Returns all the rows deleted. `selected` is how many features the filter must find at most, when that is known.
    std::int64_t DeleteByFilter(std::optional<std::int64_t> selected = {}) const
    {
        // Walks the whole tree before the first row is deleted, so a forbidden delete is refused
        // before this Deletion has changed anything.
        CheckAssociations({}, m_edit.GetClass());
        const std::int64_t dependents = DeleteDependents({}, m_edit.GetClass());
        const std::int64_t features = DeleteFeatures();
        // Without a known count, the number deleted is passed as its own limit. The call comes
        // before the command's commit, so if it raises, that commit is not reached.
        m_edit.RequireOnlySelected(features, selected.value_or(features));
        return dependents + features;
    }

private:
    /// Raises when an association that prevents deleting has an object.
    void CheckAssociations(std::wstring_view path, const Class& definition) const
    {
        // Follows cascading associations and object properties downwards, because their rows would
        // be deleted too and may have preventing associations of their own. A preventing
        // association is tested but not followed.
        for (const auto& property : *definition.PeekProperties()) {
            // A lambda, so that the path is put together just for the properties that need it.
            const auto name = [&] { return Lookup::QualifyName(path, property->GetName()); };
            if (const auto* preventing = AsAssociation(*property, KytDeleteRule::Prevent))
                RequireNoObject(name(), ZolRequire(preventing->PeekAssociatedClass()));
            else if (const auto* cascading = AsAssociation(*property, KytDeleteRule::Cascade))
                CheckAssociations(name(), ZolRequire(cascading->PeekAssociatedClass()));
            else if (const auto* mapping = MappingOf(*property))
                CheckAssociations(name(), ZolRequire(mapping->PeekTargetClass()));
        }
    }

    void RequireNoObject(std::wstring_view path, const Class& associated) const
    {
        Filter filter = m_filter;
        // Each identity property must be set, so a feature without an associated object does not
        // match.
        for (const auto* property : IdentityOf(associated))
            filter = AndIsSet(filter, path, *property);
        const auto processor = m_connection.GetFilterProcessor();
        const ZolStringP sql = processor->FilterToSql(filter.Peek(), m_className, KytRdbmsSelectMode::Identity,
                                                      KytRdbmsCallType::Select, &m_options);
        // One row is proof enough, so the rest of the result is not read.
        if (ExecuteBoundQuery(m_session, sql, processor->GetParameters())->ReadNext())
            throw KytCommandException::Create(Message(RdbmsMessage::AssociatedObjectsExist));
    }

    /// They go before the rows through which they are found.
    std::int64_t DeleteDependents(std::wstring_view path, const Class& definition) const
    {
        std::int64_t count = 0;
        for (const auto& property : *definition.PeekProperties()) {
            const auto* cascading = AsAssociation(*property, KytDeleteRule::Cascade);
            const auto* mapping = MappingOf(*property);
            if (!cascading && !mapping)
                continue;
            const ZolStringP name = Lookup::QualifyName(path, property->GetName());
            const Class& target = ZolRequire(cascading ? cascading->PeekAssociatedClass() : mapping->PeekTargetClass());
            // Goes down first: the rows below are found by joining through this level, and could
            // not be found once it was gone.
            count += DeleteDependents(name, target);
            // An object property with another mapping type has no rows deleted here, though its
            // own dependents have been. A cascade finds its rows by the properties the association
            // joins on, an object property by the target class's identity.
            if (cascading || mapping->GetMappingType() == KytSmLpPropertyMappingType::Concrete)
                count += DeleteRows(name, target, cascading ? IdentityOf(*cascading) : IdentityOf(target));
        }
        return count;
    }

    std::int64_t DeleteFeatures() const
    {
        ZolStringP sql = L"delete from " + Lookup::GetTableQName(m_edit.GetClass());
        std::vector<RdbmsValue> parameters;
        // With neither a filter nor a discriminator the statement has no where clause and empties
        // the table. A discriminator alone is enough to need the processor, which is then given a
        // null filter.
        if (m_filter || m_edit.GetClass().PeekDiscriminator()) {
            const UnaliasedFilterProcessor processor(m_connection);
            processor->FilterToSql(m_filter.Peek(), m_className, KytRdbmsSelectMode::Identity, KytRdbmsCallType::Delete,
                                   &m_options);
            // An empty clause would delete every row.
            if (processor->GetWhereClause().IsEmpty())
                return 0;
            sql += processor->GetWhereClause();
            parameters = processor->GetParameters();
        }
        return ExecuteBound(m_session, sql, parameters);
    }

    std::int64_t DeleteRows(std::wstring_view path, const Class& definition, const Identity& identity) const
    {
        // Has to come before identity.front() below, which is undefined for an empty vector.
        if (identity.empty())
            throw KytSchemaException::Create(Message(RdbmsMessage::NoPrimaryKey));
        // The columns below are spelled with the table's own name, which SQL accepts only while
        // the from clause gives that table no alias.
        const UnaliasedFilterProcessor processor(m_connection);
        // Testing the first identity property brings the path into the query and leaves out
        // features that have no object there.
        processor->FilterToSql(AndIsSet(m_filter, path, *identity.front()).Peek(), m_className,
                               KytRdbmsSelectMode::Identity, KytRdbmsCallType::Delete, &m_options);
        const std::vector<RdbmsValue> parameters = processor->GetParameters();

        const ZolStringP table = Lookup::GetTableQName(definition);
        const auto columnOf = [&](const KytSmLpDataPropertyDefinition* property) {
            return table + L"." + Lookup::GetColumnQName(*property);
        };
        const ZolStringP columns = ZolStringP::Join(identity, L",", columnOf);
        const ZolStringP select = L"select " + columns + processor->GetFromClause() + processor->GetWhereClause();
        const ZolStringP head = L"delete from " + table + L" where ";
        // With identity A the condition is "T.A in ( select T.A ... )"; with A and B it is
        // "(T.A,T.B) in ( select T.A,T.B ... )", where the parentheses make the pair one row
        // value.
        if (m_connection.SupportsDeleteBySubquery())
            return ExecuteBound(
                m_session, head + (identity.size() > 1 ? L"(" + columns + L")" : columns) + L" in ( " + select + L" )",
                parameters);

        // Numbers the placeholders from 1 while the text is built, so A and B get 1 and 2. The
        // binding loop below uses the variable again and follows the same order.
        int position = 0;
        const auto deleteOne =
            m_session.Prepare(head + ZolStringP::Join(identity, L" and ", [&](const auto* property) {
                                  return columnOf(property) + L"=" + m_connection.GetBindPlaceholder(++position);
                              }));
        std::int64_t count = 0;
        // The body binds one row's key and the loop's increment then runs the delete, before the
        // next row is read. A row that two features share is listed twice, but its second delete
        // finds nothing and adds 0.
        for (const auto rows = ExecuteBoundQuery(m_session, select, parameters); rows->ReadNext();
             count += deleteOne->ExecuteNonQuery())
            for (position = 1; position <= std::ssize(identity); ++position)
                deleteOne->BindValue(position, rows->GetColumnAt(position).GetValue());
        return count;
    }

    // Members are initialised in the order of declaration, and m_session is obtained through
    // m_connection, so these two must keep their order.
    const KytRdbmsEdit& m_edit;
    KytRdbmsConnection& m_connection;
    GdbiSession& m_session;
    const ZolStringP& m_className;
    Filter m_filter;
    const KytRdbmsSelectOptions m_options;
};

/// With several properties it selects just these rows only when there is one of them.
Filter FilterOfKeys(const Identity& properties, std::span<const KytRdbmsSelectedKeys::Row> rows)
{
    // Makes one list for each property. Keys (1,2) and (3,4) give "A in (1,3) and B in (2,4)",
    // which also matches (1,4); hence the single row for compound keys.
    Filter filter;
    for (std::size_t part = 0; part < properties.size(); ++part) {
        const auto condition = KytInCondition::Create(properties[part]->GetName());
        for (const KytRdbmsSelectedKeys::Row& row : rows)
            condition->GetValues()->Add(ToLiteral(row.key[part]));
        filter = KytFilter::Combine(filter, KytBinaryLogicalOperation::And, condition);
    }
    return filter;
}

std::int64_t DeleteInBatches(const KytRdbmsEdit& edit, const KytIdentifier& className, const KytFilter* filter,
                             const KytParameterValueCollection& parameterValues)
{
    // Reads the keys before anything is deleted, so later batches do not depend on rows that
    // earlier ones removed.
    const KytRdbmsSelectedKeys selected(edit.GetConnection(), edit.GetClass(), className.GetText(), filter,
                                        KytRdbmsCallType::Select, &parameterValues);
    // A compound key goes one row at a time, since lists for several rows would also match mixed
    // keys.
    const std::size_t batchSize = selected.properties.size() == 1 ? kBatchSize : 1;

    std::int64_t count = 0;
    for (std::span rest = selected.rows; !rest.empty();) {
        const auto batch = rest.first(std::min(batchSize, rest.size()));
        rest = rest.subspan(batch.size());
        // Adds up how many features were selected under the batch's keys. If the keys match more
        // rows than that, the identity is not unique and DeleteByFilter passes both numbers on for
        // checking.
        std::int64_t features = 0;
        for (const KytRdbmsSelectedKeys::Row& row : batch)
            features += row.features;
        count += Deletion(edit, className, FilterOfKeys(selected.properties, batch), parameterValues)
                     .DeleteByFilter(features);
    }
    return count;
}

}  // namespace

std::int32_t KytRdbmsDeleteCommand::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection();
    const KytIdentifier& className = RequireClassName(GetClassNameRef());
    return RaisingOnly<KytCommandException>([&] {
        KytRdbmsEdit edit(connection, className, "KytRdbmsDeleteCommand::Execute");
        edit.BeginPart();
        // Leaves without a commit and reports 0 when the lock is not obtained; nothing has been
        // deleted at this point.
        if (!edit.LockSelectedFeatures(GetFilterRef(), m_lockConflicts))
            return 0;
        // A filter on "Owner.Name" would stop matching once a cascade had deleted the owners, and
        // the features would stay behind; fixed keys avoid that. A class without identity
        // properties has no keys to read, so it is deleted by its filter in any case.
        const bool direct =
            SimpleFilterProcessor::IsSimple(GetFilterRef()) || edit.GetClass().PeekIdentityProperties()->IsEmpty();
        const std::int64_t count = direct ? Deletion(edit, className, GetFilter(), *m_parameterValues).DeleteByFilter()
                                          : DeleteInBatches(edit, className, GetFilterRef(), *m_parameterValues);
        edit.Commit();
        // The count includes dependent rows as well as features, and is added up in 64 bits before
        // it is turned into the 32-bit result.
        return ToRowCount(count);
    });
}
