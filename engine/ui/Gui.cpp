/*
 * Forwards each static call to the GuiContext that the innermost PassScope on this thread has made
 * current. With no scope open, a call reports an error and falls back to a harmless result.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
thread_local GuiContext* current = nullptr;
}

// Scopes nest: each remembers the context it replaced and restores it on exit, so they must end in
// reverse order. The context is held by pointer and must outlive its scope.
Gui::PassScope::PassScope(GuiContext& context) : outer_(current) { current = &context; }

Gui::PassScope::~PassScope() { current = outer_; }

GuiContext* Gui::Current(const char* call) {
  if (!current)
    Log::Process().ErrorOnce(nullptr, "Gui outside OnGui", "Gui::", call,
                             " called outside OnGui; immediate GUI calls work only there");
  return current;
}

void Gui::BeginArea(const Rect& area) {
  if (auto* g = Current("BeginArea")) g->BeginArea(area);
}

void Gui::EndArea() {
  if (auto* g = Current("EndArea")) g->EndArea();
}

Vec2 Gui::BeginScrollView(const Vec2& scroll, const Vec2& size) {
  auto* g = Current("BeginScrollView");
  // Without a context the offset comes back as given, negative values included, so a caller
  // storing the result keeps its position.
  return g ? g->BeginScrollView(scroll, size) : scroll;
}

void Gui::EndScrollView() {
  if (auto* g = Current("EndScrollView")) g->EndScrollView();
}

void Gui::BeginHorizontal() {
  // The flag is true for a horizontal group and false for a vertical one; begin and end must pass
  // the same one.
  if (auto* g = Current("BeginHorizontal")) g->BeginGroup(true);
}

void Gui::EndHorizontal() {
  if (auto* g = Current("EndHorizontal")) g->EndGroup(true);
}

void Gui::BeginVertical() {
  if (auto* g = Current("BeginVertical")) g->BeginGroup(false);
}

void Gui::EndVertical() {
  if (auto* g = Current("EndVertical")) g->EndGroup(false);
}

bool Gui::Button(const std::string& text, float width, float height) {
  auto* g = Current("Button");
  return g && g->Button(text, width, height);
}

void Gui::Space(float pixels) {
  if (auto* g = Current("Space")) g->Space(pixels);
}

GuiStyle& Gui::ButtonStyle() {
  auto* g = Current("ButtonStyle");
  if (g) return g->buttonStyle();
  // Outside OnGui changes go to a style nothing draws with, made anew each time it is
  // handed out, so that nothing set on it reaches another call or another world.
  thread_local GuiStyle scratch;
  // The reference stays valid for the thread's life, but the next call outside a pass resets what
  // it points to.
  scratch = GuiStyle{};
  return scratch;
}

}  // namespace engine
