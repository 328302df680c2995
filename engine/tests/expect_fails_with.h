#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <utility>

namespace tavrino {

// Checks that `call` fails with an Error whose message matches `message`: a text must be the
// whole message, testing::HasSubstr or testing::StartsWith checks a part. A failure names the line
// that asked.
template <class Error, class Call>
void ExpectFailsWith(Call&& call, const testing::Matcher<const std::string&>& message,
                     std::source_location where = std::source_location::current()) {
    const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()),
                                     "the failure expected here");
    try {
        std::forward<Call>(call)();
    } catch (const Error& error) {
        EXPECT_THAT(std::string(error.what()), message);
        return;
    }
    ADD_FAILURE() << "no failure";
}

}  // namespace tavrino
