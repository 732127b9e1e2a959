// The number sequences of GdbiCallSet.

#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/SqlText.h"
#include "dbaccess/gdbi/GdbiCallSet.h"
#include "dbaccess/gdbi/GdbiResultSet.h"
#include "dbaccess/gdbi/NamedTransaction.h"
#include "dbaccess/rdbms/RdbmsContext.h"

#include <algorithm>
#include <numeric>

namespace {

// On the table path, a sequence's row has its name in seqid and the last number given out in
// startnum.
constexpr std::wstring_view kSequenceTable = L"F_SEQUENCE";
constexpr std::string_view kFeatureSequence = "F_FEATURESEQ";
constexpr std::string_view kUserSequence = "F_USERSEQ";
// The block that the table path reserves in one update, and the most that the native path reads in
// one query.
constexpr std::size_t kBlockSize = 20;

// An id is what a caller passes, while the name is what the database and the cache know the
// sequence by.
struct SystemSequence {
    std::string_view id;
    std::string_view name;
    /// The table whose identity column stands in for the sequence; empty for whichever was inserted into last.
    std::wstring_view identityTable;
};

// The empty id and "feature" share one sequence. An id that is not listed here is taken as the
// name of a sequence itself.
constexpr SystemSequence kSystemSequences[]{
    {"", kFeatureSequence, L""},
    {"feature", kFeatureSequence, L""},
    {"class", "F_CLASSSEQ", L"F_CLASSDEFINITION"},
    {"plan", "F_PLANSEQ", L"F_SPATIALCONTEXT"},
    {"plan_group", "F_PLANGROUPSEQ", L"F_SPATIALCONTEXTGROUP"},
};

// IsSequenceAssigned compares these exactly, so it knows a table and column only in lower case.
constexpr std::pair<std::wstring_view, std::wstring_view> kIdentityColumns[]{
    {L"f_classdefinition", L"classid"},
    {L"f_spatialcontext", L"scid"},
    {L"f_spatialcontextgroup", L"scgid"},
};

[[noreturn]] void ThrowUnknown(std::string_view name)
{
    throw GdbiException::Create(Message(RdbmsMessage::UnknownSequence, name));
}

/// A sequence's name stands unquoted in a statement, so it must be a plain word.
bool IsPlainWord(std::string_view name)
{
    // An empty name would pass, but NextSequenceNumber has turned the empty id into the feature
    // sequence before a name gets here.
    return std::ranges::all_of(ZolStringP(name), [](wchar_t character) {
        return ZolStringUtility::IsLetter(character) || ZolStringUtility::IsDigit(character) || character == L'_';
    });
}

}  // namespace

// Where the database numbers rows by identity columns alone, each call asks it afresh. Otherwise
// numbers come out of m_sequence, which is filled a block at a time.
std::int64_t GdbiCallSet::NextSequenceNumber(std::string_view id)
{
    const auto system = std::ranges::find(kSystemSequences, id, &SystemSequence::id);
    const std::string_view name = system == std::end(kSystemSequences) ? id : system->name;

    const RdbmsDriverVector& driver = *Connected().driver;
    if (!HasSequences())
        return NextIdentitySequence(name);

    // Numbers are kept for one sequence only. A call for another name drops what is left of the
    // block, so gaps in the numbering are normal.
    if (m_sequence.name != name || m_sequence.numbers.empty())
        m_sequence = {std::string(name),
                      driver.SupportsSequences() ? NextNativeSequence(name) : NextTableSequence(name)};
    // Still empty after a fetch means that the database has no row for that name.
    if (m_sequence.numbers.empty())
        ThrowUnknown(name);
    const std::int64_t number = m_sequence.numbers.back();
    m_sequence.numbers.pop_back();
    return number;
}

std::int64_t GdbiCallSet::NextIdentitySequence(std::string_view name)
{
    // The search is by name, as the caller has already translated the id. F_FEATURESEQ is listed
    // twice, both times without a table, so it asks for the last insert of all.
    const auto system = std::ranges::find(kSystemSequences, name, &SystemSequence::name);
    if (system == std::end(kSystemSequences))
        ThrowUnknown(name);
    std::int64_t number = 0;
    // This reads a number that an insert has already produced and reserves none, so the insert
    // must come first.
    Check(rdbms_last_identity(*m_context, system->identityTable, number));
    return number;
}

std::vector<std::int64_t> GdbiCallSet::NextNativeSequence(std::string_view name)
{
    if (!IsPlainWord(name))
        ThrowUnknown(name);
    // Each row that the query yields draws one number. Without a where clause the feature sequence
    // draws one for each row of F_SEQUENCE, which is how one query brings a block.
    ZolStringP sql = ZolStringP::Format(L"select %s.nextval from %s", name, kSequenceTable);
    if (name != kFeatureSequence)
        sql += L" where seqid = " + QuoteLiteral(ZolStringP(name));

    const std::size_t wanted = name == kFeatureSequence || name == kUserSequence ? kBlockSize : 1;
    std::vector<std::int64_t> numbers;
    // The size is tested first, so no row is read beyond those wanted. Each number goes to the
    // front because NextSequenceNumber takes from the back: 5, 6, 7 are stored as 7, 6, 5 and 5 is
    // given out first.
    for (GdbiResultSet rows(Prepare(sql), RdbmsExecution::BeforeFetch); numbers.size() < wanted && rows.ReadNext();)
        numbers.insert(numbers.begin(), rows.GetColumnAt(1).GetInt64());
    return numbers;
}

// In a transaction, so that the top that is read is the one that this update has set.
std::vector<std::int64_t> GdbiCallSet::NextTableSequence(std::string_view name)
{
    const ZolStringP seqid = QuoteLiteral(ZolStringP(name));
    NamedTransaction transaction(*this, "NextTableSequence");
    RunSql(
        ZolStringP::Format(L"update %s set startnum=startnum+%d where seqid=%s;", kSequenceTable, kBlockSize, seqid));

    std::vector<std::int64_t> numbers;
    GdbiResultSet top(Prepare(ZolStringP::Format(L"select startnum from %s where seqid=%s;", kSequenceTable, seqid)));
    if (top.ReadNext()) {
        numbers.resize(kBlockSize);
        // The updated startnum is the last number of the block: raised from 100 to 120, it gives
        // 120 - 20 + 1 = 101 up to 120.
        std::iota(numbers.begin(), numbers.end(), top.GetColumnAt(1).GetInt64() - std::ssize(numbers) + 1);
    }
    transaction.Commit();
    return numbers;
}

// Also true of a database with neither sequences nor identity columns, since the table F_SEQUENCE
// then serves as the source.
bool GdbiCallSet::HasSequences() const
{
    return m_context->driver->SupportsSequences() || !m_context->driver->SupportsIdentity();
}

// False only where the database has identity columns and this is one of the three that number
// themselves.
bool GdbiCallSet::IsSequenceAssigned(std::wstring_view table, std::wstring_view column) const
{
    return !m_context->driver->SupportsIdentity() ||
           std::ranges::count(kIdentityColumns, std::pair(table, column)) == 0;
}
