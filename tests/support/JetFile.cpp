/*
 * Builds a whole database of six pages in memory and then writes them in order, so that a page's
 * index in the vector is its number in the file. Values become cells, cells become rows, and rows
 * are packed into data pages. The pages refer to each other by number: the catalog's row names the
 * table's definition page, a definition points to its usage maps on page 1, and a data page points
 * back to its definition. Both the catalog and the table have a single data page, which limits how
 * much they hold. The layout is finished before the file is opened, so an exception thrown on the
 * way leaves an earlier file untouched.
 */
#include "support/JetFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

// The Jet 3 layout, as mdbtools' HACKING describes it: 2 KiB pages, one-byte offsets within a row.
constexpr std::size_t kPageSize = 2048;
constexpr std::uint32_t kCatalogPage = 2;  // where a reader looks for the catalog's table definition
constexpr std::uint32_t kMapsPage = 1;

// The values are written into the table definition as they are, so they are part of the file
// format.
enum class ColumnType : std::uint8_t { Short = 0x03, Long = 0x04, Double = 0x07, Text = 0x0A, LongBinary = 0x0B };

using Page = std::array<std::uint8_t, kPageSize>;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, whatever the byte order of the machine: 0x0409 becomes 09 04. Bits above the
// sixteenth are dropped.
void Put16(std::uint8_t* at, std::uint32_t value)
{
    at[0] = value & 0xFF;
    at[1] = (value >> 8) & 0xFF;
}

void Put32(std::uint8_t* at, std::uint32_t value)
{
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

void Append16(Bytes& bytes, std::uint32_t value)
{
    bytes.push_back(value & 0xFF);
    bytes.push_back((value >> 8) & 0xFF);
}

void Append32(Bytes& bytes, std::uint32_t value)
{
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

/// A row pointer: the page in the upper three bytes, the row on that page in the lowest.
std::uint32_t RowPointer(std::uint32_t page, std::uint32_t row)
{
    // Row 2 of page 1 is 0x102. The row must be below 256, or it would run into the page number.
    return (page << 8) | row;
}

struct Column {
    std::string name;
    ColumnType type;
};

// Decides in which part of a row a column lies. RowBytes and DefinitionPage both ask here, and
// must agree for a reader to find the values.
bool IsFixed(ColumnType type)
{
    return type != ColumnType::Text && type != ColumnType::LongBinary;
}

std::uint16_t FixedLength(ColumnType type)
{
    switch (type) {
    case ColumnType::Short:
        return 2;
    case ColumnType::Long:
        return 4;
    case ColumnType::Double:
        return 8;
    default:
        return 0;
    }
}

/// A cell already laid out: fixed bytes, or the bytes of a variable column; empty and null for a null.
struct Cell {
    Bytes bytes;
    bool null = false;
};

// The value must hold the alternative that fits the column's type, or std::get throws; a null fits
// any column.
Cell CellOf(const Column& column, const JetFile::Value& value)
{
    Cell cell;
    if (std::holds_alternative<std::monostate>(value)) {
        cell.null = true;
        // A null in a fixed column still takes up its width, so that the fixed columns after it
        // stay at the offsets that the definition gives. For a variable column the length is 0.
        cell.bytes.assign(FixedLength(column.type), 0);
        return cell;
    }
    switch (column.type) {
    case ColumnType::Short:
        Append16(cell.bytes, static_cast<std::uint16_t>(std::get<std::int32_t>(value)));
        break;
    case ColumnType::Long:
        Append32(cell.bytes, static_cast<std::uint32_t>(std::get<std::int32_t>(value)));
        break;
    case ColumnType::Double: {
        const double number = std::get<double>(value);
        std::uint64_t bits;
        // Copies the bits of the double, which are then appended with the lower half first, as the
        // other numbers are.
        std::memcpy(&bits, &number, sizeof bits);
        Append32(cell.bytes, static_cast<std::uint32_t>(bits));
        Append32(cell.bytes, static_cast<std::uint32_t>(bits >> 32));
        break;
    }
    case ColumnType::Text:
    case ColumnType::LongBinary: {
        const std::string& text = std::get<std::string>(value);
        cell.bytes.assign(text.begin(), text.end());
        break;
    }
    }
    return cell;
}

/// One row as a Jet 3 reader cracks it: the column count, the fixed columns, the variable ones, then backwards from
/// the end the null mask, the count of variable columns, their offsets and the offset of the end of the data.
Bytes RowBytes(const std::vector<Column>& columns, const std::vector<JetFile::Value>& values)
{
    if (values.size() != columns.size())
        throw std::invalid_argument("a row of the Jet file has the wrong number of values");
    // The braces make a vector of one byte, the column count; parentheses would make one of that
    // many zeros.
    Bytes row{static_cast<std::uint8_t>(columns.size())};
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < columns.size(); ++i)
        cells.push_back(CellOf(columns[i], values[i]));
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (IsFixed(columns[i].type))
            row.insert(row.end(), cells[i].bytes.begin(), cells[i].bytes.end());
    std::vector<std::uint8_t> varOffsets;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!IsFixed(columns[i].type)) {
            // Offsets count from the start of the row, the count byte included. With the id, x and
            // y of the fruit table before it, a name starts at 1 + 4 + 8 + 8 = 21.
            varOffsets.push_back(static_cast<std::uint8_t>(row.size()));
            row.insert(row.end(), cells[i].bytes.begin(), cells[i].bytes.end());
        }
    const std::size_t maskSize = (columns.size() + 7) / 8;
    // The 2 stands for the end of the data and the count of variable columns. For the name "fig"
    // the sum is 24 + 1 + 2 + 1 = 28, the full length of the row; a name may have up to 230 bytes.
    if (row.size() + varOffsets.size() + 2 + maskSize > 255)
        throw std::invalid_argument("a row of the Jet file is longer than one offset byte reaches");
    row.push_back(static_cast<std::uint8_t>(row.size()));  // the end of the data
    // Last column first, because a reader comes from the end of the row. For "fig" the tail is 24,
    // 21, 1 and the mask 0x0F.
    for (auto offset = varOffsets.rbegin(); offset != varOffsets.rend(); ++offset)
        row.push_back(*offset);
    row.push_back(static_cast<std::uint8_t>(varOffsets.size()));
    Bytes mask(maskSize, 0);
    // A set bit means that the column has a value. The lowest bit of the first byte is for the
    // first column.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!cells[i].null)
            mask[i / 8] |= 1 << (i % 8);
    row.insert(row.end(), mask.begin(), mask.end());
    return row;
}

/// A data page of the table defined on tablePage, its rows laid from the end of the page towards the start.
Page DataPage(std::uint32_t tablePage, const std::vector<Bytes>& rows)
{
    Page page{};
    page[0] = 0x01;
    page[1] = 0x01;
    Put32(&page[4], tablePage);
    Put16(&page[8], static_cast<std::uint32_t>(rows.size()));
    std::size_t end = kPageSize;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t start = end - rows[i].size();
        // The row offsets start at byte 10 and take two bytes each, and room for all of them is
        // kept from the first row on. Two rows of 28 bytes start at 2020 and 1992, above offsets
        // that end at 14, which leaves 1978 bytes free.
        if (start < 10 + 2 * rows.size())
            throw std::invalid_argument("the rows of the Jet file do not fit on one page");
        std::memcpy(&page[start], rows[i].data(), rows[i].size());
        Put16(&page[10 + 2 * i], static_cast<std::uint32_t>(start));
        end = start;
    }
    Put16(&page[2], static_cast<std::uint32_t>(end - (10 + 2 * rows.size())));
    return page;
}

/// A usage map of the one form a small file needs: a bitmap of pages from page 0 on.
Bytes UsageMap(std::uint32_t dataPage)
{
    Bytes map(128, 0);
    map[0] = 0x00;
    Put32(&map[1], 0);
    // The bitmap begins after five bytes, with one bit for each page: page 5 sets 0x20 in its
    // first byte. The 123 bytes that remain reach up to page 983.
    map[5 + dataPage / 8] |= 1 << (dataPage % 8);
    return map;
}

/// A table definition page with no index.
Page DefinitionPage(const std::vector<Column>& columns, std::uint32_t rowCount, bool system, std::uint32_t usedMap,
                    std::uint32_t freeMap)
{
    // Gathered apart from the page, since its length is known only once the names are in.
    Bytes block;
    Append32(block, 0);  // the length, set below
    Append32(block, rowCount);
    Append32(block, 0);  // no autonumber
    block.push_back(system ? 0x53 : 0x4E);
    std::uint16_t varCount = 0;
    for (const Column& column : columns)
        varCount += IsFixed(column.type) ? 0 : 1;
    Append16(block, static_cast<std::uint32_t>(columns.size()));
    Append16(block, varCount);
    Append16(block, static_cast<std::uint32_t>(columns.size()));
    Append32(block, 0);  // logical indexes
    Append32(block, 0);  // index entries
    Append32(block, usedMap);
    Append32(block, freeMap);
    // Counted without the count byte that opens a row: id is at 0, x at 4 and y at 12. The order
    // must be that in which RowBytes lays the fixed columns.
    std::uint16_t fixedOffset = 0;
    // A variable column has no fixed place, so it is known by its number among the variable ones,
    // which picks its offset from the row's tail.
    std::uint16_t varNumber = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const bool fixed = IsFixed(column.type);
        block.push_back(static_cast<std::uint8_t>(column.type));
        Append16(block, static_cast<std::uint32_t>(i));
        Append16(block, fixed ? 0 : varNumber);
        Append16(block, static_cast<std::uint32_t>(i));
        Append16(block, 0x409);  // general sort order
        Append16(block, column.type == ColumnType::Text ? 0x4E4 : 0);
        Append16(block, 0);
        block.push_back(fixed ? 0x03 : 0x02);  // fixed length, may be null
        Append16(block, fixed ? fixedOffset : 0);
        Append16(block, fixed ? FixedLength(column.type) : (column.type == ColumnType::Text ? 255 : 0));
        if (fixed)
            fixedOffset += FixedLength(column.type);
        else
            ++varNumber;
    }
    // The names follow after all the column entries, in the same order. A single length byte comes
    // before each, so a name must not exceed 255 bytes.
    for (const Column& column : columns) {
        block.push_back(static_cast<std::uint8_t>(column.name.size()));
        block.insert(block.end(), column.name.begin(), column.name.end());
    }
    // The length covers the block with these four bytes, but not the eight bytes that come before
    // it on the page.
    Put32(block.data(), static_cast<std::uint32_t>(block.size()));

    Page page{};
    page[0] = 0x02;
    page[1] = 0x01;
    page[2] = 'V';
    page[3] = 'C';
    if (8 + block.size() > kPageSize)
        throw std::invalid_argument("the table definition does not fit on one page");
    std::memcpy(&page[8], block.data(), block.size());
    return page;
}

/// RC4, with which the definition page hides its middle.
void Rc4(std::uint8_t* data, std::size_t size, const std::array<std::uint8_t, 4>& key)
{
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < 256; ++i)
        state[i] = static_cast<std::uint8_t>(i);
    // This and the two indexes below are bytes so that they wrap at 256, as the cipher needs. The
    // data is combined by XOR, so a second run with the same key restores it.
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + state[i] + key[i % key.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (std::size_t n = 0; n < size; ++n) {
        x = static_cast<std::uint8_t>(x + 1);
        y = static_cast<std::uint8_t>(y + state[x]);
        std::swap(state[x], state[y]);
        data[n] ^= state[static_cast<std::uint8_t>(state[x] + state[y])];
    }
}

Page DatabasePage()
{
    Page page{};
    page[0] = 0x00;
    page[1] = 0x01;
    const char kFormat[] = "Standard Jet DB";
    // Without the terminator that sizeof counts.
    std::memcpy(&page[4], kFormat, sizeof kFormat - 1);
    Put32(&page[0x14], 0);  // Jet 3
    Put16(&page[0x3A], 0x409);
    Put16(&page[0x3C], 1252);
    // Must come after the writes above: it covers bytes 24 to 149, in which 0x3A and 0x3C lie.
    // Anything put there later would stay plain, and a reader would garble it while deciphering.
    Rc4(&page[0x18], 126, {0xC7, 0xDA, 0x39, 0x6B});
    return page;
}

}  // namespace

void JetFile::Write(const std::filesystem::path& file, const std::string& table, const std::vector<JetFile::Row>& rows)
{
    // The values of the catalog's row below must come in this order and with these types.
    const std::vector<Column> catalog{{"Id", ColumnType::Long},
                                      {"Name", ColumnType::Text},
                                      {"Type", ColumnType::Short},
                                      {"Flags", ColumnType::Long},
                                      {"LvProp", ColumnType::LongBinary}};
    const std::vector<Column> fruit{
        {"id", ColumnType::Long}, {"name", ColumnType::Text}, {"x", ColumnType::Double}, {"y", ColumnType::Double}};
    // These are indexes into the pages below as well as the numbers written into the file, so both
    // must change together.
    constexpr std::uint32_t kCatalogData = 3;
    constexpr std::uint32_t kTablePage = 4;
    constexpr std::uint32_t kTableData = 5;

    std::vector<Bytes> tableRows;
    for (const Row& row : rows)
        tableRows.push_back(RowBytes(fruit, {row.id, row.name, row.x, row.y}));
    // The first value, stored as Id, is the page of the table's definition, which leads a reader
    // from the table's name to its columns. The empty braces at the end make a null.
    const std::vector<Bytes> catalogRows{
        RowBytes(catalog, {static_cast<std::int32_t>(kTablePage), table, std::int32_t{1}, std::int32_t{0}, {}})};

    std::vector<Page> pages(6);
    pages[0] = DatabasePage();
    // Rows 0 and 1 are the used and free maps of the catalog, 2 and 3 those of the table. The row
    // pointers given to DefinitionPage below rely on this order.
    pages[kMapsPage] =
        DataPage(0, {UsageMap(kCatalogData), UsageMap(kCatalogData), UsageMap(kTableData), UsageMap(kTableData)});
    pages[kCatalogPage] = DefinitionPage(catalog, static_cast<std::uint32_t>(catalogRows.size()), true,
                                         RowPointer(kMapsPage, 0), RowPointer(kMapsPage, 1));
    pages[kCatalogData] = DataPage(kCatalogPage, catalogRows);
    pages[kTablePage] = DefinitionPage(fruit, static_cast<std::uint32_t>(tableRows.size()), false,
                                       RowPointer(kMapsPage, 2), RowPointer(kMapsPage, 3));
    pages[kTableData] = DataPage(kTablePage, tableRows);

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const Page& page : pages)
        out.write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
    // A file that could not be opened also leaves the stream failed, so this one check covers the
    // opening and the writes.
    if (!out)
        throw std::runtime_error("could not write the Jet file " + file.string());
}
