#pragma once

// How property values become the parameters of an INSERT or UPDATE.

#include "api/commands/KytPropertyValue.h"
#include "api/expression/KytDataValue.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <variant>
#include <vector>

class KytRdbmsConnection;
class KytSmLpGeometricPropertyDefinition;
class KytSmLpSimplePropertyDefinition;
class KytSmPhColumn;

/// The column of the schema, or, where the schema has no object for it, its name as it stands in SQL. A column is
/// named only when a statement's text is made, since a kept statement's text need not be made again.
using KytRdbmsPvcColumn = std::variant<const KytSmPhColumn*, ZolStringP>;

/// One column that a statement writes, with its value.
struct KytRdbmsPvcBind {
    KytRdbmsPvcColumn column;
    RdbmsValue value;

    /// As it stands in SQL.
    ZolStringP GetColumnName() const;
};

using KytRdbmsPvcBinds = std::vector<KytRdbmsPvcBind>;

/// The value, exactly, in a form that a column of the target type takes. Null or a null value gives NULL.
/// Raises for what cannot be stored as it is; `name` is the property's, for the message.
RdbmsValue ToParameter(KytRdbmsConnection& connection, std::wstring_view name, KytDataType target,
                       const KytValueExpression* value);

/// Appends every column of a data or geometric property with its part of the value, which may be null.
/// A property without columns appends nothing.
void BindValues(KytRdbmsConnection& connection, const KytSmLpSimplePropertyDefinition& property,
                const KytValueExpression* value, KytRdbmsPvcBinds& binds);

/// The last entry of that name that has a value; null when there is none.
KytPropertyValue* FindLastValue(const KytPropertyValueCollection& values, std::wstring_view name);

/// Whether there is no value, or a null one.
bool IsNullValue(const KytValueExpression* value);

/// Reads each stream into a BLOB value that takes its place, so that it can be written more than once.
void ReadStreams(const KytPropertyValueCollection& values);
