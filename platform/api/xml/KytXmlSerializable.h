#pragma once

#include "common/ZolObjectP.h"

#include <string_view>

class ZolIoStream;
class ZolIoTextWriter;
class ZolXmlWriter;

/// How objects are written as XML.
struct KytXmlFlags {
    /// Whether a schema mapping also spells out the settings that have their default value.
    bool includeDefaults = false;
};

/// Something that writes itself in the format of the configuration document (docs/configuration.md).
class KytXmlSerializable {
public:
    /// As a whole document.
    void WriteXml(const ZolObjectP<ZolIoStream>& stream, const KytXmlFlags& flags = {}) const;
    void WriteXml(const ZolObjectP<ZolIoTextWriter>& output, const KytXmlFlags& flags = {}) const;
    void WriteXml(std::wstring_view fileName, const KytXmlFlags& flags = {}) const;
    /// Inside the writer's open element, or as a whole document when it has none.
    void WriteXml(ZolXmlWriter& writer, const KytXmlFlags& flags = {}) const { _writeXml(writer, flags); }

    virtual void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const = 0;

protected:
    ~KytXmlSerializable() = default;
};
