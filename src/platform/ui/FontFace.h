#pragma once
// The typefaces the interface draws with.
namespace rl {

enum class FontFace { Latin, LatinBold, Arabic };
inline constexpr int kFontFaceCount = 3;

}  // namespace rl
