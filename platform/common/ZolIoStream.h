#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

/// A source of bytes that is read from front to back, such as the value of a large binary property.
class ZolIStreamReader : public ZolIDisposable {
public:
    /// Fills the buffer as far as it can and returns how far; 0 at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;

    /// Everything from here to the end.
    std::string ReadToEnd();
};

/// Bytes that are read and written at one position. A failure raises a ZolException.
class ZolIoStream : public ZolIStreamReader {
public:
    virtual void Write(std::string_view bytes) = 0;
    /// Goes back to the first byte.
    virtual void Reset() = 0;
};

/// A stream in memory.
class ZolIoMemoryStream final : public ZolIoStream {
public:
    /// The position is at the first byte of the content.
    static ZolObjectP<ZolIoMemoryStream> Create(std::string_view content = {});

    const std::string& GetContent() const noexcept { return m_content; }

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::string_view bytes) override;
    void Reset() override { m_position = 0; }

private:
    explicit ZolIoMemoryStream(std::string_view content) : m_content(content) {}

    std::string m_content;
    std::size_t m_position = 0;
};

/// A stream over a file. What Write has accepted has reached the operating system.
class ZolIoFileStream final : public ZolIoStream {
public:
    enum class Mode { Read, Write };

    /// Mode::Write creates the file or empties it.
    static ZolObjectP<ZolIoFileStream> Create(std::wstring_view path, Mode mode = Mode::Read);

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::string_view bytes) override;
    void Reset() override;

private:
    struct Closer {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };

    ZolIoFileStream(std::wstring_view path, Mode mode);
    [[noreturn]] void Fail(std::wstring_view action) const;

    ZolStringP m_path;
    std::unique_ptr<std::FILE, Closer> m_file;
};

/// Writes wide text to a stream as UTF-8.
class ZolIoTextWriter final : public ZolIDisposable {
public:
    ~ZolIoTextWriter() override;

    static ZolObjectP<ZolIoTextWriter> Create(ZolObjectP<ZolIoStream> stream);

    void Write(std::wstring_view text);

private:
    explicit ZolIoTextWriter(ZolObjectP<ZolIoStream> stream) : m_stream(std::move(stream)) {}

    ZolObjectP<ZolIoStream> m_stream;
};
