/*
 * Adapts the general SELECT builder to ODBC. FilterToSql completes the options and hands over to
 * the base class, which builds the statement and, as a visitor, calls back the methods here for
 * its dates, spatial conditions and lock hint. Spatial conditions are checked here, but their SQL
 * comes from the connection's spatial manager, and their numbers go into the base class's list of
 * parameters or into the text. Whatever cannot be expressed is refused, which abandons the
 * statement.
 */
#include "query/filter/KytRdbmsOdbcFilterProcessor.h"

#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "connection/KytRdbmsOdbcConnection.h"
#include "connection/services/KytRdbmsSpatialManager.h"
#include "dbaccess/SqlDialect.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/FilterSql.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"
#include "schema/physical/KytSmPhColumn.h"

#include <algorithm>

// The base class holds the same connection under its general type; the second reference gives
// access to its ODBC members.
KytRdbmsOdbcFilterProcessor::KytRdbmsOdbcFilterProcessor(KytRdbmsOdbcConnection& connection)
    : KytRdbmsFilterProcessor(connection), m_odbcConnection(connection)
{
}

ZolStringP KytRdbmsOdbcFilterProcessor::FilterToSql(const KytFilter* filter, std::wstring_view className,
                                                    KytRdbmsSelectMode mode, KytRdbmsCallType callType,
                                                    const KytRdbmsSelectOptions* options, bool forUpdate)
{
    // Works on a copy, because the caller's options are const and may be null. The copy lives only
    // for this call.
    KytRdbmsSelectOptions named = options ? *options : KytRdbmsSelectOptions();
    // An ordinary select without a list names each property of the class explicitly. The list is a
    // new collection, so one that the caller shares stays unchanged. If the class is unknown, it
    // stays empty and the base class deals with the name.
    if (mode == KytRdbmsSelectMode::Ordinary && !HasItems(named.selected)) {
        named.selected = KytIdentifierCollection::Create();
        if (const auto definition = FindClass(className))
            for (const auto& property : *definition->PeekProperties())
                named.selected->Add(property->GetName());
    }
    return KytRdbmsFilterProcessor::FilterToSql(filter, className, mode, callType, &named, forUpdate);
}

bool KytRdbmsOdbcFilterProcessor::IsAggregateFunction(std::wstring_view name) const
{
    constexpr std::wstring_view kAggregates[]{L"AVG", L"COUNT", L"MAX", L"MIN", L"SUM"};
    // Case does not matter: "sum" counts as an aggregate just as "SUM" does.
    return std::ranges::any_of(kAggregates, [name](auto known) { return ZolStringUtility::EqualsNoCase(known, name); });
}

void KytRdbmsOdbcFilterProcessor::AppendTableLockHint(KytRdbmsSelectMode mode, bool forUpdate)
{
    // A select for identities gets no hint, even when it is for update.
    if (mode == KytRdbmsSelectMode::Ordinary && forUpdate)
        AppendString(GetDialect().tableLockHint);
}

void KytRdbmsOdbcFilterProcessor::ProcessDateTimeValue(const KytDateTimeValue& value)
{
    AppendString(value.IsNull() ? L"NULL" : m_odbcConnection.DateTimeToSqlLiteral(value.GetDateTime()));
}

void KytRdbmsOdbcFilterProcessor::ProcessSpatialCondition(const KytSpatialCondition& condition)
{
    const Class& definition = GetCurrentClass();
    if (!definition.IsFeatureClass())
        RefuseFilter(RdbmsMessage::SpatialNeedsFeatureClass);

    const ZolStringP name = condition.GetPropertyName()->GetText();
    const auto* property = KytRdbmsSchemaLookup::GetGeometricProperty(definition, name);
    if (!property)
        RefuseFilter(RdbmsMessage::NotAGeometricProperty, name, definition.GetName());

    // The cast yields null for any expression that is not a literal geometry, such as a parameter,
    // so that is refused together with a null geometry.
    const auto geometry = ZolCast<KytGeometryValue>(condition.GetGeometry());
    if (!geometry || geometry->IsNull())
        RefuseFilter(RdbmsMessage::NoGeometryValue);

    const auto sqlFilter = m_odbcConnection.GetSpatialManager()->CreateSpatialSqlFilter(*property, condition);
    std::vector<double>* parameters = PeekSpatialParameters();
    // Without a filter object the condition holds for every row, written as 1=1. Otherwise the
    // filter either appends its numbers to the list or, when the list is null, writes them into
    // the text.
    const ZolStringP sql = !sqlFilter ? L"1=1" : parameters ? sqlFilter->GetSql(*parameters) : sqlFilter->GetSql();
    // Left out, the condition would select every feature.
    if (sql.IsEmpty())
        RefuseFilter(RdbmsMessage::UnsupportedSpatialOperation);
    // A point is null when its X or its Y is, and a NOT must not select it: the ranges alone would be false for a
    // null X and a Y out of range. Only the negated form needs the nulls, so the plain one keeps to the ranges, which
    // an index on the ordinates serves.
    if (IsConditionNegated() && property->PeekColumnX() && property->PeekColumnY())
        AppendString(ZolStringP::Format(L" ( %ls OR %ls IS NULL OR %ls IS NULL ) ", sql,
                                        property->PeekColumnX()->GetDbName(), property->PeekColumnY()->GetDbName()));
    else
        AppendString(sql);
}
