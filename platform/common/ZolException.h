#pragma once

#include "common/ZolMessage.h"
#include "common/ZolStringP.h"

#include <exception>
#include <memory>

class ZolException;

/// An exception kept for later, with its own type; may be null.
using ZolExceptionP = std::shared_ptr<const ZolException>;

/// The base of every exception of the libraries: a message and, optionally, the exception that caused it.
/// Throw it by value and catch it by `const&`. Copying one never fails.
class ZolException : public std::exception {
public:
    explicit ZolException(std::wstring_view message = {}, ZolExceptionP cause = nullptr);
    /// Keeps the message's key.
    explicit ZolException(const ZolMessageText& message, ZolExceptionP cause = nullptr);

    static ZolException Create(std::wstring_view message = {}, ZolExceptionP cause = nullptr);
    static ZolException Create(const ZolMessageText& message, ZolExceptionP cause = nullptr);
    static ZolException Create(std::wstring_view message, const ZolException& cause);
    static ZolException Create(const ZolMessageText& message, const ZolException& cause);

    template <class... Arguments>
    static ZolStringP NLSGetMessage(const ZolMessage& message, const Arguments&... arguments)
    {
        return Message(message, arguments...);
    }

    const ZolStringP& GetExceptionMessage() const noexcept;
    /// The catalogue key of the message, such as "KYTSM_17"; empty where the message came from no catalogue entry
    /// or from one without a key.
    std::wstring_view GetMessageKey() const noexcept;
    /// The message with its key, to make another exception of.
    ZolMessageText GetMessageText() const { return ZolMessageText(GetExceptionMessage(), GetMessageKey()); }
    /// The message as UTF-8.
    const char* what() const noexcept override;

    ZolExceptionP GetCause() const noexcept;
    const ZolException* PeekCause() const noexcept { return GetCause().get(); }
    /// This message and those of its causes, one to a line, without any that repeats the line above. After the first
    /// kMaxCausesShown causes one line tells how many more there are; GetCause reaches them all.
    ZolStringP GetFullMessage() const;
    static constexpr int kMaxCausesShown = 10;

    /// A copy that keeps this exception's own type.
    virtual ZolExceptionP Clone() const;
    /// Throws this exception as its own type.
    [[noreturn]] virtual void Raise() const;

private:
    struct Content;
    std::shared_ptr<const Content> m_content;
};

/// Makes a kind of exception: `class MyException : public ZolExceptionOf<MyException> { using ... };`
template <class Derived, class Base = ZolException>
class ZolExceptionOf : public Base {
public:
    using Base::Base;

    static Derived Create(std::wstring_view message = {}, ZolExceptionP cause = nullptr)
    {
        return Derived(message, std::move(cause));
    }

    static Derived Create(const ZolMessageText& message, ZolExceptionP cause = nullptr)
    {
        return Derived(message, std::move(cause));
    }

    static Derived Create(std::wstring_view message, const ZolException& cause)
    {
        return Derived(message, cause.Clone());
    }

    static Derived Create(const ZolMessageText& message, const ZolException& cause)
    {
        return Derived(message, cause.Clone());
    }

    ZolExceptionP Clone() const override { return ZolExceptionP(new Derived(Self())); }
    [[noreturn]] void Raise() const override { throw Self(); }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};
