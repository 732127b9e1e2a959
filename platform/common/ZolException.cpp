/*
 * Keeps the message, its UTF-8 form, the cause and the key in one immutable block that copies of
 * an exception share, so copying only counts a reference. Causes form a chain, which
 * GetFullMessage walks from the outermost exception inwards. Clone puts an exception on the heap
 * so that it can serve as a cause.
 */
#include "common/ZolException.h"

#include "common/ZolUtf8.h"

struct ZolException::Content {
    ZolStringP message;
    // Made up front, since what() is noexcept and returns a pointer into it.
    std::string utf8;
    ZolExceptionP cause;
    // Borrowed, so the characters must outlive the exception and its copies.
    std::wstring_view key;
};

ZolException::ZolException(std::wstring_view message, ZolExceptionP cause)
    : m_content(new Content{message, Utf8FromUnicode(message, ZolInvalidText::Replace), std::move(cause), {}})
{
}

ZolException::ZolException(const ZolMessageText& message, ZolExceptionP cause)
    : m_content(
          new Content{message, Utf8FromUnicode(message, ZolInvalidText::Replace), std::move(cause), message.GetKey()})
{
}

ZolException ZolException::Create(std::wstring_view message, ZolExceptionP cause)
{
    return ZolException(message, std::move(cause));
}

ZolException ZolException::Create(const ZolMessageText& message, ZolExceptionP cause)
{
    return ZolException(message, std::move(cause));
}

ZolException ZolException::Create(std::wstring_view message, const ZolException& cause)
{
    return ZolException(message, cause.Clone());
}

ZolException ZolException::Create(const ZolMessageText& message, const ZolException& cause)
{
    return ZolException(message, cause.Clone());
}

std::wstring_view ZolException::GetMessageKey() const noexcept
{
    return m_content->key;
}

const ZolStringP& ZolException::GetExceptionMessage() const noexcept
{
    return m_content->message;
}

const char* ZolException::what() const noexcept
{
    return m_content->utf8.c_str();
}

ZolExceptionP ZolException::GetCause() const noexcept
{
    return m_content->cause;
}

ZolStringP ZolException::GetFullMessage() const
{
    ZolStringP text = GetExceptionMessage();
    int shown = 0;
    int more = 0;
    for (const ZolException* effect = this; const ZolException* cause = effect->PeekCause(); effect = cause) {
        // Only neighbours are compared, and a repeat counts neither as shown nor as more; 12
        // causes with differing messages give 10 lines and a count of 2.
        if (cause->GetExceptionMessage() == effect->GetExceptionMessage())
            continue;
        if (shown < kMaxCausesShown) {
            text += L"\n  caused by: " + cause->GetExceptionMessage();
            ++shown;
        } else {
            ++more;
        }
    }
    if (more > 0)
        text += L"\n  " + Message(CommonMessage::MoreCauses, more);
    return text;
}

ZolExceptionP ZolException::Clone() const
{
    return ZolExceptionP(new ZolException(*this));
}

void ZolException::Raise() const
{
    // Throws the static type, ZolException; ZolExceptionOf overrides this to throw the derived
    // type.
    throw *this;
}
