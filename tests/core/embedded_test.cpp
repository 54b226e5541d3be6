/*
 * Checks that files compiled into the program are found by name and that an unknown name gives an
 * empty optional.
 */
#include "common/embedded.h"

#include <gtest/gtest.h>

TEST(Embedded, FindsCompiledInFilesByName) {
  auto readme = zorvane::EmbeddedResource("README.txt");
  ASSERT_TRUE(readme.has_value());
  EXPECT_NE(readme->find("Zorvane"), std::string_view::npos);
  EXPECT_FALSE(zorvane::EmbeddedResource("no-such-file").has_value());
}
