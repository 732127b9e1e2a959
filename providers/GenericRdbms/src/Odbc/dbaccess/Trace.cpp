/*
 * Numbers trace entries for the whole process and writes them to a file if one was opened. The
 * free functions share a single TraceFile, which the first call to ut_trace or ut_is_tracing
 * creates. Entries are counted even without a file, so ut_trace returns rising numbers either way.
 */
#include "dbaccess/Trace.h"

#include "common/ZolStringP.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

double Seconds(const timeval& time)
{
    return std::chrono::duration<double>(std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec))
        .count();
}

class TraceFile {
public:
    static TraceFile& Get()
    {
        // Initialised once even if several threads arrive together, so the environment is read
        // only once.
        static TraceFile instance;
        return instance;
    }

    bool IsOpen() const noexcept { return m_open; }

    std::int64_t Add(std::string_view text)
    {
        // m_open does not change after construction, so it is read without the lock; the atomic
        // count is enough here.
        if (!m_open)
            return ++m_count;
        // The number is taken under the lock too, so entries stand in the file in the order of
        // their numbers.
        const std::scoped_lock guard(m_lock);
        ut_trace_write(++m_count, text);
        return m_count;
    }

private:
    TraceFile()
    {
        if (const char* path = std::getenv("KYT_TRACE_FILE")) {
            // "+log.txt" appends to log.txt, while "log.txt" empties it first. If the file cannot
            // be opened, m_open stays false and entries are only counted.
            const bool append = *path == '+';
            m_file.open(append ? path + 1 : path, append ? std::ios::app : std::ios::trunc);
            m_open = m_file.is_open();
        }
    }

    void ut_trace_write(std::int64_t number, std::string_view text)
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Flushed after each entry, so that the file is complete up to the last one if the process
        // dies.
        m_file << ZolStringP::Format(L"Cum. E: %.2lf, CPU: U %.2lf, S %.2lf", ut_elapsed_seconds() - m_start,
                                     Seconds(usage.ru_utime), Seconds(usage.ru_stime))
               << ZolStringP::Format(L"\n\n!!%d: %s\n%s\n", number, "KYT", text) << std::flush;
    }

    std::mutex m_lock;
    std::ofstream m_file;
    bool m_open = false;
    std::atomic<std::int64_t> m_count = 0;
    double m_start = ut_elapsed_seconds();
};

}  // namespace

std::int64_t ut_trace(std::string_view text)
{
    return TraceFile::Get().Add(text);
}

bool ut_is_tracing()
{
    return TraceFile::Get().IsOpen();
}

double ut_elapsed_seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
