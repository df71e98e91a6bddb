#pragma once
// The small tiling pictures the buildings are dressed in: plaster, brick, roof tiles,
// planks, corrugated sheet, thatch, snow, concrete, and whole windows and doors. Each is
// painted by our own code the first time it is asked for and shared after that. The
// colours are pale and mostly neutral: a building's own colour (its vertex colour)
// multiplies them, so one picture serves every shade of wall.
#include <memory>

namespace rl {

class Texture;

enum class Facade {
  Plaster,     // one tile is 2 m square
  Brick,       // 1 m square: four bricks by fourteen courses
  RoofTiles,   // 1 m square: four rows of round tiles
  Planks,      // 1 m square: five boards laid along
  Corrugated,  // 1 m square: ridges running up, a few rust streaks
  Thatch,      // 1 m square: straw in overlapping rows
  Snow,        // 2 m square
  Concrete,    // 2 m square, with the lines of its formwork
  Window,      // one whole window with its shutters, 1.8 m by 1.2 m
  Door,        // one whole door in its frame, 1.1 m by 2.1 m
  Count
};

// The picture of a facade; every call for one facade gives the same texture.
std::shared_ptr<Texture> facadeTexture(Facade facade);
// How many metres of wall one repeat of a tiling facade covers.
float facadeTileMetres(Facade facade);

}  // namespace rl
