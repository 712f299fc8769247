#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Keeps the fuzzers' seed corpus in step with the crafted-file tables: each crafted case is
// expected, byte for byte, under fuzz/corpus/<target>/. With BRICKWAVE_WRITE_FUZZ_SEEDS=1 the
// check writes the seed instead, so a new table row becomes a seed with one run.
inline void expectFuzzSeed(const std::string& target, const std::string& caseName,
                           const std::vector<uint8_t>& bytes) {
  std::string file = "crafted_";
  for (const char c : caseName) {
    file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  const std::filesystem::path path = std::filesystem::path(BRICKWAVE_FUZZ_CORPUS) / target / file;
  const char* write = std::getenv("BRICKWAVE_WRITE_FUZZ_SEEDS");
  if (write != nullptr && std::string(write) == "1") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path << " is missing; run with BRICKWAVE_WRITE_FUZZ_SEEDS=1";
  const std::vector<uint8_t> kept{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  EXPECT_TRUE(kept == bytes) << path
                             << " differs from its table case; run with "
                                "BRICKWAVE_WRITE_FUZZ_SEEDS=1";
}
