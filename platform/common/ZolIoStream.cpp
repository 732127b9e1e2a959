/*
 * Moves bytes through one read and write position, held either as an offset into a string or by a
 * C file handle. File errors become exceptions that name the action, the path and the system's
 * reason.
 */
#include "common/ZolIoStream.h"

#include "common/ZolException.h"
#include "common/ZolUtf8.h"

#include <array>
#include <cerrno>
#include <system_error>

std::string ZolIStreamReader::ReadToEnd()
{
    std::string bytes;
    std::array<std::uint8_t, 8192> chunk;
    // A short read does not end the loop; only a count of 0 does.
    while (const std::size_t count = Read(chunk))
        bytes.append(reinterpret_cast<const char*>(chunk.data()), count);
    return bytes;
}

ZolObjectP<ZolIoMemoryStream> ZolIoMemoryStream::Create(std::string_view content)
{
    return ZolAdopt(new ZolIoMemoryStream(content));
}

std::size_t ZolIoMemoryStream::Read(std::span<std::uint8_t> buffer)
{
    // The position never passes the end of the content, which copy would answer with an exception.
    const std::size_t count = m_content.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), m_position);
    m_position += count;
    return count;
}

void ZolIoMemoryStream::Write(std::string_view bytes)
{
    // Overwrites what is there and grows at the end: "XYZ" written at position 4 of "abcdef" gives
    // "abcdXYZ".
    m_content.replace(m_position, bytes.size(), bytes);
    m_position += bytes.size();
}

ZolObjectP<ZolIoFileStream> ZolIoFileStream::Create(std::wstring_view path, Mode mode)
{
    return ZolAdopt(new ZolIoFileStream(path, mode));
}

ZolIoFileStream::ZolIoFileStream(std::wstring_view path, Mode mode)
    : m_path(path), m_file(std::fopen(m_path.ToUtf8().c_str(), mode == Mode::Read ? "rbe" : "w+be"))
{
    if (!m_file)
        Fail(L"open");
}

std::size_t ZolIoFileStream::Read(std::span<std::uint8_t> buffer)
{
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), m_file.get());
    // A short count alone may just be the end of the file, so the error flag decides.
    if (std::ferror(m_file.get()))
        Fail(L"read");
    return count;
}

void ZolIoFileStream::Write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // The flush brings out errors that buffering would delay, and lets a read follow the write.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size() || std::fflush(m_file.get()) != 0)
        Fail(L"write");
}

void ZolIoFileStream::Reset()
{
    if (std::fseek(m_file.get(), 0, SEEK_SET) != 0)
        Fail(L"rewind");
}

void ZolIoFileStream::Fail(std::wstring_view action) const
{
    const std::string reason = std::generic_category().message(errno);
    throw ZolException::Create(Message(CommonMessage::FileFailed, action, m_path, reason));
}

ZolObjectP<ZolIoTextWriter> ZolIoTextWriter::Create(ZolObjectP<ZolIoStream> stream)
{
    return ZolAdopt(new ZolIoTextWriter(std::move(stream)));
}

void ZolIoTextWriter::Write(std::wstring_view text)
{
    // A writer made with an empty holder raises "ZOL_2_BADPARAMETER" here, not when it is created.
    m_stream->Write(Utf8FromUnicode(text));
}

ZolIoTextWriter::~ZolIoTextWriter() = default;
