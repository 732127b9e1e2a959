#pragma once

/// What kind of columns hold a geometry.
enum class KytRdbmsOvGeometricColumnType {
    Default = 0,    ///< the provider decides
    Binary = 1,     ///< one binary column holds the whole geometry
    Ordinates = 5,  ///< a number column for each of a point's X, Y and optional Z
};

/// In what form those columns hold it.
enum class KytRdbmsOvGeometricContentType {
    Default = 0,    ///< the provider decides
    ByteArray = 1,  ///< the geometry's byte-array form, ISO WKB
    Ordinates = 6,
};
