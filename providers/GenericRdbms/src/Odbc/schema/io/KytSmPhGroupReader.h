#pragma once

#include "schema/io/KytSmPhReader.h"

#include <span>
#include <vector>

/// Serves the rows of one key out of a reader that is shared with the group readers of other keys, so that one query
/// does for all of them.
///
/// Keys are compared exactly, and neither the order of the shared rows nor the order in which groups are read
/// matters: the first group reader to be read takes in all rows. So read values through the group reader alone.
class KytSmPhGroupReader : public KytSmPhReader {
public:
    bool ReadNext() override;
    ZolStringP GetString(std::wstring_view row, std::wstring_view field) const override;

protected:
    KytSmPhGroupReader(std::wstring_view groupKey, ZolObjectP<KytSmPhReader> reader);

    /// The key of the shared reader's current row. All group readers of one reader must agree on it.
    virtual ZolStringP GetGroupKey() const = 0;
    /// Lets a subclass put into the fields of the shared reader's current row what else is to be kept of it.
    virtual void CompleteRow() {}

    const KytSmPhReader& SharedReader() const { return *m_reader; }

private:
    friend class KytSmPhReader;
    using Record = std::vector<ZolStringP>;

    const Groups& LoadGroups();
    void ReadGroups(Groups& groups);

    ZolStringP m_groupKey;
    ZolObjectP<KytSmPhReader> m_reader;
    /// The current record and those after it.
    std::span<const Record> m_records;
};
