/*
 * Draws the console over the game and turns key events into lines for it. install builds the
 * hidden panel, handleEvent edits the typed line and submits it on Enter, and LateUpdate redraws
 * the text when something changed. Edits only set dirty_, so several events in one frame cost one
 * redraw.
 */
#include "console/ConsoleView.h"

#include "console/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <SDL.h>

namespace rl::app {

namespace {
constexpr int kShownLines = 14;
constexpr std::size_t kMaxTyped = 512;

void dropLastCharacter(std::string& s) {
  // One whole UTF-8 character: continuation bytes first, then its lead byte.
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}
}  // namespace

ConsoleView& ConsoleView::install(Console& console) {
  if (ConsoleView* existing = console.getComponent<ConsoleView>()) return *existing;
  Runtime& rt = console.runtime();
  ConsoleView& view = console.gameObject().addComponent<ConsoleView>();
  view.console_ = &console;

  GameObject& root = rt.createObject("ConsoleCanvas", &console.transform());
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.sortOrder = 100000;  // over every screen of the game
  GameObject& panel = rt.createObject("ConsolePanel", &root.transform());
  RectTransform& rect = panel.addComponent<RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 0.45f};
  rect.sizeDelta = {0.0f, 0.0f};
  Image& shade = panel.addComponent<Image>();
  shade.color = {0.03f, 0.04f, 0.05f, 0.88f};
  GameObject& textObject = rt.createObject("ConsoleText", &panel.transform());
  RectTransform& textRect = textObject.addComponent<RectTransform>();
  textRect.anchorMin = {0.0f, 0.0f};
  textRect.anchorMax = {1.0f, 1.0f};
  textRect.sizeDelta = {-28.0f, -16.0f};
  Text& text = textObject.addComponent<Text>();
  text.fontSize = 18.0f;
  text.wrap = false;
  text.verticalAlignment = TextVerticalAlign::Bottom;
  text.color = {0.80f, 0.92f, 0.80f, 1.0f};
  view.panel_ = &panel;
  view.text_ = &text;
  // Hidden to match open_, which starts false; setOpen does nothing when the two values agree.
  panel.setActive(false);
  return view;
}

void ConsoleView::setOpen(bool on) {
  if (open_ == on) return;
  open_ = on;
  if (panel_) panel_->setActive(on);
  // A run without SDL video has no text input to start or stop, but the panel's state still
  // changes.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  dirty_ = true;
}

bool ConsoleView::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
    // Key repeats are swallowed without toggling, or a held key would flicker the panel.
    if (!e.key.repeat) setOpen(!open_);
    return true;
  }
  if (!open_) return false;
  switch (e.type) {
    case SDL_TEXTINPUT: {
      const std::string typed = e.text.text;
      // The toggle key's own character arrives as text too.
      if (typed == "`" || typed == "~" || typed == "^" || typed == "²") return true;
      // Text that would pass the limit is dropped whole, so no UTF-8 character is cut in half.
      if (line_.size() + typed.size() <= kMaxTyped) line_ += typed;
      dirty_ = true;
      return true;
    }
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (console_ && !line_.empty()) {
            console_->submit(line_);
            typed_.push_back(line_);
          }
          // One past the last entry means a fresh line, not a recalled one.
          recall_ = typed_.size();
          line_.clear();
          break;
        case SDLK_BACKSPACE: dropLastCharacter(line_); break;
        case SDLK_ESCAPE: setOpen(false); break;
        case SDLK_UP:
          if (recall_ > 0) line_ = typed_[--recall_];
          break;
        case SDLK_DOWN:
          // With three lines typed, Up from 3 shows entry 2; Down then finds no entry 3, so it
          // returns to 3 with an empty line.
          if (recall_ + 1 < typed_.size()) line_ = typed_[++recall_];
          else recall_ = typed_.size(), line_.clear();
          break;
        default: break;
      }
      dirty_ = true;
      return true;
    case SDL_KEYUP:
    // Swallowed as well, so the game sees no release for a press it never got.
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

void ConsoleView::LateUpdate() {
  if (!open_ || !console_ || !text_) return;
  // A changed history length is enough to notice new answers.
  if (!dirty_ && shownHistory_ == console_->history().size()) return;
  refresh();
}

void ConsoleView::refresh() {
  const auto& history = console_->history();
  shownHistory_ = history.size();
  dirty_ = false;
  std::string shown;
  // The sizes are unsigned, so the comparison guards the subtraction: 20 entries start at 6, while
  // 5 start at 0.
  const std::size_t from = history.size() > kShownLines ? history.size() - kShownLines : 0;
  for (std::size_t i = from; i < history.size(); ++i) shown += history[i] + "\n";
  shown += "> " + line_ + "_";
  text_->setText(std::move(shown));
}

}  // namespace rl::app
