/*
 * Gives every kind of command a fixed number, through which a command interface and its connection
 * agree on what to create.
 */
#pragma once

#include <cstdint>

/// What KytIConnection::CreateCommand is asked for. Each command interface names its own type as `kType`.
enum class KytCommandType : std::int32_t {
    Select = 0,
    Insert = 1,
    Delete = 2,
    Update = 3,
    DescribeSchema = 4,
    DescribeSchemaMapping = 5,
    ApplySchema = 6,
    DestroySchema = 7,
    ActivateSpatialContext = 8,
    CreateSpatialContext = 9,
    DestroySpatialContext = 10,
    GetSpatialContexts = 11,
    // The numbering has gaps, here from 12 to 14, so these values do not serve as indexes into a
    // dense table.
    SQLCommand = 15,
    AcquireLock = 16,
    GetLockInfo = 17,
    GetLockedObjects = 18,
    GetLockOwners = 19,
    ReleaseLock = 20,
    ActivateLongTransaction = 21,
    DeactivateLongTransaction = 22,
    CommitLongTransaction = 23,
    CreateLongTransaction = 24,
    GetLongTransactions = 25,
    RollbackLongTransaction = 27,
    SelectAggregates = 47,
    CreateDataStore = 48,
    DestroyDataStore = 49,
    ListDataStores = 50,
    // 0xA2C3 is 41667, too large for a signed 16-bit integer.
    CreateSpatialIndex = 0xA2C3,
    DestroySpatialIndex = 0xA2C4,
    GetSpatialIndexes = 0xA2C5,
};
