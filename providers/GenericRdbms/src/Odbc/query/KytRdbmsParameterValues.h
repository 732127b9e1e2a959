#pragma once

// How values become the parameters of a statement: the property values of an insert or update, and the values that a
// command's parameters are given.

#include "api/commands/KytParameterValue.h"
#include "api/expression/KytDataValue.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <memory>
#include <span>
#include <string_view>

class GdbiResultSet;
class GdbiSession;
class KytRdbmsConnection;

/// The value, exactly, in a form that a column of the target type takes. Null or a null value gives NULL.
/// Raises for what cannot be stored as it is; `name` is the property's, for the message.
RdbmsValue ToParameter(KytRdbmsConnection& connection, std::wstring_view name, KytDataType target,
                       const KytValueExpression* value);

/// Whether there is no value, or a null one.
bool IsNullValue(const KytValueExpression* value);

/// The value that the collection gives the parameter `:name`. Raises, naming the parameter, when the collection has
/// no entry of that name or the entry has no value; a null value of some type is a value. Never empty.
ZolObjectP<KytValueExpression> GetParameterValue(const KytParameterValueCollection& values, std::wstring_view name);

/// Raises, naming the parameter and the property, unless a column of the target type takes the value as it is: a
/// value of the same kind (whole numbers or booleans for whole numbers, numbers for real numbers and texts, text,
/// dates, booleans or 0 and 1, bytes), within the target's range, and finite. A null value of any type fits. Without a
/// property the target is the value's own type, and the message names the parameter alone.
void CheckParameterFits(std::wstring_view parameter, const KytValueExpression& value, KytDataType target,
                        std::wstring_view property);

/// Run the statement with the values bound to its '?'s in their order; without values, as the plain text it is.
std::unique_ptr<GdbiResultSet> ExecuteBoundQuery(GdbiSession& session, std::wstring_view sql,
                                                 std::span<const RdbmsValue> parameters);
/// Returns the number of rows changed.
std::int64_t ExecuteBound(GdbiSession& session, std::wstring_view sql, std::span<const RdbmsValue> parameters);
