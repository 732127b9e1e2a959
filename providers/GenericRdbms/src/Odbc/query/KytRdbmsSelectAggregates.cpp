/*
 * Runs the inner select with the distinct flag and wraps its reader.
 */
#include "query/KytRdbmsSelectAggregates.h"

#include "query/readers/KytRdbmsDataReader.h"

ZolObjectP<KytIDataReader> KytRdbmsSelectAggregates::Execute()
{
    return ZolMake<KytRdbmsDataReader>(m_select->ExecuteSelect(m_distinct));
}
