/*
 * Names the column types; their order is the index into kTraits.
 */
#pragma once

enum class KytSmPhColumnType {
    BLOB,
    Date,
    Decimal,
    Single,
    Double,
    Geom,
    Bool,
    Byte,
    Int16,
    Int32,
    Int64,
    String,
    Unknown
};
