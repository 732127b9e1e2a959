#include "dbaccess/odbcdr/OdbcdrLogin.h"

#include "common/ZolStringP.h"
#include "common/ZolUtf8.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace {

/// Means something to some drivers and nothing to the rest, so the answer is not looked at.
constexpr SQLINTEGER kVendorConnectionAttribute = 1504;

/// Takes a value and its ';' off an ODBC connection string. Between braces a ';' is plain and "}}" is a '}'.
std::wstring TakeValue(std::wstring_view& text)
{
    std::wstring value;
    bool braced = text.starts_with(L'{');
    for (text.remove_prefix(braced); !text.empty() && (braced || text.front() != L';'); text.remove_prefix(1)) {
        if (braced && text.starts_with(L"}}"))
            text.remove_prefix(1);
        else if (braced && text.front() == L'}') {
            braced = false;
            continue;
        }
        value += text.front();
    }
    text.remove_prefix(!text.empty());
    return value;
}

std::vector<ZolStringP> PasswordsIn(std::wstring_view text)
{
    std::vector<ZolStringP> passwords;
    for (std::size_t equals; (equals = text.find(L'=')) != std::wstring_view::npos;) {
        const ZolStringP key = ZolStringP(text.substr(0, equals)).Upper();
        text = ZolStringUtility::Trim(text.substr(equals + 1));
        const std::wstring value = TakeValue(text);
        if (key.Contains(L"PWD") || key.Contains(L"PASSWORD"))
            passwords.emplace_back(value);
    }
    return passwords;
}

bool IsWordCharacter(wchar_t character)
{
    return ZolStringUtility::IsLetter(character) || ZolStringUtility::IsDigit(character);
}

/// Only where the secret stands as a word of its own: masking it inside other words would spell a short one out.
void Mask(std::wstring& text, std::wstring_view secret)
{
    constexpr std::wstring_view kMask = L"***";
    for (std::size_t at = 0; (at = text.find(secret, at)) != std::wstring::npos; ++at) {
        if ((at > 0 && IsWordCharacter(text[at - 1])) || IsWordCharacter(text[at + secret.size()]))
            continue;
        text.replace(at, secret.size(), kMask);
        at += kMask.size() - 1;
    }
}

/// Some drivers quote the settings that they could not use.
std::string WithoutPasswords(const std::string& message, const std::string& source, const std::string& password)
{
    const auto widened = [](const std::string& text) { return Utf8ToUnicode(text, ZolInvalidText::Replace); };
    std::vector<ZolStringP> passwords = PasswordsIn(widened(source));
    passwords.emplace_back(widened(password));

    std::wstring text = widened(message);
    for (const ZolStringP& secret : passwords)
        if (!secret.IsEmpty())
            Mask(text, secret);
    return Utf8FromUnicode(text);
}

}  // namespace

OdbcdrLogin::OdbcdrLogin(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                         const std::string& password)
    : OdbcdrHandle(SQL_HANDLE_DBC, environment)
{
    SQLSetConnectAttr(*this, kVendorConnectionAttribute, odbcdr_value(1), SQL_IS_INTEGER);
    const bool isName = source.find_first_of(";=") == std::string::npos;
    std::unique_lock setup(SetupLock());
    const SQLRETURN result = isName ? SQLConnect(*this, odbcdr_text(source), SQL_NTS, odbcdr_text(user), SQL_NTS,
                                                 odbcdr_text(password), SQL_NTS)
                                    : SQLDriverConnect(*this, nullptr, odbcdr_text(source), SQL_NTS, nullptr, 0,
                                                       nullptr, SQL_DRIVER_NOPROMPT);
    setup.unlock();
    if (!SQL_SUCCEEDED(result)) {
        const OdbcdrError refusal = Diagnose(isName ? "SQLConnect" : "SQLDriverConnect");
        throw OdbcdrError{refusal.status, WithoutPasswords(refusal.message, source, password)};
    }
}

OdbcdrLogin::~OdbcdrLogin()
{
    SQLEndTran(SQL_HANDLE_DBC, *this, SQL_ROLLBACK);
    SQLDisconnect(*this);
}
