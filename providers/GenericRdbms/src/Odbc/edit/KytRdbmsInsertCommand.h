#pragma once

#include "api/commands/feature/KytIInsert.h"
#include "connection/KytRdbmsCommand.h"
#include "edit/KytRdbmsEdit.h"
#include "edit/KytRdbmsKeptInserts.h"

/// Writes one new object for each Execute, with the values that the provider or the database generates for it.
/// Those never enter the application's own collection. It keeps the statements that it has prepared for the next
/// Execute, which mostly writes the same columns of the same table.
class KytRdbmsInsertCommand final : public KytRdbmsCommand<KytIInsert> {
public:
    using KytIInsert::SetClassName;
    using KytRdbmsCommand::KytRdbmsCommand;

    ZolObjectP<KytIdentifier> GetClassName() const override { return m_className; }
    void SetClassName(ZolObjectP<KytIdentifier> name) override;

    ZolObjectP<KytPropertyValueCollection> GetPropertyValues() override;
    /// The same collection each time. When it is not empty, Execute writes one object for each of its entries, in
    /// which a property value that is a parameter takes its value from the entry: all of them, or none.
    ZolObjectP<KytBatchParameterValueCollection> GetBatchParameterValues() override { return m_batch; }
    /// The same collection each time, which the application fills before Execute: without a batch, a property value
    /// that is a parameter takes its value from it.
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return m_parameterValues; }

    ZolObjectP<KytIFeatureReader> Execute() override;

private:
    /// Its reader has one row for each entry of the batch, in its order, with the identity that the entry's object
    /// has been given or has had generated.
    ZolObjectP<KytIFeatureReader> ExecuteBatch(const ZolObjectP<KytPropertyValueCollection>& values);

    ZolObjectP<KytIdentifier> m_className;
    KytRdbmsClassValues m_values;
    KytRdbmsKeptInserts m_kept;
    const ZolObjectP<KytParameterValueCollection> m_parameterValues = KytParameterValueCollection::Create();
    const ZolObjectP<KytBatchParameterValueCollection> m_batch = KytBatchParameterValueCollection::Create();
};
