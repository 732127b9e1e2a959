#pragma once

#include "common/ZolStringP.h"

class KytSmPhMgr;
class KytSmPhOwner;

// The pieces that the metaschema's where clauses share.

/// The text as a literal; null when it is empty.
ZolStringP KytSmPhMtLiteral(const KytSmPhMgr& manager, std::wstring_view text);

/// The condition that a column holds the table's name, as given or in the metaschema's form.
ZolStringP KytSmPhMtIsTable(const KytSmPhMgr& manager, std::wstring_view column, std::wstring_view table);

/// The clause that selects by pktablename and fktablename, with `both` or with either. One empty name is left out of
/// it; two select nothing.
ZolStringP KytSmPhMtWhereTables(const KytSmPhMgr& manager, std::wstring_view pkTable, std::wstring_view fkTable,
                                bool both);

/// The condition that a row of f_schemainfo describes the data store rather than a feature schema.
ZolStringP KytSmPhMtIsDataStoreRow(KytSmPhOwner& owner);
