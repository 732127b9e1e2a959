#include "locking/KytRdbmsLockUtility.h"

#include "api/expression/KytDataValue.h"
#include "api/filter/KytFilter.h"
#include "dbaccess/SqlText.h"
#include "locking/KytRdbmsLockReaders.h"
#include "locking/QualifiedFilter.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "query/filter/KytRdbmsSelectOptions.h"
#include "schema/logical/KytSchemaManager.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpDataPropertyDefinition.h"

#include <algorithm>
#include <utility>

namespace KytRdbmsLockUtility {

namespace {

using Class = KytSmLpClassDefinition;

/// Null unless the class is a feature class whose feature id has a column.
const KytSmLpDataPropertyDefinition* StoredFeatId(const Class& definition)
{
    const KytSmLpDataPropertyDefinition* featId =
        definition.IsFeatureClass() ? definition.PeekFeatIdProperty() : nullptr;
    return featId && featId->PeekColumn() ? featId : nullptr;
}

/// The class that a request locks; empty unless it exists and has a table.
ZolObjectP<const Class> FindClass(KytRdbmsConnection& connection, const KytIdentifier& className)
{
    const auto definition = FindClassByName(connection, GetClassIdentifier(className)->GetText());
    return definition && definition->PeekDbObject() ? definition : nullptr;
}

ZolStringP BuildSelectSql(KytRdbmsConnection& connection, const KytIdentifier& className, const KytFilter* filter,
                          ZolObjectP<KytIdentifierCollection> selected)
{
    const QualifiedFilter qualified(className, filter);
    const KytRdbmsSelectOptions options{.selected = std::move(selected)};
    return connection.GetFilterProcessor()->FilterToSql(filter, GetClassIdentifier(className)->GetText(),
                                                        KytRdbmsSelectMode::Ordinary, KytRdbmsCallType::Select,
                                                        &options);
}

/// The feature id's column, or else the identity's columns in parentheses; empty when there are none.
ZolStringP GetIdentityColumnsText(const Class& definition)
{
    if (const KytSmLpDataPropertyDefinition* featId = StoredFeatId(definition))
        return QuoteIdentifier(featId->GetColumnName());
    const ZolStringP columns = ZolStringP::Join(*definition.PeekIdentityProperties(), L", ", [](const auto& property) {
        return QuoteIdentifier(property->GetColumnName());
    });
    return columns.IsEmpty() ? columns : L"(" + columns + L")";
}

const KytSmLpDataPropertyDefinition* FindIdentityProperty(const Class& definition, std::wstring_view column)
{
    for (const auto& property : *definition.PeekIdentityProperties())
        if (property->GetColumnName().IEquals(column))
            return property.Peek();
    return nullptr;
}

template <class Integer>
ZolObjectP<KytDataValue> IntegerValue(std::wstring_view text)
{
    const auto number = ZolStringUtility::ParseInteger(text);
    if (!number || !std::in_range<Integer>(*number))
        throw KytRdbmsException::Create(Message(RdbmsMessage::Lock::ConversionError));
    return KytDataValue::Create(static_cast<Integer>(*number));
}

}  // namespace

bool IsLockingSupported(KytRdbmsConnection& connection)
{
    return connection.GetConnectionCapabilities()->SupportsLocking();
}

bool IsLockingSupported(KytRdbmsConnection& connection, const KytIdentifier& className)
{
    if (!IsLockingSupported(connection))
        return false;
    const auto definition = FindClassByName(connection, className.GetText());
    const Class::Capabilities* capabilities = definition ? definition->GetCapabilities() : nullptr;
    return capabilities && capabilities->SupportsLocking();
}

ZolObjectP<const Class> FindClassByName(KytRdbmsConnection& connection, std::wstring_view className)
{
    return connection.GetOpenDbiConnection().GetSchemaLookup().GetClass(className);
}

ZolStringP GetClassNameById(KytRdbmsConnection& connection, std::int64_t classId)
{
    const auto schemas = connection.GetSchemaManager()->GetLpSchemas();
    const Class* definition = schemas->FindClassById(classId);
    return definition ? definition->GetQName() : ZolStringP();
}

ZolObjectP<KytIdentifier> GetClassIdentifier(const KytIdentifier& className)
{
    if (className.GetScope().empty())
        return KytIdentifier::Create(className.GetText());
    const ZolStringP& schema = className.GetSchemaName();
    return KytIdentifier::Create((schema.IsEmpty() ? schema : schema + L":") + className.GetScope().front());
}

bool IsValidName(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t character) {
        return ZolStringUtility::IsLetter(character) || ZolStringUtility::IsDigit(character) || character == L'_';
    });
}

ZolObjectP<KytIdentifierCollection> GetIdentitySelectList(const Class& definition)
{
    auto identifiers = KytIdentifierCollection::Create();
    const KytSmLpDataPropertyDefinition* featId = StoredFeatId(definition);
    if (featId)
        identifiers->Add(featId->GetName());
    for (const auto& property : *definition.PeekIdentityProperties())
        if (!featId || !property->GetName().IEquals(featId->GetName()))
            identifiers->Add(property->GetName());
    return identifiers;
}

ZolObjectP<KytIdentifierCollection> GetFeatIdIdentifiers(const Class& definition)
{
    const KytSmLpDataPropertyDefinition* featId = StoredFeatId(definition);
    if (!featId)
        return nullptr;
    auto identifiers = KytIdentifierCollection::Create();
    identifiers->Add(featId->GetName());
    return identifiers;
}

std::optional<LockRequest> PrepareLockRequest(KytRdbmsConnection& connection, const KytIdentifier& className,
                                              const KytFilter* filter)
{
    const auto definition = FindClass(connection, className);
    if (!definition)
        return std::nullopt;
    return LockRequest{definition->GetDbObjectName(),
                       BuildSelectSql(connection, className, filter, GetIdentitySelectList(*definition))};
}

std::optional<LockRequest> PrepareLockInfoRequest(KytRdbmsConnection& connection, const KytIdentifier& className,
                                                  const KytFilter* filter)
{
    if (filter && !className.GetScope().empty())
        return PrepareLockRequest(connection, className, filter);
    const auto definition = FindClass(connection, className);
    if (!definition)
        return std::nullopt;
    if (!filter)
        return LockRequest{definition->GetDbObjectName(), {}};

    const ZolStringP columns = GetIdentityColumnsText(*definition);
    if (columns.IsEmpty())
        return std::nullopt;
    const auto featId = GetFeatIdIdentifiers(*definition);
    const ZolStringP query =
        BuildSelectSql(connection, className, filter, featId ? featId : GetIdentitySelectList(*definition));
    return LockRequest{definition->GetDbObjectName(), ZolStringP::Format(L"%s in (%s)", columns, query)};
}

LockOutcome LockFeatures(KytRdbmsConnection& connection, const KytIdentifier& className, const KytFilter* filter,
                         bool lock)
{
    const ZolObjectP<KytRdbmsLockService> service = connection.GetLockService();
    if (!service)
        return {CreateEmptyConflictReader(connection, className)};
    const auto definition = FindClass(connection, className);
    if (!definition)
        return {};

    const ZolStringP& table = definition->GetDbObjectName();
    const ZolStringP selection =
        filter ? BuildSelectSql(connection, className, filter, GetIdentitySelectList(*definition)) : ZolStringP();
    if (lock && !service->LockObjects(table, selection, KytRdbmsLockService::Handle::None, KytLockType::Transaction))
        return {};
    const auto conflicts = IsLockingSupported(connection, *GetClassIdentifier(className))
                               ? service->GetLockConflicts(table, selection)
                               : nullptr;
    if (!conflicts)
        return {CreateEmptyConflictReader(connection, className)};
    return {ZolMake<KytRdbmsLockConflictReader>(connection, className.GetText(), conflicts), !conflicts->IsEmpty()};
}

ZolObjectP<KytILockConflictReader> CreateEmptyConflictReader(KytRdbmsConnection& connection,
                                                             const KytIdentifier& className)
{
    return ZolMake<KytRdbmsLockConflictReader>(connection, GetClassIdentifier(className)->GetText());
}

ZolObjectP<KytDataValue> CreateDataValue(const KytSmLpDataPropertyDefinition& property, std::wstring_view text)
{
    switch (property.GetDataType()) {
    case KytDataType::Int16:
        return IntegerValue<std::int16_t>(text);
    case KytDataType::Int32:
        return IntegerValue<std::int32_t>(text);
    case KytDataType::Int64:
        return IntegerValue<std::int64_t>(text);
    default:
        return KytDataValue::Create(text);
    }
}

ZolObjectP<KytPropertyValue> CreatePropertyValue(KytRdbmsConnection& connection, std::wstring_view className,
                                                 const KytRdbmsIdentityItem& item)
{
    if (className.empty())
        return KytPropertyValue::Create(item.column, KytDataValue::Create(item.value.View()));
    const auto definition = FindClassByName(connection, className);
    const KytSmLpDataPropertyDefinition* property =
        definition ? FindIdentityProperty(*definition, item.column) : nullptr;
    return property ? KytPropertyValue::Create(property->GetName(), CreateDataValue(*property, item.value)) : nullptr;
}

}  // namespace KytRdbmsLockUtility
