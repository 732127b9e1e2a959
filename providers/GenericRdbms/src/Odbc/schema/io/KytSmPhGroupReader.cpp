#include "schema/io/KytSmPhGroupReader.h"

#include <exception>
#include <unordered_map>

struct KytSmPhReader::Groups {
    /// Where each field's value stands in a record.
    std::unordered_map<const KytSmPhField*, std::size_t> positions;
    std::unordered_map<ZolStringP, std::vector<KytSmPhGroupReader::Record>> records;
    /// Why the rows are incomplete. The shared reader cannot start again, so every group fails alike.
    std::exception_ptr failure;
};

KytSmPhGroupReader::KytSmPhGroupReader(std::wstring_view groupKey, ZolObjectP<KytSmPhReader> reader)
    : m_groupKey(groupKey), m_reader(std::move(reader))
{
    // Only the cursor is this reader's own; the manager and the rows are the shared reader's.
    SetSubReadWrite(m_reader);
}

bool KytSmPhGroupReader::ReadNext()
{
    if (IsEOF())
        return false;
    if (IsBOF()) {
        const auto& records = LoadGroups().records;
        if (const auto group = records.find(m_groupKey); group != records.end())
            m_records = group->second;
    } else {
        m_records = m_records.subspan(1);
    }
    return MoveTo(!m_records.empty());
}

ZolStringP KytSmPhGroupReader::GetString(std::wstring_view row, std::wstring_view field) const
{
    CheckCurrentRow();
    return m_records.front()[m_reader->m_groups->positions.at(&RequireField(row, field))];
}

const KytSmPhReader::Groups& KytSmPhGroupReader::LoadGroups()
{
    std::shared_ptr<Groups>& groups = m_reader->m_groups;
    if (!groups) {
        groups = std::make_shared<Groups>();
        try {
            ReadGroups(*groups);
        } catch (...) {
            groups->failure = std::current_exception();
        }
    }
    if (groups->failure)
        std::rethrow_exception(groups->failure);
    return *groups;
}

void KytSmPhGroupReader::ReadGroups(Groups& groups)
{
    std::vector<ZolObjectP<KytSmPhField>> fields;
    if (const auto rows = m_reader->GetRows())
        for (const auto& row : *rows)
            fields.insert(fields.end(), row->GetFields()->begin(), row->GetFields()->end());
    for (const auto& field : fields)
        groups.positions.emplace(field.Peek(), groups.positions.size());

    for (bool onRow = m_reader->IsBOF() ? m_reader->ReadNext() : !m_reader->IsEOF(); onRow;
         onRow = m_reader->ReadNext()) {
        CompleteRow();
        Record& record = groups.records[GetGroupKey()].emplace_back();
        for (const auto& field : fields)
            record.push_back(m_reader->GetString(field->GetRow()->GetName(), field->GetName()));
    }
}
