#pragma once
// A test with its own data directory (removed after the test) and requests read from fields
// as every face reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/calcsession.h"

namespace zorvane {

class CalcDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* unit = ::testing::UnitTest::GetInstance();
    m_dir = std::filesystem::temp_directory_path() /
            ("zorvane-" + std::string(unit->current_test_info()->test_suite_name()) + "-" +
             std::to_string(unit->random_seed()) + "-" + unit->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  /// The request the fields make; a field the reader refuses fails the test.
  static CalcRequest Request(const CalcFields& fields) {
    CalcRequest r;
    std::string error;
    EXPECT_TRUE(CalcRequestFromFields(fields, r, error)) << error;
    return r;
  }

  std::filesystem::path m_dir;
};

}  // namespace zorvane
