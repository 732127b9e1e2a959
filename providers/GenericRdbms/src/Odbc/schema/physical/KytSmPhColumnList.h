#pragma once

#include "common/ZolStringCollection.h"

class KytSmPhMgr;

/// A list of column names, and its form as one stored text. It borrows its manager.
class KytSmPhColumnList : public ZolStringCollection {
public:
    explicit KytSmPhColumnList(const KytSmPhMgr& manager) : m_manager(manager) {}

    /// Splits the text at the separator characters; what stands between double quotes is one name.
    static ZolObjectP<KytSmPhColumnList> Create(const KytSmPhMgr& manager, std::wstring_view text = {},
                                                std::wstring_view separators = L" ,");

    /// The name as it stands in SQL.
    ZolStringP GetDbString(std::int32_t index) const;
    /// A text that Create reads back: a name is quoted where it would otherwise fall apart.
    ZolStringP ToString(std::wstring_view separator = L", ") const;

private:
    const KytSmPhMgr& m_manager;
};
