/*
 * Builds the SQL for a class, runs it on a kept prepared statement and wraps the rows in a feature
 * reader. Execute and ExecuteSelect both lead to RunQuery and differ in the distinct flag and in
 * whether column types may count as known beforehand. ExecuteWithLock acquires the locks first and
 * then runs the ordinary Execute. RunQuery takes the SQL, the parameters and the result layout
 * from one filter processor, so the three match.
 */
#include "query/KytRdbmsSelectCommand.h"

#include "api/commands/locking/KytLockCommands.h"
#include "query/FinalCast.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/QueryMessages.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "query/readers/KytRdbmsFeatureReader.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

#include <algorithm>

namespace {

bool HasBlobProperty(const KytSmLpClassDefinition& definition)
{
    return std::ranges::any_of(*definition.PeekProperties(), [](const auto& property) {
        // Only data properties have a data type to compare; the others are passed over before the
        // cast.
        if (property->GetPropertyType() != KytPropertyType::Data)
            return false;
        const auto data = ZolCast<KytSmLpDataPropertyDefinition>(property);
        return data && data->GetDataType() == KytDataType::BLOB;
    });
}

}  // namespace

ZolObjectP<KytIFeatureReader> KytRdbmsSelectCommand::Execute()
{
    return RaisingOnly<KytCommandException>([&] { return RunQuery(/*distinct=*/false, /*ofAggregates=*/false); });
}

ZolObjectP<KytRdbmsFeatureReader> KytRdbmsSelectCommand::ExecuteSelect(bool distinct)
{
    return RaisingOnly<KytCommandException>([&] { return RunQuery(distinct, /*ofAggregates=*/true); });
}

ZolObjectP<KytIFeatureReader> KytRdbmsSelectCommand::ExecuteWithLock()
{
    // Cleared first, so that an acquisition that raises does not leave the conflicts of an earlier
    // run behind.
    m_lockConflicts = nullptr;
    const auto acquire = GetOpenConnection().CreateCommand<KytIAcquireLock>();
    // The lock gets the same class and filter as the select, so both address the same features.
    // Conflicts are stored and do not stop the select; an exception does.
    acquire->SetClassName(GetClassName());
    acquire->SetFilter(GetFilter());
    acquire->SetLockOption(m_lockOption);
    acquire->SetLockType(m_lockType);
    m_lockConflicts = acquire->Execute();
    return Execute();
}

ZolObjectP<KytIdentifierCollection> KytRdbmsSelectCommand::GetList(ZolObjectP<KytIdentifierCollection>& list)
{
    if (!PeekConnection())
        throw KytCommandException::Create(Message(RdbmsMessage::ConnectionNotEstablished));
    // The list is taken by reference, so the new collection stays in the caller's variable and
    // later calls return the same one.
    if (!list)
        list = KytIdentifierCollection::Create();
    return list;
}

std::unique_ptr<GdbiResultSet> KytRdbmsSelectCommand::RunKept(GdbiSession& session, std::wstring_view sql,
                                                              const std::vector<RdbmsValue>& parameters,
                                                              RdbmsExecution execution)
{
    // A run that fails takes its cursor down with it, and the statement is prepared anew the next time.
    const std::shared_ptr<GdbiPreparedStatement> statement = m_kept.Get(session, sql);
    // The statement may have run before with other values. The same SQL has the same '?'s, so each
    // run binds all of them again, counting from 1.
    int position = 0;
    for (const RdbmsValue& value : parameters)
        statement->BindValue(++position, value);
    return GdbiPreparedStatement::ExecuteLentQuery(statement, execution);
}

// The class's properties take their types from its schema. A computed one, and whatever the select-aggregates command
// reads, takes its type from the driver, which may know it only once it holds the result.
ZolObjectP<KytRdbmsFeatureReader> KytRdbmsSelectCommand::RunQuery(bool distinct, bool ofAggregates)
{
    KytRdbmsConnection& connection = GetOpenConnection();
    if (!GetClassNameRef())
        throw KytCommandException::Create(Message(RdbmsMessage::ClassIsNull));

    DbiConnection& dbi = connection.GetDbiConnection();
    const ZolStringP& className = GetClassNameRef()->GetText();
    const auto definition = dbi.GetSchemaLookup().GetRequiredClass(className);

    // A copy, because the changes below hold for this run only. If the grouping were stored as the
    // selection in the member, a later run with another grouping would still select the old one.
    KytRdbmsSelectOptions options = m_options;
    options.distinct = distinct;
    options.reusable = true;
    options.parameterValues = m_parameterValues.Peek();
    // Of a group, only what it is grouped by has one value.
    if (!HasItems(options.selected))
        options.selected = options.grouping;
    const auto processor = connection.GetFilterProcessor();
    const ZolStringP sql = processor->FilterToSql(GetFilterRef(), className, KytRdbmsSelectMode::Ordinary,
                                                  KytRdbmsCallType::Select, &options, HasBlobProperty(*definition));

    // Types count as known for a plain select of Name and Area, or of everything. One computed
    // identifier in the list is enough to leave the types to the driver.
    const bool typesKnown =
        !ofAggregates && !(HasItems(options.selected) && std::ranges::any_of(*options.selected, [](const auto& item) {
                               return FinalCast<KytComputedIdentifier>(item.Peek()) != nullptr;
                           }));
    const RdbmsExecution execution = typesKnown ? RdbmsExecution::StreamedTypesKnown : RdbmsExecution::Streamed;
    // The parameters and the layout are read after FilterToSql, since they describe the SQL that
    // it has just written.
    KytRdbmsReaderSource source{&connection, RunKept(dbi.GetSession(), sql, processor->GetParameters(), execution),
                                definition, processor->GetResultLayout()};
    // This looks at the adjusted options, so a select with only a grouping also gets the subset
    // reader.
    if (!HasItems(options.selected))
        return ZolMake<KytRdbmsFeatureReader>(std::move(source));
    // The reader gets a list of its own; adding to or removing from the command's collection later
    // does not change what it offers.
    source.selected.assign(options.selected->begin(), options.selected->end());
    return ZolMake<KytRdbmsFeatureSubsetReader>(std::move(source));
}
