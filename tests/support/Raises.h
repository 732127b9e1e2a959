#pragma once

#include "common/ZolException.h"

#include <gtest/gtest.h>

#include <string_view>

/// Whether the exception, or one of its causes, has a message of the catalogue entry of that key. A key can be given
/// by its beginning up to a '_': "PARSE_2" for "PARSE_2_INVALIDDATETIME".
inline bool HasMessageKey(const ZolException& error, std::wstring_view key)
{
    if (key.empty())
        return false;
    for (const ZolException* raised = &error; raised; raised = raised->PeekCause()) {
        const std::wstring_view own = raised->GetMessageKey();
        if (own == key || (own.starts_with(key) && own[key.size()] == L'_'))
            return true;
    }
    return false;
}

/// Succeeds when the action throws an Exception whose message, or that of one of its causes, holds the text, or whose
/// message is of the catalogue entry whose key is the text.
template <class Exception = ZolException, class Action>
testing::AssertionResult Raises(Action action, std::wstring_view text = {})
{
    try {
        action();
    } catch (const Exception& error) {
        if (error.GetFullMessage().Contains(text) || HasMessageKey(error, text))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "raised instead: " << error.GetFullMessage();
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << "raised a " << typeid(error).name() << ": " << error.what();
    }
    return testing::AssertionFailure() << "raised nothing";
}

/// `EXPECT_RAISES(command->Execute(), KytCommandException, L"not found");`
#define EXPECT_RAISES(statement, Exception, text) EXPECT_TRUE(Raises<Exception>([&] { (void)(statement); }, text))
