#pragma once

#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// A read that the provider pages itself is fetched in blocks of so many rows, unless the user's settings say
/// otherwise.
inline constexpr std::size_t kOdbcdrPageRows = 10'000;

/// A connection string as it is sent to its driver, and how the provider pages the reads of the connection.
struct OdbcdrStreaming {
    std::string connectionString;
    /// The rows of each block of a read that the provider pages itself; 0 where it reads every result as the driver
    /// hands it over.
    std::size_t pageRows = 0;
    /// Where it pages, the connection attribute that turns the driver's own cursors off.
    SQLINTEGER switchAttribute = 0;
};

/// PostgreSQL's reads are paged unless the string, or the data source that it names with DSN, says UseDeclareFetch=0.
/// The string is sent as it is.
OdbcdrStreaming odbcdr_with_streaming(const std::string& connectionString);
/// A data source named on its own pages its reads only where its entry says UseDeclareFetch=1.
OdbcdrStreaming odbcdr_streaming_of_data_source(const std::string& name);

/// A connection handle for as long as it is connected. Destroying it rolls back what is unfinished and disconnects.
struct OdbcdrLogin : OdbcdrHandle {
    /// `source` is a data source's name, or a whole connection string when it holds ';' or '=', which no name can
    /// hold. A refusal is an OdbcdrError whose message holds no password. A login that has not ended after
    /// `loginTimeout` seconds fails; 0 waits for as long as the driver does.
    ///
    /// Logins through different drivers, and through one driver to different servers, run at once, but for the
    /// drivers that set the process's locale while they connect, whose logins take turns.
    OdbcdrLogin(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                const std::string& password, std::int32_t loginTimeout);
    ~OdbcdrLogin();

    /// Where the provider pages reads, the attribute that turns the driver's own cursors off; else 0.
    SQLINTEGER GetStreamingSwitch() const noexcept { return m_streamingSwitch; }
    /// The rows of each block of a paged read; 0 where reads are not paged.
    std::size_t GetPageRows() const noexcept { return m_pageRows; }

private:
    SQLINTEGER m_streamingSwitch = 0;
    std::size_t m_pageRows = 0;
};
