#pragma once

#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// A driver that streams reads its results from the server in blocks of so many rows.
inline constexpr std::size_t kOdbcdrStreamedRows = 10'000;
inline constexpr std::wstring_view kOdbcdrStreamedRowsText = L"10000";
static_assert(
    [] {
        std::size_t rows = 0;
        for (const wchar_t digit : kOdbcdrStreamedRowsText)
            rows = rows * 10 + static_cast<std::size_t>(digit - L'0');
        return rows;
    }() == kOdbcdrStreamedRows,
    "the block that the driver is told of is the one that the provider counts with");

/// A connection string as it is sent to its driver.
struct OdbcdrStreaming {
    std::string connectionString;
    /// The connection attribute that turns the driver's streaming on and off for the statements executed after it: 0
    /// unless the provider has turned streaming on, where neither the user's string nor its data source said.
    SQLINTEGER switchAttribute = 0;
};

/// The connection string with the settings that make its driver hand a result over as it is read, where the driver
/// is one that holds the whole result otherwise. A setting that the string or its data source gives keeps that value.
OdbcdrStreaming odbcdr_with_streaming(const std::string& connectionString);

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

    /// The attribute that switches the driver's streaming, where the provider chooses it; else 0.
    SQLINTEGER GetStreamingSwitch() const noexcept { return m_streamingSwitch; }

private:
    SQLINTEGER m_streamingSwitch = 0;
};
