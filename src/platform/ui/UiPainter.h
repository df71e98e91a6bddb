#pragma once
// Draws interface shapes and text into one of the drawing backend's draw lists. The only
// part of the elements that knows how geometry is emitted.
#include "platform/ui/FontFace.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct ImDrawList;

namespace rl {

class FontLibrary;

// Untextured shapes painted once and put down again unchanged in later frames, while what
// they show stays the same: a mask of thousands of rows costs a copy instead of its sums.
class PaintRecording {
 public:
  bool empty() const { return indices_.empty(); }
  void clear() {
    vertices_.clear();
    indices_.clear();
  }

 private:
  friend class UiPainter;
  std::vector<unsigned char> vertices_;  // as the backend took them
  std::vector<uint32_t> indices_;        // counted from the first of them
  Vec2 whiteUv_{0.0f};                   // where the atlas's white texel was
};

class UiPainter {
 public:
  UiPainter(ImDrawList& list, const FontLibrary& fonts) : list_(&list), fonts_(&fonts) {}

  void fillRect(const ScreenRect& rect, const Vec4& color, const Sprite* sprite);
  // The left (or right) `amount` of the rectangle.
  void fillHorizontal(const ScreenRect& rect, const Vec4& color, const Sprite* sprite, float amount,
                      bool fromRight);
  // A pie from the top centre, sweeping `amount` of a full turn.
  void fillRadial(const ScreenRect& rect, const Vec4& color, const Sprite* sprite, float amount,
                  bool clockwise);

  // Width of one line of (display-order) text at a pixel size.
  float measure(FontFace face, float pixels, std::string_view text) const;
  // The rect's inscribed ellipse, smooth-edged; with ringWidth > 0 only an outline that
  // thick (pixels).
  void fillEllipse(const ScreenRect& rect, const Vec4& color, float ringWidth = 0.0f);
  void text(FontFace face, float pixels, Vec2 topLeft, const Vec4& color, std::string_view text);
  void pushClip(const ScreenRect& rect);
  void popClip();

  // What is painted between these two is kept in the recording as well as shown. Only
  // untextured fills (fillRect and the like without a sprite) belong between them.
  void beginRecording();
  // False, with the recording left empty, when the shapes could not be kept as one run
  // (more than one draw call's worth of vertices).
  bool endRecording(PaintRecording& recording);
  // Puts the recorded shapes down again. False, painting nothing, when the recording is
  // empty or was made against another font atlas: paint and record afresh then.
  bool replay(const PaintRecording& recording);

 private:
  int recordVertices_ = 0;
  int recordIndices_ = 0;
  unsigned recordBase_ = 0;
  unsigned recordOffset_ = 0;
  int recordCommands_ = 0;
  ImDrawList* list_;
  const FontLibrary* fonts_;
};

}  // namespace rl
