#pragma once

#include "edit/KytRdbmsPvcInsertHandler.h"
#include "edit/KytRdbmsPvcUpdateHandler.h"

#include <vector>

/// The values that go into one class's table, and the handler that writes them.
struct KytRdbmsPvcOperation {
    const KytSmLpClassDefinition* definition;
    ZolObjectP<KytPropertyValueCollection> values;
    KytRdbmsPvcHandler* handler;
    /// The object property's name when its values lie in the containing class's table; else empty.
    ZolStringP name = {};

    /// Whether `values` are those of the containing class's operation, which writes them.
    bool IsShared() const noexcept { return !name.IsEmpty(); }
};

using KytRdbmsPvcOperations = std::vector<KytRdbmsPvcOperation>;

/// Splits a flat collection of property values, whose names may lead through object properties, into one operation
/// for each table: the class's own first, then those of its object properties with their join values.
/// It borrows the connection, and the operations borrow its handlers.
class KytRdbmsPvcProcessor {
public:
    /// The insert handler prepares its statements through the kept ones, when there are.
    explicit KytRdbmsPvcProcessor(KytRdbmsConnection& connection, KytRdbmsKeptInserts* kept = nullptr)
        : m_insertHandler(connection, kept), m_updateHandler(connection)
    {
    }
    virtual ~KytRdbmsPvcProcessor() = default;

    /// The operations get copies of the entries that have a value.
    virtual KytRdbmsPvcOperations Process(const KytPropertyValueCollection& values,
                                          const KytSmLpClassDefinition& definition, bool forUpdate);

private:
    KytRdbmsPvcInsertHandler m_insertHandler;
    KytRdbmsPvcUpdateHandler m_updateHandler;
};
