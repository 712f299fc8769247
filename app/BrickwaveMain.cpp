#include <cstdio>
#include <exception>
#include <memory>
#include <span>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/UsageError.h"
#include "platform/core/SafeFileWriter.h"

int main(int argc, char** argv) {
  // From the first line on: a write past a file-size limit must fail as a write, never end
  // the program before it can say so or save.
  SafeFileWriter::ignoreFileSizeSignal();
  const auto parsed = AppOptions::parse(std::span<char*>(argv + 1, argc - 1));
  if (!parsed.options) {
    std::fprintf(stderr, "brickwave: %s\n\n%s", parsed.error.c_str(), AppOptions::usage());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(AppOptions::usage(), stdout);
    return 0;
  }
  try {
    auto app = std::make_unique<GameApp>(*parsed.options);
    const int status = app->run();
    // A browser runs the frames on after main returns: the game lives as long as the page.
    if (app->framesGoOn()) (void)app.release();
    return status;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "brickwave: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    // Nothing may end in terminate: say what stopped the game.
    std::fprintf(stderr, "brickwave: %s\n", e.what());
    return 1;
  }
}
