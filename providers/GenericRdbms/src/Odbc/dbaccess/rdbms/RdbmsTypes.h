#pragma once

// The codes and records that the call layer, its driver and the call wrappers share. Narrow text is UTF-8.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class [[nodiscard]] RdbmsStatus{
    Success = 0,
    Failure = 8881,
    OutOfMemory = 8882,
    TooManyConnections = 8883,
    EndOfFetch = 8884,
    DuplicateKey = 8885,
    LoginRefused = 8886,
    NoSuchColumn = 8888,
    NoCursor = 8889,
    NoCurrentRow = 88810,
    NoSuchObject = 88812,
    NotConnected = 88813,
    ObjectExists = 88815,
    ZeroLengthString = 88816,
    UnsupportedColumnType = 88817,
    LockConflict = 88818,
    DataTruncated = 88819,
    GeometryConversion = 88820,
    CurrentOfCursorNotFound = 88822,
    CurrentOfClauseNotFound = 88823,
    CursorNotForUpdate = 88824,
    InvalidObjectType = 88828,
    PermissionDenied = 88879,
};

enum class RdbmsType {
    String = 7770,
    Character = 7771,
    Int16 = 7772,
    FixedString = 7773,
    Int32 = 7774,
    Single = 7775,
    Blob = 7776,
    Clob = 7777,
    Double = 7778,
    DateTime = 77710,
    Long = 77711,  ///< a whole decimal of up to ten digits
    Geometry = 77712,
    DeferredLob = 77713,
    WideString = 77714,
    Int64 = 77715,
    Boolean = 77716,
};

using RdbmsBytes = std::vector<std::uint8_t>;

/// A null parameter. Some databases tell a null that stands for bytes from any other.
struct RdbmsNull {
    bool binary = false;

    auto operator<=>(const RdbmsNull&) const = default;
};

/// The value of a statement's parameter. Dates and times travel as text.
using RdbmsValue = std::variant<RdbmsNull, std::int64_t, double, std::string, RdbmsBytes>;

/// BeforeFetch tells the driver that the first rows are wanted at once, so that it can bring them along. Returning is
/// for a write whose statement also returns rows, such as an INSERT that returns its generated key: its change
/// counts as any other write's does. Streamed is for a query whose result can be of any size: where the provider
/// chooses, its driver hands it over as it is read, unless the statement's last result was too small to gain by it.
/// StreamedTypesKnown is the same for a caller that takes its columns' types from elsewhere, such as the schema: a
/// driver that can describe an expression's type only once it holds the result may then hand it over too.
enum class RdbmsExecution { Plain, BeforeFetch, Returning, Streamed, StreamedTypesKnown };

/// What is done with a savepoint of the open transaction: it is set, the work done since is undone, or it is
/// forgotten.
enum class RdbmsSavepoint { Set, RollBack, Release };

/// The form in which a column's values are fetched: one that holds every value the column can have.
enum class RdbmsStorage { Integer, Real, Text, Bytes };

/// One column of a query's result.
struct RdbmsColumnInfo {
    std::string name;
    RdbmsType type = RdbmsType::String;
    /// Characters for text, else bytes; 0 when there is no known bound.
    std::int64_t size = 0;
    bool nullable = true;
    RdbmsStorage storage = RdbmsStorage::Text;
    /// The bytes that any one value fits in; 0 for a long column, whose values have no such bound.
    std::size_t width = 0;
    /// Whether the values are numbers that are fetched as text, to keep every digit.
    bool isDecimal = false;
};

/// Where a fetch puts one column's values.
struct RdbmsColumnBuffer {
    static constexpr std::int64_t kNull = -1;

    RdbmsStorage storage = RdbmsStorage::Text;
    /// Row r begins at r * width, and text ends there with a terminator.
    std::size_t width = 0;
    bool isDecimal = false;
    std::string data;
    /// The null indicators: each row's length in bytes, or kNull.
    std::vector<std::int64_t> lengths;
    /// Whether a value may be longer than the width holds. The fetch then reads such a value whole into `longValues`
    /// at its row, where it is kept until the next fetch; else a longer value is a failure.
    bool mayOutgrow = false;
    std::vector<std::string> longValues = {};

    /// The longest value that the width holds.
    std::size_t Room() const noexcept { return storage == RdbmsStorage::Text && width > 0 ? width - 1 : width; }
    /// The bytes of a row's value that is not NULL, wherever they are.
    std::string_view ValueAt(std::size_t row) const noexcept
    {
        const auto length = static_cast<std::size_t>(lengths[row] > 0 ? lengths[row] : 0);
        if (length > Room())
            return {longValues[row].data(), length};
        return {data.data() + row * width, length};
    }
    /// Puts a value at a row as the fetch would have, and its length or kNull.
    void Assign(std::size_t row, std::int64_t length, std::string_view bytes)
    {
        lengths[row] = length;
        if (bytes.size() > Room()) {
            longValues.resize(lengths.size());
            longValues[row] = bytes;
            return;
        }
        char* const at = data.data() + row * width;
        std::ranges::copy(bytes, at);
        if (bytes.size() < width)
            at[bytes.size()] = '\0';
    }
};

/// A table or view in the catalogue.
struct RdbmsObjectEntry {
    static constexpr char kTable = 'T';
    static constexpr char kView = 'V';

    std::string name;
    char type = kTable;
};

/// A column in the catalogue.
struct RdbmsColumnEntry {
    std::string name;
    std::string typeName;  ///< "varchar", "integer", "unsupported", ...
    std::int32_t size = 0;
    std::int32_t scale = 0;
    bool nullable = true;
    bool autoincrement = false;
    std::int32_t position = 0;  ///< from 1
};

struct RdbmsVendorInfo {
    std::string name;
    std::int32_t version;
    std::int32_t release;
    std::int32_t maxPrecision;
    std::int32_t minScale;
    std::int32_t maxScale;
    std::int32_t minLength;
    std::int32_t maxLength;
    std::int32_t arraySize;  ///< the rows of one fetch
};
