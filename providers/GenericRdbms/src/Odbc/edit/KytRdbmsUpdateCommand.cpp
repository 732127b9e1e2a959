#include "edit/KytRdbmsUpdateCommand.h"

#include "edit/EditMessages.h"
#include "edit/KytRdbmsPvcBind.h"
#include "edit/KytRdbmsSelectedKeys.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

void KytRdbmsUpdateCommand::SetClassName(ZolObjectP<KytIdentifier> name)
{
    if (name)
        GetOpenDbiConnection().GetSchemaLookup().CheckWritableClass(name->GetText());
    KytRdbmsFeatureCommand::SetClassName(std::move(name));
}

ZolObjectP<KytPropertyValueCollection> KytRdbmsUpdateCommand::GetPropertyValues()
{
    GetOpenConnection();
    return m_values.GetFor(RequireClassName(GetClassNameRef()));
}

std::int32_t KytRdbmsUpdateCommand::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection();
    const KytIdentifier& className = RequireClassName(GetClassNameRef());
    const KytPropertyValueCollection* values = m_values.PeekFor(className);
    if (!values)
        throw KytCommandException::Create(Message(RdbmsMessage::PropertyValuesNotSet));

    KytRdbmsEdit edit(connection, className, "KytRdbmsUpdateCommand::Execute");
    edit.BeginPart();
    connection.GetDbiConnection().GetSchemaLookup().CheckPropertyValues(edit.GetClass(), *values);
    const auto given = WithParameterValues(m_values.GetFor(className), *m_parameterValues, edit.GetClass());
    if (!edit.LockSelectedFeatures(GetFilterRef(), m_lockConflicts))
        return 0;

    return RaisingOnly<KytCommandException>([&] {
        const std::int64_t count = UpdateRows(edit, *given);
        edit.Commit();
        return ToRowCount(count);
    });
}

std::int64_t KytRdbmsUpdateCommand::UpdateRows(KytRdbmsEdit& edit, const KytPropertyValueCollection& given) const
{
    ReadStreams(given);
    const KytRdbmsSelectedKeys selected(edit.GetConnection(), edit.GetClass(), GetClassNameRef()->GetText(),
                                        GetFilterRef(), KytRdbmsCallType::Update, m_parameterValues.Peek());

    const auto values = KytPropertyValueCollection::Create();
    for (const auto& value : given)
        values->Add(value);
    std::vector<ZolObjectP<KytRdbmsKeyValue>> key;
    for (const KytSmLpDataPropertyDefinition* property : selected.properties) {
        if (GetClassNameRef()->GetScope().empty() && FindLastValue(given, property->GetName()))
            throw KytCommandException::Create(Message(RdbmsMessage::IdentityNotUpdateable));
        values->Add(KytPropertyValue::Create(property->GetName(), key.emplace_back(ZolMake<KytRdbmsKeyValue>())));
    }

    std::int64_t count = 0;
    for (const KytRdbmsEdit::Write& write : edit.Split(*values, /*forUpdate=*/true)) {
        const KytRdbmsPvcOperation& operation = write.operation;
        const KytRdbmsPvcStatement update =
            operation.handler->Prepare(*operation.definition, *operation.values, write.primary);
        for (const KytRdbmsSelectedKeys::Row& row : selected.rows) {
            for (std::size_t part = 0; part < key.size(); ++part)
                key[part]->SetValue(row.key[part]);
            const std::int64_t matched = update();
            if (operation.definition == &edit.GetClass())
                edit.RequireOnlySelected(matched, row.features);
            count += matched;
        }
        if (!selected.rows.empty())
            edit.NoteWritten(write);
    }
    return count;
}
