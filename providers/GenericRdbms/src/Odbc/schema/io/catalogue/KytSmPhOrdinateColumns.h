#pragma once

#include "schema/physical/KytSmNames.h"

#include <string_view>

class KytSmPhColumn;
class KytSmPhDbObject;

/// The columns of a table or view that make up its default geometry. They are borrowed from it.
///
/// This is the one rule for the readers, which hide these columns, and for the logical class, which shows them as a
/// point: the connection asks for a default geometry; there are number columns named X and Y, in any case; and no
/// column has the geometry's name, nor a property column in another case. A number column Z then adds the elevation.
struct KytSmPhOrdinateColumns {
    static constexpr std::wstring_view kPropertyName = KytSmName::Geometry;

    const KytSmPhColumn* x = nullptr;
    const KytSmPhColumn* y = nullptr;
    const KytSmPhColumn* z = nullptr;

    /// All null when the object has no default geometry.
    static KytSmPhOrdinateColumns Find(const KytSmPhDbObject& dbObject);

    explicit operator bool() const noexcept { return x != nullptr; }
    bool IsOrdinateColumn(const KytSmPhColumn& column) const noexcept
    {
        return &column == x || &column == y || &column == z;
    }
};
