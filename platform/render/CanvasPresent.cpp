#include <emscripten.h>

#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/SoftwareRasterizer.h"

// The raster's bytes (red, green, blue, opaque alpha) are what a canvas takes: they go in
// as they are (web/page.js), past SDL's surface, which would be copied and have every
// pixel's alpha set again on the way.
void SdlWindowRenderer::present(SDL_Surface&) {
  EM_ASM({ Module.brickwavePresent($0, $1, $2); }, m_raster->pixels(), m_raster->width(),
         m_raster->height());
}
