#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "domain/common/json_value.h"

namespace orvella::test {

// Parses JSON written in a test; the tree owns the values read from it.
inline JsonTree parseJson(std::string_view text) {
    auto result = JsonTree::parse(std::string(text));
    EXPECT_TRUE(result.ok()) << result.error.message << "\n" << text;
    return std::move(result.tree);
}

}  // namespace orvella::test
