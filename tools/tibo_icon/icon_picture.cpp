#include "tools/tibo_icon/icon_picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "pc/machine.h"
#include "pc/palette.h"
#include "platform/headless/headless_backend.h"
#include "routines/draw.h"

namespace tibo::tibo_icon {

namespace {

// Tibo's centre on the page, and the part of the page the icon shows around him.
constexpr int TiboX = 320, TiboY = 100;
// Columns 284 to 355 and rows 82 to 117; whatever drawScene paints outside them does not show.
constexpr int CropLeft = TiboX - 36, CropTop = TiboY - 18, CropWidth = 72, CropHeight = 36;
constexpr double PixelHeight = 2.4;  // 200 page rows fill the 480 rows of a 4:3 screen
constexpr int Samples = 8;           // per output pixel and side
constexpr double Inset = 0.03;       // the backdrop's distance from the icon's edge
constexpr double CornerRadius = 0.2;

struct Scene {
  int tiboColour, facing, backdropColour;
  routines::Legs legs;
};

Scene sceneOf(IconKind kind) {
  return kind == IconKind::Game ? Scene{14, 1, 1, routines::Legs::Game}
                                : Scene{7, -1, 0, routines::Legs::Editor};
}

// The page with the scene drawn on it; colour 0 is the backdrop.
std::vector<uint8_t> drawScene(IconKind kind) {
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  machine.setGameScreen();
  machine.clear();
  const Scene scene = sceneOf(kind);
  if (kind == IconKind::Game) {
    routines::DrawPlatform(machine, TiboX - 34, TiboY + 11, TiboX + 34, TiboY + 16);
  } else {
    routines::DrawWall(machine, TiboX + 24, TiboY - 14, TiboX + 33, TiboY + 16);
  }
  routines::DrawTibo(machine, TiboX, TiboY, scene.facing, 2, scene.tiboColour, scene.legs);
  const uint8_t* page = machine.drawingPage();
  return std::vector<uint8_t>(page, page + pc::GameWidth * pc::GameHeight);
}

// Inside the rounded square that spans [Inset, 1 - Inset] both ways.
bool onBackdrop(double u, double v) {
  // Between low and high the distance is 0, so only the corners are round. At (0.04, 0.04) both
  // distances are 0.19 and 0.0722 exceeds 0.04: outside. At (0.5, 0.04) 0.0361 is inside.
  const double low = Inset + CornerRadius, high = 1 - Inset - CornerRadius;
  const double dx = u < low ? low - u : u > high ? u - high : 0;
  const double dy = v < low ? low - v : v > high ? v - high : 0;
  if (u < Inset || u > 1 - Inset || v < Inset || v > 1 - Inset) return false;
  return dx * dx + dy * dy <= CornerRadius * CornerRadius;
}

}  // namespace

std::vector<uint32_t> drawIcon(IconKind kind, int size) {
  if (size < SmallestIcon || size > LargestIcon) {
    throw std::invalid_argument("an icon is " + std::to_string(SmallestIcon) + " to " +
                                std::to_string(LargestIcon) + " pixels wide");
  }
  const std::vector<uint8_t> page = drawScene(kind);
  const uint32_t backdrop = pc::Palette[sceneOf(kind).backdropColour];
  // The crop in square units, centred in the backdrop with a margin.
  const double shownHeight = CropHeight * PixelHeight;
  const double side = std::max<double>(CropWidth, shownHeight) / (1 - 2 * Inset - 0.08);
  const double offsetX = (side - CropWidth) / 2, offsetY = (side - shownHeight) / 2;

  std::vector<uint32_t> icon(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double red = 0, green = 0, blue = 0, covered = 0;
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          const double u = (x + (sx + 0.5) / Samples) / size;
          const double v = (y + (sy + 0.5) / Samples) / size;
          if (!onBackdrop(u, v)) continue;
          const int pageX = CropLeft + static_cast<int>(std::floor(u * side - offsetX));
          const int pageY =
              CropTop + static_cast<int>(std::floor((v * side - offsetY) / PixelHeight));
          uint32_t rgb = backdrop;
          if (pageX >= CropLeft && pageX < CropLeft + CropWidth && pageY >= CropTop &&
              pageY < CropTop + CropHeight) {
            const uint8_t colour = page[static_cast<size_t>(pageY) * pc::GameWidth + pageX];
            if (colour != 0) rgb = pc::Palette[colour & 15];
          }
          red += (rgb >> 16) & 0xFF;
          green += (rgb >> 8) & 0xFF;
          blue += rgb & 0xFF;
          covered += 1;
        }
      }
      if (covered == 0) continue;  // transparent
      const auto channel = [&](double sum) {
        return static_cast<uint32_t>(std::lround(sum / covered)) & 0xFF;
      };
      const uint32_t alpha =
          static_cast<uint32_t>(std::lround(255 * covered / (Samples * Samples)));
      icon[static_cast<size_t>(y) * size + x] =
          channel(red) << 24 | channel(green) << 16 | channel(blue) << 8 | alpha;
    }
  }
  return icon;
}

}  // namespace tibo::tibo_icon
