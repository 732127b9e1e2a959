#pragma once

#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// A read that the provider pages itself is fetched in blocks of so many rows, unless the user's settings say
/// otherwise.
inline constexpr std::size_t kOdbcdrPageRows = 10'000;

/// A connection string as it is sent to its driver, how the provider pages the reads of the connection, and how the
/// driver keeps the results that the provider does not page.
struct OdbcdrStreaming {
    std::string connectionString;
    /// The rows of each block of a read that the provider pages itself; 0 where it reads every result as the driver
    /// hands it over.
    std::size_t pageRows = 0;
    /// Where it pages, the connection attribute that turns the driver's own cursors off.
    SQLINTEGER switchAttribute = 0;
    /// Whether the driver is known to hold every such result whole, so that no later statement can take its rest
    /// away. Where it pages, that holds only once the switch has turned the driver's cursors off.
    bool holdsResults = false;
    /// Whether the driver steps through a forward-only result of a statement without parameters as it is read, where
    /// it holds every other result whole.
    bool steps = false;
    /// Whether it steps because the provider told it to, where neither the string nor its data source said: only a
    /// read whose caller knows its columns' types then steps, and every other keeps the typing that it has without.
    bool stepsWhereChosen = false;
};

/// PostgreSQL's reads are paged unless the string, or the data source that it names with DSN, says UseDeclareFetch=0.
/// SQLite's driver is told StepAPI=1 unless the string or its data source gives StepAPI. Else the string is sent as
/// it is.
OdbcdrStreaming odbcdr_with_streaming(const std::string& connectionString);
/// A data source named on its own pages its reads only where its entry says UseDeclareFetch=1, and steps only where
/// it says StepAPI=1.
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
    /// As OdbcdrStreaming says.
    bool HoldsResults() const noexcept { return m_holdsResults; }
    bool Steps() const noexcept { return m_steps; }
    bool StepsWhereChosen() const noexcept { return m_stepsWhereChosen; }

private:
    SQLINTEGER m_streamingSwitch = 0;
    std::size_t m_pageRows = 0;
    bool m_holdsResults = false;
    bool m_steps = false;
    bool m_stepsWhereChosen = false;
};
