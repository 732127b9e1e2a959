#pragma once

#include "schema/io/metaschema/KytSmPhSADWriter.h"

#include <map>

/// Writes single rows of f_schemaoptions, which has the shape of f_sad.
class KytSmPhSOWriter : public KytSmPhSADWriter {
public:
    explicit KytSmPhSOWriter(KytSmPhMgr& manager);
};

/// Collects the options of one schema element and writes them together, after which it starts afresh. It writes
/// nothing in a data store without f_schemaoptions.
class KytSmPhElementSOWriter : public ZolIDisposable {
public:
    explicit KytSmPhElementSOWriter(KytSmPhMgr& manager);

    /// Empty when the option is not set.
    ZolStringP GetOption(std::wstring_view name) const;
    void SetOption(std::wstring_view name, std::wstring_view value) { m_options[name] = value; }
    void DiscardOptions() noexcept { m_options.clear(); }

protected:
    void AddOptions(std::wstring_view ownerName, std::wstring_view elementName, std::wstring_view elementType);
    /// Replaces all of the element's options.
    void ModifyOptions(std::wstring_view ownerName, std::wstring_view elementName, std::wstring_view elementType);
    void DeleteOptions(std::wstring_view ownerName, std::wstring_view elementName, std::wstring_view elementType);

private:
    ZolObjectP<KytSmPhSOWriter> m_writer;
    std::map<ZolStringP, ZolStringP, std::less<>> m_options;
};

class KytSmPhSchemaSOWriter : public KytSmPhElementSOWriter {
public:
    using KytSmPhElementSOWriter::KytSmPhElementSOWriter;

    void AddSchema(std::wstring_view schemaName);
    void Modify(std::wstring_view schemaName);
    void Delete(std::wstring_view schemaName);
};

class KytSmPhClassSOWriter : public KytSmPhElementSOWriter {
public:
    using KytSmPhElementSOWriter::KytSmPhElementSOWriter;

    void Add(std::wstring_view schemaName, std::wstring_view className);
    void Modify(std::wstring_view schemaName, std::wstring_view className);
    void Delete(std::wstring_view schemaName, std::wstring_view className);
};
