/*
 * Turns rectangles, pies, ellipses and text into vertices and indices appended to an ImGui draw
 * list. The rectangle and pie fills go through a short-lived Mesh that works out texture
 * coordinates, while ellipses and text use the list's own calls. A run of untextured shapes can
 * also be copied out of the list between beginRecording and endRecording, and later appended again
 * by replay. The recording marks live in the painter, so only one recording can be under way at a
 * time.
 */
#include "platform/ui/UiPainter.h"

#include "platform/ui/FontLibrary.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace rl {

// Sprite.h names the type without including ImGui; if ImTextureID is configured as something else,
// the build stops here.
static_assert(std::is_same_v<TextureId, ImTextureID>, "Sprite textures must be ImGui texture ids");

namespace {

ImU32 packColor(const Vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

// Emits triangles with texture coordinates taken from where each point sits in the rect,
// so partial fills show the matching part of the sprite.
class Mesh {
 public:
  Mesh(ImDrawList& list, const ScreenRect& rect, const Sprite* sprite, ImU32 color)
      : list_(list), rect_(rect), color_(color) {
    textured_ = sprite && sprite->texture;
    if (textured_) {
      uvMin_ = sprite->uvMin;
      uvMax_ = sprite->uvMax;
      list_.PushTextureID(sprite->texture);
    } else {
      // Plain shapes keep the texture already bound and point every vertex at its white texel, so
      // the colour comes out unchanged. This relies on the font atlas being the current texture.
      ImVec2 white = list_._Data->TexUvWhitePixel;
      uvMin_ = uvMax_ = Vec2(white.x, white.y);
    }
  }
  // In the one-line fills the Mesh is a temporary that lives to the end of the statement, so the
  // texture is popped only after the quad is written.
  ~Mesh() {
    if (textured_) list_.PopTextureID();
  }
  void triangle(Vec2 a, Vec2 b, Vec2 c) {
    list_.PrimReserve(3, 3);
    // Read after PrimReserve, which may start a new vertex range and reset the counter to 0, and
    // before vertex(), since PrimWriteVtx advances it.
    auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    vertex(a);
    vertex(b);
    vertex(c);
    list_.PrimWriteIdx(base);
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
  }
  void quad(Vec2 min, Vec2 max) {
    list_.PrimReserve(6, 4);
    auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    vertex(min);
    vertex({max.x, min.y});
    vertex(max);
    vertex({min.x, max.y});
    for (int i : {0, 1, 2, 0, 2, 3}) list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  }

 private:
  void vertex(Vec2 p) {
    Vec2 size = rect_.size();
    // A side of zero length maps to 0 instead of dividing by zero.
    Vec2 t{size.x != 0.0f ? (p.x - rect_.min.x) / size.x : 0.0f,
           size.y != 0.0f ? (p.y - rect_.min.y) / size.y : 0.0f};
    Vec2 uv = uvMin_ + (uvMax_ - uvMin_) * t;
    list_.PrimWriteVtx(ImVec2(p.x, p.y), ImVec2(uv.x, uv.y), color_);
  }

  ImDrawList& list_;
  ScreenRect rect_;
  ImU32 color_;
  bool textured_ = false;
  Vec2 uvMin_, uvMax_;
};

bool drawable(const ScreenRect& r, const Vec4& color) {
  return color.w > 0.0f && r.width() > 0.0f && r.height() > 0.0f;
}

// The point on the square [-1,1]² boundary at `turn` (0..1) clockwise from the top (y down).
Vec2 squarePoint(float turn) {
  float a = turn * 6.28318530718f;
  Vec2 d{std::sin(a), -std::cos(a)};
  // The larger component is at least about 0.707, so the division is well defined. Turn 0.125
  // gives (0.707, -0.707), which becomes the top-right corner (1, -1).
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return d / m;
}

}  // namespace

void UiPainter::fillRect(const ScreenRect& rect, const Vec4& color, const Sprite* sprite) {
  if (!drawable(rect, color)) return;
  Mesh(*list_, rect, sprite, packColor(color)).quad(rect.min, rect.max);
}

void UiPainter::fillHorizontal(const ScreenRect& rect, const Vec4& color, const Sprite* sprite,
                               float amount, bool fromRight) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || !drawable(rect, color)) return;
  float w = rect.width() * amount;
  Vec2 min = rect.min, max = rect.max;
  if (fromRight)
    min.x = rect.max.x - w;
  else
    max.x = rect.min.x + w;
  // The mesh gets the whole rect, the quad only the filled part: for x from 100 to 300, amount
  // 0.25 and fromRight, the quad spans 250 to 300 and shows the last quarter of the sprite instead
  // of squeezing all of it in.
  Mesh(*list_, rect, sprite, packColor(color)).quad(min, max);
}

void UiPainter::fillRadial(const ScreenRect& rect, const Vec4& color, const Sprite* sprite,
                           float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || !drawable(rect, color)) return;
  // Work on the unit square, then stretch onto the rect, so a quarter is always a quadrant.
  Vec2 c = rect.center();
  Vec2 half = rect.size() * 0.5f;
  auto toRect = [&](Vec2 q) {
    // Mirroring x turns the clockwise sweep into an anticlockwise one with the same start at the
    // top centre.
    if (!clockwise) q.x = -q.x;
    return c + q * half;
  };
  Mesh mesh(*list_, rect, sprite, packColor(color));
  float from = 0.0f;
  Vec2 previous = toRect(squarePoint(0.0f));
  // Split at the corners (1/8, 3/8, ...) so every triangle has a straight outer edge.
  for (float corner : {0.125f, 0.375f, 0.625f, 0.875f, 1.0f}) {
    // With amount 0.3 the first triangle ends at the corner 0.125, the second at min(0.375, 0.3) =
    // 0.3, and the loop stops here on the third pass.
    if (from >= amount) break;
    float to = std::min(corner, amount);
    Vec2 next = toRect(squarePoint(to));
    mesh.triangle(c, previous, next);
    previous = next;
    from = to;
  }
}

void UiPainter::fillEllipse(const ScreenRect& rect, const Vec4& color, float ringWidth) {
  if (!drawable(rect, color)) return;
  const Vec2 c = rect.center();
  Vec2 r = rect.size() * 0.5f;
  // The stroke is centred on its path: a radius of 50 with a ring of 10 becomes 45, and the line
  // covers 40 to 50.
  if (ringWidth > 0.0f) r -= Vec2(ringWidth * 0.5f);  // the outline stays inside the rect
  if (r.x <= 0.0f || r.y <= 0.0f) return;
  // Enough segments that no edge shows at any size: about one every 3 px of rim.
  const int segments = std::clamp(static_cast<int>(std::max(r.x, r.y) * 2.1f), 24, 256);
  std::vector<ImVec2> points(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float a = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
    points[static_cast<std::size_t>(i)] = ImVec2(c.x + r.x * std::cos(a), c.y + r.y * std::sin(a));
  }
  const ImU32 packed = packColor(color);
  if (ringWidth > 0.0f)
    list_->AddPolyline(points.data(), segments, packed, ImDrawFlags_Closed, ringWidth);
  else
    list_->AddConvexPolyFilled(points.data(), segments, packed);
}

float UiPainter::measure(FontFace face, float pixels, std::string_view text) const {
  ImFont* font = fonts_->font(face);
  if (!font || text.empty() || pixels <= 0.0f) return 0.0f;
  // FLT_MAX and a wrap width of 0 switch off ImGui's own limits, as lines are broken before they
  // get here.
  return font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

void UiPainter::text(FontFace face, float pixels, Vec2 topLeft, const Vec4& color,
                     std::string_view text) {
  ImFont* font = fonts_->font(face);
  if (!font || text.empty() || pixels <= 0.0f || color.w <= 0.0f) return;
  list_->AddText(font, pixels, ImVec2(topLeft.x, topLeft.y), packColor(color), text.data(),
                 text.data() + text.size());
}

void UiPainter::pushClip(const ScreenRect& rect) {
  // The final true intersects with the clip already in force, so a nested clip can only narrow it.
  // Each push needs its popClip.
  list_->PushClipRect(ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y), true);
}

void UiPainter::popClip() { list_->PopClipRect(); }

void UiPainter::beginRecording() {
  // Marks where the buffers stand now; endRecording takes whatever was appended after these sizes,
  // so both calls must fall within the same filling of the list.
  recordVertices_ = list_->VtxBuffer.Size;
  recordIndices_ = list_->IdxBuffer.Size;
  recordBase_ = list_->_VtxCurrentIdx;
  recordOffset_ = list_->_CmdHeader.VtxOffset;
  recordCommands_ = list_->CmdBuffer.Size;
}

bool UiPainter::endRecording(PaintRecording& recording) {
  // Cleared first, so each early return leaves an empty recording that replay refuses.
  recording.clear();
  // A new draw call in between (another texture, a clip, the vertex range running out)
  // would not replay as one run.
  if (list_->_CmdHeader.VtxOffset != recordOffset_ || list_->CmdBuffer.Size != recordCommands_) return false;
  const int vertices = list_->VtxBuffer.Size - recordVertices_;
  const int indices = list_->IdxBuffer.Size - recordIndices_;
  if (vertices <= 0 || indices <= 0) return false;
  const auto* first = reinterpret_cast<const unsigned char*>(list_->VtxBuffer.Data + recordVertices_);
  recording.vertices_.assign(first, first + static_cast<std::size_t>(vertices) * sizeof(ImDrawVert));
  recording.indices_.resize(static_cast<std::size_t>(indices));
  // Made relative to the first recorded vertex: with a base of 40, index 42 is stored as 2, and a
  // replay at base 100 writes 102.
  for (int i = 0; i < indices; ++i)
    recording.indices_[i] = static_cast<uint32_t>(list_->IdxBuffer.Data[recordIndices_ + i]) - recordBase_;
  const ImVec2 white = list_->_Data->TexUvWhitePixel;
  recording.whiteUv_ = Vec2(white.x, white.y);
  return true;
}

bool UiPainter::replay(const PaintRecording& recording) {
  if (recording.empty()) return false;
  const ImVec2 white = list_->_Data->TexUvWhitePixel;
  // Stored vertices carry the old white texel's coordinates; if the atlas has moved it, they would
  // sample some other texel and tint the shapes. Positions and colours are stored as well, so a
  // shape that moves or changes colour has to be recorded again.
  if (recording.whiteUv_ != Vec2(white.x, white.y)) return false;
  const int vertices = static_cast<int>(recording.vertices_.size() / sizeof(ImDrawVert));
  const int indices = static_cast<int>(recording.indices_.size());
  list_->PrimReserve(indices, vertices);
  const unsigned base = list_->_VtxCurrentIdx;
  std::memcpy(list_->_VtxWritePtr, recording.vertices_.data(), recording.vertices_.size());
  // The raw copies bypass PrimWriteVtx and PrimWriteIdx, so both write pointers and the vertex
  // counter are advanced by hand; otherwise the next shape would overwrite these vertices or index
  // the wrong ones.
  list_->_VtxWritePtr += vertices;
  for (uint32_t i : recording.indices_) *list_->_IdxWritePtr++ = static_cast<ImDrawIdx>(base + i);
  list_->_VtxCurrentIdx += static_cast<unsigned>(vertices);
  return true;
}

}  // namespace rl
