/*
 * Binds a field's text to a statement parameter as a number, as text or as null, depending on the
 * column's type and on whether the text is a number.
 */
#include "schema/rdbms/io/KytSmPhGrdBinding.h"

#include "dbaccess/gdbi/GdbiPreparedStatement.h"
#include "schema/io/KytSmPhField.h"
#include "schema/physical/KytSmPhColumn.h"

namespace {

bool IsInteger(KytSmPhColumnType type)
{
    using enum KytSmPhColumnType;
    return type == Byte || type == Int16 || type == Int32 || type == Int64;
}

}  // namespace

// In an Int32 column "1.000000" is bound as the integer 1, but "1.5" differs from its whole-number
// value and goes as text. Decimal values go as text too.
void KytSmPhGrdBindField(GdbiPreparedStatement& statement, int position, const KytSmPhField& field)
{
    const ZolStringP& value = field.GetBindBuffer();
    const KytSmPhColumnType type = field.GetColumn()->GetType();

    // Numbers go as numbers: not every database takes "1.000000" for an integer or reads a double's text exactly.
    if (value.IsEmpty())
        statement.BindNull(position);
    else if (IsInteger(type) && value.IsNumber() && value.ToDouble() == static_cast<double>(value.ToLong()))
        statement.Bind(position, value.ToLong());
    else if (type == KytSmPhColumnType::Double && value.IsNumber())
        statement.Bind(position, value.ToDouble());
    else
        statement.Bind(position, value.View());
}
