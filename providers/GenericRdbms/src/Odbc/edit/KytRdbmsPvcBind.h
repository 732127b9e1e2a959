#pragma once

// How property values become the parameters of an INSERT or UPDATE.

#include "api/commands/KytPropertyValue.h"
#include "api/expression/KytDataValue.h"
#include "dbaccess/rdbms/RdbmsTypes.h"
#include "query/KytRdbmsParameterValues.h"

#include <variant>
#include <vector>

class KytParameter;
class KytRdbmsConnection;
class KytSmLpClassDefinition;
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

/// Appends every column of a data or geometric property with its part of the value, which may be null.
/// A property without columns appends nothing.
void BindValues(KytRdbmsConnection& connection, const KytSmLpSimplePropertyDefinition& property,
                const KytValueExpression* value, KytRdbmsPvcBinds& binds);

/// The values, in which each value that is a parameter has been replaced by the value that `parameters` gives it;
/// the same collection when none is. Raises, naming the parameter, when it has no value or one that its property
/// cannot take.
ZolObjectP<KytPropertyValueCollection> WithParameterValues(const ZolObjectP<KytPropertyValueCollection>& values,
                                                           const KytParameterValueCollection& parameters,
                                                           const KytSmLpClassDefinition& definition);

/// The values that are parameters, each with its position among the values and the property that takes its value,
/// found once for the many collections of parameter values of a batch. It borrows the values and the class, which
/// must not change while it is used.
class KytRdbmsParameterSlots {
public:
    KytRdbmsParameterSlots(const KytPropertyValueCollection& values, const KytSmLpClassDefinition& definition);

    /// Raises as WithParameterValues does, and builds nothing.
    void Check(const KytParameterValueCollection& parameters) const;
    /// Gives each entry of `into` at a parameter's position the value that `parameters` gives the parameter. The
    /// parameters must have passed Check, and `into` must hold the values' entries at their positions.
    void Fill(const KytParameterValueCollection& parameters, KytPropertyValueCollection& into) const;

private:
    struct Slot {
        std::int32_t position;
        const KytParameter* parameter;
        /// Null for a property of no column's type, which takes what its own writing takes.
        const KytSmLpSimplePropertyDefinition* property;
    };

    std::vector<Slot> m_slots;
};

/// The last entry of that name that has a value; null when there is none.
KytPropertyValue* FindLastValue(const KytPropertyValueCollection& values, std::wstring_view name);

/// Reads each stream into a BLOB value that takes its place, so that it can be written more than once.
void ReadStreams(const KytPropertyValueCollection& values);
