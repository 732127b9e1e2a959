#pragma once

#include "api/expression/KytDataValue.h"
#include "dbaccess/rdbms/RdbmsTypes.h"
#include "query/filter/KytRdbmsFilterProcessor.h"

#include <vector>

/// The identities of the features that a filter selects, exactly as the database has them. They are read whole before
/// anything is written, so that the writes cannot disturb the selection.
struct KytRdbmsSelectedKeys {
    struct Row {
        std::vector<RdbmsValue> key;  ///< one value for each of `properties`
        /// How many selected features have this key: a key that was guessed for a table need not be unique.
        std::int64_t features = 1;
    };

    /// Raises for a null in a key: no comparison finds that row again, so it would be passed over in silence. The
    /// filter's parameters take their values from `parameterValues`, which may be null when it names none.
    KytRdbmsSelectedKeys(KytRdbmsConnection& connection, const KytSmLpClassDefinition& definition,
                         std::wstring_view className, const KytFilter* filter, KytRdbmsCallType callType,
                         const KytParameterValueCollection* parameterValues);

    std::vector<const KytSmLpDataPropertyDefinition*> properties;
    std::vector<Row> rows;
};

/// A key's value as a literal of a filter.
ZolObjectP<KytDataValue> ToLiteral(const RdbmsValue& key);

/// Stands among the property values for one part of the key of whichever row is being written.
class KytRdbmsKeyValue final : public KytValueExpression {
public:
    const RdbmsValue& GetValue() const noexcept { return m_value; }
    void SetValue(RdbmsValue value) { m_value = std::move(value); }

    void Process(KytIExpressionProcessor& processor) const override { ToLiteral(m_value)->Process(processor); }

private:
    RdbmsValue m_value;
};

/// Switches the filter processor's table aliases off for a scope: a DELETE cannot have any.
class UnaliasedFilterProcessor {
public:
    explicit UnaliasedFilterProcessor(KytRdbmsConnection& connection);
    UnaliasedFilterProcessor(const UnaliasedFilterProcessor&) = delete;
    ~UnaliasedFilterProcessor() { m_processor->SetTableAliasing(true); }

    KytRdbmsFilterProcessor* operator->() const noexcept { return m_processor.Peek(); }

private:
    ZolObjectP<KytRdbmsFilterProcessor> m_processor;
};
