#pragma once
// Owns the drawing backend's context and fonts, lays out every active canvas each frame
// and turns it into draw lists after LateUpdate; the renderer (which runs later) draws
// them. Headless runs build the same lists, which is how the interface is tested.
#include "platform/core/EngineSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/ScreenRect.h"

#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace rl {

class Canvas;
class Graphic;
class Runtime;
class Transform;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  int order() const override { return 50; }
  // The atlas is built before the renderer's frame start uploads it, so the very first
  // frame's text already points at the uploaded texture.
  void frameStart() override;
  void afterLateUpdate() override { buildFrame(); }

  // Lays out and draws every canvas into a fresh frame of draw lists.
  void buildFrame();
  // Whether a frame lays out and paints its canvases into draw lists. A run that nothing
  // draws (the game played headless) turns it off: presses still land, as the event
  // system lays the interface out when one comes, but no element emits geometry and the
  // font atlas is built only if something asks for the fonts.
  void setPainting(bool on) { painting_ = on; }
  bool painting() const { return painting_; }
  // Makes this system's context the current one (there is one per runtime).
  void makeCurrent();
  ImGuiContext* context() const { return context_; }

  // --- fonts ---
  FontLibrary& fonts();
  void setFontFile(FontFace face, std::string path) { fonts_.setPath(face, std::move(path)); }
  // Where the built atlas is kept between runs (the user's cache folder in a game run).
  void setFontCacheFolder(std::filesystem::path folder) { fonts_.setCacheFolder(std::move(folder)); }
  // Rebuilds the atlas from the current font files (the renderer must re-upload it).
  void rebuildFonts();

  // --- developer overlay ---
  void setDeveloperOverlay(bool on) { overlay_ = on; }
  bool developerOverlay() const { return overlay_; }
  // The key that toggles the overlay, by its display name ("F3").
  void setOverlayKey(std::string keyName) { overlayKey_ = std::move(keyName); }
  // The input side reports key presses by name; true when the key was the overlay key.
  bool keyPressed(std::string_view keyName);

  // --- canvases and layout ---
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // What is drawn, bottom to top: each graphic with its rect and the canvas it belongs to.
  struct Item {
    Graphic* graphic;
    ScreenRect rect;
    float scale;
    Canvas* canvas;
  };
  // Recomputes the layout from the current hierarchy (valid until objects change).
  const std::vector<Item>& layout();
  // Elements drawn in the last frame.
  std::size_t drawnCount() const { return drawn_; }

 private:
  void visit(Transform& node, const ScreenRect& parent, float scale, Canvas& canvas, bool isRoot);
  void drawOverlay();

  Runtime& runtime_;
  ImGuiContext* context_ = nullptr;
  FontLibrary fonts_;
  std::vector<Canvas*> canvases_;
  std::vector<Item> items_;
  std::size_t drawn_ = 0;
  bool overlay_ = false;
  bool painting_ = true;
  std::string overlayKey_ = "F3";
};

}  // namespace rl
