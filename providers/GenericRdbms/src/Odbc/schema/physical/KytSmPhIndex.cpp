/*
 * Gives an index its weight, its XML form and its commit rules, on top of the column handling it
 * shares with other database objects. The owner comes from the table, which must therefore have
 * one.
 */
#include "schema/physical/KytSmPhIndex.h"

#include "schema/physical/KytSmPhOwner.h"

#include <algorithm>
#include <limits>
#include <ostream>

KytSmPhIndex::KytSmPhIndex(std::wstring_view name, KytSmPhTable& table, bool unique, KytSchemaElementState state)
    : KytSmPhDbObject(name, ZolRequire(table.PeekOwner()), state), m_table(table), m_unique(unique)
{
}

std::int32_t KytSmPhIndex::GetWeight() const
{
    using enum KytSmPhColumnType;
    constexpr std::int64_t kUseless = 10000;
    std::int64_t weight = 0;
    for (const auto& column : *GetColumns()) {
        const KytSmPhColumnType type = column->GetType();
        // An integer column of 4 bytes beside a BLOB weighs 4 + 10000 = 10004.
        weight += type == BLOB || type == Geom || type == Unknown ? kUseless : column->GetBinarySize();
    }
    // The sum is kept in 64 bits and capped here, so very wide columns cannot wrap round to a
    // negative weight.
    return static_cast<std::int32_t>(std::min<std::int64_t>(weight, std::numeric_limits<std::int32_t>::max()));
}

void KytSmPhIndex::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<dbmsIndex name=\"%ls\" unique=\"%ls\" table=\"%ls\">\n", GetName(),
                              m_unique ? L"true" : L"false", m_table.GetName());
    KytSmPhDbObject::XmlSerialize(out, ref);
    out << "</dbmsIndex>\n";
}

bool KytSmPhIndex::CheckCommitDependencies(bool fromParent, bool beforeParent) const
{
    // Refuses a call from the parent while the table does not exist, and a call before the parent
    // while the index itself does not.
    return !(fromParent && !m_table.GetExists()) && !(beforeParent && !GetExists());
}

void KytSmPhIndex::Discard()
{
    m_table.RemoveIndex(*this);
}
