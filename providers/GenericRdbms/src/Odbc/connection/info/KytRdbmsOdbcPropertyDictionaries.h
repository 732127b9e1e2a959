#pragma once

#include "connection/KytRdbmsConnection.h"
#include "connection/info/KytRdbmsPropertyDictionary.h"

/// The settings of an ODBC connection. The data sources to choose from are listed once, when it is made.
class KytRdbmsOdbcConnectionPropertyDictionary final : public KytRdbmsPropertyDictionary {
public:
    /// Without a connection the settings go nowhere.
    explicit KytRdbmsOdbcConnectionPropertyDictionary(KytRdbmsConnection* connection);
};

/// The settings that describe, create or destroy a data store.
class KytRdbmsOdbcDataStorePropertyDictionary final : public KytRdbmsDataStorePropertyDictionary {
public:
    explicit KytRdbmsOdbcDataStorePropertyDictionary(KytRdbmsDataStoreUse use);
};
