#pragma once

#include "schema/physical/KytSmPhDbObject.h"

class KytSmPhTable;

/// An index of a table. Its columns are the table's that it covers, in key order.
class KytSmPhIndex : public KytSmPhDbObject {
public:
    bool GetIsUnique() const noexcept { return m_unique; }
    KytSmPhTable& PeekTable() const noexcept { return m_table; }

    void AddColumn(ZolObjectP<KytSmPhColumn> column) { GetColumns()->Add(std::move(column)); }
    /// About the size of a key; 10000 for each column that is no use in one.
    std::int32_t GetWeight() const;

    /// The columns are the table's, which reports their errors.
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override
    {
        return KytSmSchemaElement::ChainErrors(std::move(cause));
    }
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    KytSmPhIndex(std::wstring_view name, KytSmPhTable& table, bool unique, KytSchemaElementState state);

private:
    bool CheckCommitDependencies(bool fromParent, bool beforeParent) const override;
    void Discard() override;

    KytSmPhTable& m_table;
    bool m_unique;
};

class KytSmPhSpatialIndex : public KytSmPhIndex {
protected:
    using KytSmPhIndex::KytSmPhIndex;
};

using KytSmPhIndexCollection = KytSmNamedCollection<KytSmPhIndex>;
