#include "api/KytException.h"
#include "system/Places.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <iterator>
#include <malloc.h>
#include <sql.h>

namespace {

std::atomic<int> liveHandles = 0;

}  // namespace

// The program's own definitions come before the driver manager's, so the provider's calls pass through these.

extern "C" SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE parent, SQLHANDLE* handle)
{
    static const auto next = reinterpret_cast<decltype(&SQLAllocHandle)>(dlsym(RTLD_NEXT, "SQLAllocHandle"));
    const SQLRETURN result = next(type, parent, handle);
    liveHandles += SQL_SUCCEEDED(result);
    return result;
}

extern "C" SQLRETURN SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    static const auto next = reinterpret_cast<decltype(&SQLFreeHandle)>(dlsym(RTLD_NEXT, "SQLFreeHandle"));
    const SQLRETURN result = next(type, handle);
    liveHandles -= SQL_SUCCEEDED(result);
    return result;
}

/// There when a sanitizer has taken the heap over.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

std::int64_t HeapBytes()
{
    const auto sanitized = __sanitizer_get_current_allocated_bytes;
    return static_cast<std::int64_t>(sanitized ? sanitized() : mallinfo2().uordblks);
}

/// A sanitizer counts exactly. glibc counts as used the freed blocks that it keeps at hand, which grow for a while.
std::int64_t HeapNoise()
{
    return __sanitizer_get_current_allocated_bytes ? 0 : 4096;
}

std::ptrdiff_t OpenFiles()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

class Leaks : public ProviderTest {
protected:
    /// Ends with a reader and a transaction still open.
    void UseAndClose(KytIConnection& used)
    {
        used.Open();
        EXPECT_EQ(CountRemaining(*ReadPlaces(used)), 2);
        EXPECT_THROW(InsertPlace(used, 1), KytCommandException);
        EXPECT_THROW(RenamePlaces(used, L"id > 0", L"same"), KytCommandException);
        EXPECT_THROW(ReadPlaces(used, L"missing = 1"), KytCommandException);

        const auto transaction = used.BeginTransaction();
        InsertPlace(used, 3);
        const int handlesBefore = liveHandles;
        const auto unfinished = ReadPlaces(used);
        EXPECT_TRUE(unfinished->ReadNext() && unfinished->GetClassDefinition());
        EXPECT_GT(liveHandles, handlesBefore) << "the provider's handles are not being counted";
        used.Close();
    }

    /// On a connection that lasts and on a new one, whose first Open fails.
    void Round()
    {
        UseAndClose(*connection);
        const auto fresh = NewConnection();
        fresh->SetConnectionString(ProviderString(database.ConnectionString(), L"DataStore=missing"));
        EXPECT_THROW(fresh->Open(), ZolException);
        fresh->SetConnectionString(ProviderString(database.ConnectionString()));
        UseAndClose(*fresh);
    }
};

// The leak sanitizer finds what is lost for good; this also finds what piles up within reach.
TEST_P(Leaks, RepeatedUseKeepsNoMemoryHandleOrFile)
{
    constexpr int kWarmUpRounds = 5;
    constexpr int kRounds = 20;
    Execute(kCreatePlaces);
    Execute("create unique index one_name on places (name)");
    Execute("insert into places (id, name) values (1, 'a'), (2, 'b')");
    const int handlesAtFirst = liveHandles;
    Connection().Close();
    for (int round = 0; round < kWarmUpRounds; ++round)
        Round();

    const int handles = liveHandles;
    const std::ptrdiff_t files = OpenFiles();
    const std::int64_t bytes = HeapBytes();
    for (int round = 0; round < kRounds; ++round)
        Round();
    EXPECT_LE((HeapBytes() - bytes) / kRounds, HeapNoise());
    EXPECT_EQ(liveHandles, handles);
    EXPECT_EQ(OpenFiles(), files);

    connection = nullptr;
    EXPECT_EQ(liveHandles, handlesAtFirst);
    EXPECT_EQ(Query("select id, name from places order by id"), (PlainConnection::Rows{"1|a", "2|b"}));
}

RUN_ON_ALL_DATABASES(Leaks);

}  // namespace
