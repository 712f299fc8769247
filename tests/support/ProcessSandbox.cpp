// Compiled into every test executable (not the support library, whose unreferenced
// objects the linker would drop). CTest runs test cases as parallel processes, so each
// process gets its own data folder and temp folder: no test can see another's save file,
// and none touches the user's real data folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
struct ProcessSandbox {
  std::filesystem::path root;

  ProcessSandbox() {
    root =
        std::filesystem::temp_directory_path() / ("brickwave-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "tmp");
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("TEST_TMPDIR", (root / "tmp").c_str(), 1);
  }
  ~ProcessSandbox() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

const ProcessSandbox g_sandbox;
}  // namespace
