#pragma once

#include "common/ZolException.h"

#include <gtest/gtest.h>

#include <string_view>

/// Succeeds when the action throws an Exception whose message, or that of one of its causes, holds the text.
template <class Exception = ZolException, class Action>
testing::AssertionResult Raises(Action action, std::wstring_view text = {})
{
    try {
        action();
    } catch (const Exception& error) {
        if (error.GetFullMessage().Contains(text))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "raised instead: " << error.GetFullMessage();
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << "raised a " << typeid(error).name() << ": " << error.what();
    }
    return testing::AssertionFailure() << "raised nothing";
}

/// `EXPECT_RAISES(command->Execute(), KytCommandException, L"not found");`
#define EXPECT_RAISES(statement, Exception, text) EXPECT_TRUE(Raises<Exception>([&] { (void)(statement); }, text))
