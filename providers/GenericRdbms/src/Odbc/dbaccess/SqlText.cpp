/*
 * Encloses names and texts in quotes for SQL, through one helper that differs only in the quote
 * character.
 */
#include "dbaccess/SqlText.h"

#include "dbaccess/KytRdbmsException.h"
#include "dbaccess/RdbmsMessages.h"

namespace {

ZolStringP Enclosed(std::wstring_view text, wchar_t quote)
{
    std::wstring quoted;
    quoted.reserve(text.size() + 2);
    quoted += quote;
    for (const wchar_t character : text) {
        // Checked before anything is returned, so a caller gets a whole quoted text or an
        // exception.
        if (character == L'\0')
            throw KytRdbmsException::Create(Message(RdbmsMessage::ZeroCharacterInSql));
        // A quote inside is written twice, so that it does not end the text.
        if (character == quote)
            quoted += quote;
        quoted += character;
    }
    quoted += quote;
    return quoted;
}

}  // namespace

ZolStringP QuoteIdentifier(std::wstring_view name)
{
    return Enclosed(name, L'"');
}

ZolStringP QuoteLiteral(std::wstring_view text)
{
    return Enclosed(text, L'\'');
}
