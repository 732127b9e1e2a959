#pragma once

#include "query/filter/KytRdbmsFilterProcessor.h"

class KytRdbmsOdbcConnection;

/// The filter processor of an ODBC connection. It names every column that it selects, writes dates as ODBC escapes,
/// and leaves spatial conditions to the connection's spatial manager.
class KytRdbmsOdbcFilterProcessor : public KytRdbmsFilterProcessor {
public:
    explicit KytRdbmsOdbcFilterProcessor(KytRdbmsOdbcConnection& connection);

    ZolStringP FilterToSql(const KytFilter* filter, std::wstring_view className,
                           KytRdbmsSelectMode mode = KytRdbmsSelectMode::Ordinary,
                           KytRdbmsCallType callType = KytRdbmsCallType::Select,
                           const KytRdbmsSelectOptions* options = nullptr, bool forUpdate = false) override;

    bool IsAggregateFunction(std::wstring_view name) const override;
    void ProcessDateTimeValue(const KytDateTimeValue& value) override;
    void ProcessSpatialCondition(const KytSpatialCondition& condition) override;

protected:
    void AppendForUpdate() override {}
    void AppendTableLockHint(KytRdbmsSelectMode mode, bool forUpdate) override;

private:
    KytRdbmsOdbcConnection& m_odbcConnection;
};
