/*
 * Turns scenes or ready draw lists into pixels in memory and reads them back singly or as a PNG.
 * renderFrame() alternates between two draw lists, because the workers may still be reading the
 * one handed over last. Code that reads pixels or overwrites the last list calls finish() on the
 * rasterizer first. A screenshot is encoded fully in memory before a file is opened.
 */
#include "platform/render/OffscreenRenderer.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareRasterizer.h"

namespace {

[[noreturn]] void failScreenshot(const std::string& path, const std::string& reason) {
  throw std::runtime_error("cannot write screenshot \"" + path + "\": " + reason);
}

// The encoder's write callback; it appends, so the PNG may arrive in any number of pieces.
void appendBytes(void* context, void* data, int size) {
  auto& png = *static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  png.insert(png.end(), bytes, bytes + size);
}

// Returns 0 or the errno of the failed write. A write may take only part of the data: if 6 of 10
// bytes go out, the next call starts at byte 6 with 4 left. An interrupted call is repeated from
// the same place.
int writeAll(int fd, const std::vector<uint8_t>& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Goes through a temporary file and a rename, so a shot that fails (a full disk) leaves no
// cut-off PNG behind. No fsync: a shot lost to a power cut is not worth slowing every frame.
void writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Beside the target, so the rename stays in one folder and replaces an existing shot in one
  // step.
  const std::string temp = path + ".part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) failScreenshot(path, std::strerror(errno));
  int error = writeAll(fd, bytes);
  // Closing can report a late write error, but an earlier error is kept as the reason.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return;
  ::unlink(temp.c_str());
  failScreenshot(path, std::strerror(error));
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height) : m_width(width), m_height(height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("offscreen size must be positive, got " + std::to_string(width) +
                                "x" + std::to_string(height));
  }
  m_raster = std::make_unique<SoftwareRasterizer>(width, height);
}

// The workers may still paint a list of this renderer.
OffscreenRenderer::~OffscreenRenderer() {
  // Has to happen in the body: m_lists is declared after m_raster, so the lists would be destroyed
  // before the rasterizer.
  m_raster->finish();
}

void OffscreenRenderer::renderFrame(Scene& scene) {
  RenderSystem& rs = scene.system<RenderSystem>();
  const int next = 1 - m_last;
  rs.collect(m_lists[next]);
  m_raster->paintAsync(m_lists[next], rs.backgroundColor());
  // Switched last, so if collecting throws, lastDrawList() still returns the previous frame's
  // list.
  m_last = next;
}

void OffscreenRenderer::paint(const DrawList& list, Color background) {
  // The workers may be reading the list that the next line overwrites.
  m_raster->finish();
  m_lists[m_last] = list;
  m_raster->paint(m_lists[m_last], background);
}

Color OffscreenRenderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the " + std::to_string(m_width) + "x" +
                            std::to_string(m_height) + " offscreen surface");
  }
  m_raster->finish();
  // Rows are stored top first while y counts from the bottom: at height 100, y = 0 reads row 99.
  const uint32_t p = m_raster->row(m_height - 1 - y)[x];
  return Color::fromBytes(static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                          static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 24));
}

void OffscreenRenderer::saveScreenshot(const std::string& path) const {
  // stb's own file writer ignores failed writes; encoding to memory lets each write be checked.
  m_raster->finish();
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(&appendBytes, &png, m_width, m_height, 4, m_raster->pixels(),
                              m_width * 4)) {
    failScreenshot(path, "the PNG could not be encoded");
  }
  writeWhole(path, png);
}
