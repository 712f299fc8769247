#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

class DrawList;

// Paints a DrawList with SDL's own software renderer (its geometry call for triangles,
// SDL_ttf text copied with a colour mod), the way frames were drawn before the game had
// its own rasterizer: the reference the rasterizer's frames are compared against.
// Pixels are RGBA bytes, rows from the top.
std::vector<uint32_t> paintWithSdl(const DrawList& list, Color background, int width, int height);
