#pragma once

#include "api/commands/KytICommand.h"
#include "api/connection/KytIPropertyDictionary.h"

/// Steps through data stores. It starts before the first one.
class KytIDataStoreReader : public ZolIDisposable {
public:
    virtual ZolStringP GetName() const = 0;
    virtual ZolStringP GetDescription() const = 0;
    /// Whether the store was made by the provider, and so can hold schemas of the application's own.
    virtual bool IsProviderDataStore() const = 0;
    virtual ZolObjectP<KytIPropertyDictionary> GetDataStoreProperties() const = 0;

    virtual bool ReadNext() = 0;
    virtual void Close() = 0;
};

/// Lists the data stores that the connection can reach.
class KytIListDataStores : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::ListDataStores;

    virtual bool GetIncludeNonProviderDataStores() const = 0;
    virtual void SetIncludeNonProviderDataStores(bool include) = 0;

    virtual ZolObjectP<KytIDataStoreReader> Execute() = 0;
};

/// Creates the data store that its properties describe.
class KytICreateDataStore : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::CreateDataStore;

    /// Filled in place.
    virtual ZolObjectP<KytIPropertyDictionary> GetDataStoreProperties() = 0;
    virtual void Execute() = 0;
};

/// Removes the data store that its properties name, with everything in it.
class KytIDestroyDataStore : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DestroyDataStore;

    /// Filled in place.
    virtual ZolObjectP<KytIPropertyDictionary> GetDataStoreProperties() = 0;
    virtual void Execute() = 0;
};
