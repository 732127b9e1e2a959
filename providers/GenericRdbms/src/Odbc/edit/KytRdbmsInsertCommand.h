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
    ZolObjectP<KytBatchParameterValueCollection> GetBatchParameterValues() override { return nullptr; }
    /// The same collection each time, which the application fills before Execute: a property value that is a
    /// parameter takes its value from it.
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return m_parameterValues; }

    ZolObjectP<KytIFeatureReader> Execute() override;

private:
    ZolObjectP<KytIdentifier> m_className;
    KytRdbmsClassValues m_values;
    KytRdbmsKeptInserts m_kept;
    const ZolObjectP<KytParameterValueCollection> m_parameterValues = KytParameterValueCollection::Create();
};
