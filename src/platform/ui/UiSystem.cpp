/*
 * Gives each instance its own ImGui context and turns the registered canvases into draw lists. At
 * frame start the font atlas is built if it is still missing; buildFrame() then opens an ImGui
 * frame, has layout() walk the active canvases through visit(), lets the collected graphics paint
 * in that order and closes the frame. items_ is scratch space shared by layout() and visit(),
 * refilled by each layout and emptied after painting. ImGui works on one global current context,
 * so makeCurrent() has to come before the frame's ImGui calls.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>

namespace rl {

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the interface is saved between runs
  io.LogFilename = nullptr;
  if (previous) ImGui::SetCurrentContext(previous);
  makeCurrent();
}

UiSystem::~UiSystem() {
  // Clears the global pointer only when it is ours; another runtime's context may be current and
  // has to stay so.
  if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
  ImGui::DestroyContext(context_);
}

void UiSystem::makeCurrent() { ImGui::SetCurrentContext(context_); }

FontLibrary& UiSystem::fonts() {
  if (!fonts_.built()) rebuildFonts();
  return fonts_;
}

void UiSystem::rebuildFonts() {
  makeCurrent();
  fonts_.build(*ImGui::GetIO().Fonts);
}

bool UiSystem::keyPressed(std::string_view keyName) {
  if (keyName != overlayKey_) return false;
  overlay_ = !overlay_;
  return true;
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

// Walks depth first and records a node before its children, so children paint over their parent
// and later siblings over earlier ones. The scale is a by-value copy, so a change to it reaches
// this subtree only.
void UiSystem::visit(Transform& node, const ScreenRect& parent, float scale, Canvas& canvas,
                     bool isRoot) {
  GameObject& object = node.gameObject();
  // Leaving here drops the whole subtree, not just this node.
  if (!object.activeInHierarchy() || object.destroyPending()) return;
  ScreenRect rect = parent;
  if (!isRoot)
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
      // The element is placed with its parent's scale first; only then does the scale change for
      // its own graphics and children.
      rect = rt->layoutIn(parent, scale);
      scale = rt->childScale(scale);
    }
  for (const auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->isActiveAndEnabled())
      items_.push_back({graphic, rect, scale, &canvas});
  for (Transform* child : node.children()) {
    // A canvas further down is a root of its own and drawn in its own turn.
    if (child->gameObject().getComponent<Canvas>()) continue;
    visit(*child, rect, scale, canvas, false);
  }
}

const std::vector<UiSystem::Item>& UiSystem::layout() {
  items_.clear();
  // Sorts a copy so that canvases_ keeps its registration order, which breaks ties: A, B, C with
  // sort orders 5, 0, 5 paint as B, A, C.
  std::vector<Canvas*> order = canvases_;
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : order) {
    if (!canvas->isActiveAndEnabled()) continue;
    visit(canvas->transform(), canvas->screenRect(), canvas->scaleFactor(), *canvas, true);
  }
  return items_;
}

void UiSystem::frameStart() {
  if (fonts_.built() || !painting_) return;
  makeCurrent();
  rebuildFonts();
}

void UiSystem::buildFrame() {
  if (!painting_) {
    // The event system lays the interface out itself when a press comes.
    drawn_ = 0;
    return;
  }
  makeCurrent();
  if (!fonts_.built()) rebuildFonts();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(Screen::width, 1)),
                          static_cast<float>(std::max(Screen::height, 1)));
  // ImGui asserts on a zero time step after its first frame, so a frame in which no time passed
  // reports 0.0001 s.
  io.DeltaTime = std::max(runtime_.time().unscaledDeltaTime(), 1.0f / 10000.0f);
  ImGui::NewFrame();

  UiPainter painter(*ImGui::GetBackgroundDrawList(), fonts_);
  for (const Item& item : layout()) item.graphic->draw(painter, item.rect, item.scale);
  drawn_ = items_.size();
  // Raw pointers must not outlive the frame: objects may be destroyed at its end.
  items_.clear();

  if (overlay_) drawOverlay();
  ImGui::Render();
}

void UiSystem::drawOverlay() {
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Developer", nullptr, flags)) {
    float ms = runtime_.time().unscaledDeltaTime() * 1000.0f;
    ImGui::Text("frame %.2f ms (%.0f fps)", ms, ms > 0.0f ? 1000.0f / ms : 0.0f);
    ImGui::Text("objects %zu", runtime_.objectCount());
    ImGui::Text("ui elements %zu", drawn_);
    ImGui::Text("screen %d x %d", Screen::width, Screen::height);
  }
  // ImGui wants End() even when Begin() returned false, so it stays outside the if.
  ImGui::End();
}

}  // namespace rl
