#pragma once

#include "common/ZolStringP.h"

/// Which table holds the objects of a derived class.
enum class KytRdbmsOvTableMappingType {
    Default = 0,   ///< none set: a class follows its schema, and a schema the provider
    Concrete = 1,  ///< the class's own, with columns for the inherited properties too
    Base = 3,      ///< its base class's
};

/// Converts between table-mapping types and their names: "Default", "Concrete" and "Base".
struct KytRdbmsOvTableMappingMapper {
    /// An unknown name gives Default and clears `*found`; without `found` it raises a KytSchemaException.
    static KytRdbmsOvTableMappingType String2Type(std::wstring_view name, bool* found = nullptr);
    static ZolStringP Type2String(KytRdbmsOvTableMappingType type);
};
