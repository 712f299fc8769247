/*
 * Runs a tool's command function inside the test process and captures its streams through real
 * files. SetUp makes a fresh folder, run() points the three standard descriptors at files in it,
 * calls the command, then reads stdout and stderr back as text, and TearDown deletes the folder.
 */
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/app/FdRedirect.h"

// Each test gets its own folder for data files and the captured streams.
class ToolCommandsTest : public ::testing::Test {
 protected:
  struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
  };

  static std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tooltests-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  [[nodiscard]] std::filesystem::path file(const std::string& name) const { return m_dir / name; }

  // Runs a command on the words as the tool's main would pass them, stdin fed from input.
  RunResult run(int (*command)(std::span<char*>), std::vector<std::string> words,
                const std::optional<std::string>& input = std::nullopt) {
    // The pointers lead into words, which run() holds by value, so they stay valid for the whole
    // command.
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    RunResult r;
    // Text buffered before the switch would otherwise land in the capture file.
    std::fflush(stdout);
    std::fflush(stderr);
    {
      FdRedirect out(STDOUT_FILENO, file("stdout"), O_WRONLY | O_CREAT | O_TRUNC);
      FdRedirect err(STDERR_FILENO, file("stderr"), O_WRONLY | O_CREAT | O_TRUNC);
      writeText(file("stdin"), input.value_or(""));
      FdRedirect in(STDIN_FILENO, file("stdin"), O_RDONLY);
      std::clearerr(stdin);
      std::cin.clear();
      r.status = command(args);
      // Buffered output must reach the files before the block ends and they are read.
      std::fflush(stdout);
      std::fflush(stderr);
      std::clearerr(stdin);
      std::cin.clear();
    }
    r.out = readText(file("stdout"));
    r.err = readText(file("stderr"));
    return r;
  }

 private:
  std::filesystem::path m_dir;
};
