#pragma once
// A folder under the test temp dir that belongs to this process alone: several checkouts may
// run their tests at the same moment, and two runs writing one screenshot file read each
// other's half-written pictures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kv_test {

inline std::filesystem::path ProcessTempDir(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

}  // namespace kv_test
