/*
 * Wraps the UTF-8 conversions so that a ZolException from either one reaches the caller as a
 * GdbiException with the first failure as its cause. Exceptions of other types pass through
 * unchanged.
 */
#include "dbaccess/gdbi/GdbiText.h"

#include "common/ZolUtf8.h"
#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiException.h"

std::string GdbiToUtf8(std::wstring_view text)
{
    try {
        return Utf8FromUnicode(text);
    } catch (const ZolException& cause) {
        throw GdbiException::Create(Message(RdbmsMessage::Utf8ConversionFailed), cause);
    }
}

void GdbiFromUtf8(std::string_view utf8, ZolStringP& destination)
{
    try {
        destination.AssignUtf8(utf8);
    } catch (const ZolException& cause) {
        throw GdbiException::Create(Message(RdbmsMessage::Utf8ConversionFailed), cause);
    }
}
