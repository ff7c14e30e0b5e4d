#pragma once
// Dear ImGui over the window: its context, the SDL2 and OpenGL3 back ends, and the
// interface fonts. Everything 2D the window draws goes through it.
#include <SDL.h>

#include <string>

struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;

namespace engine {

class Window;

// One of the interface's faces ("DejaVuSans-Bold.ttf") added to `atlas`: the system's where
// one is installed (fonts-dejavu-core), else ImGui's own.
ImFont* LoadInterfaceFont(ImFontAtlas& atlas, const char* file);

class ImGuiLayer {
 public:
  ImGuiLayer() = default;
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // False with the reason; the window's context must be current.
  bool Init(Window& window, std::string& error);

  // Whether ImGui wants the event for itself (the console's text field has the keyboard).
  bool ProcessEvent(const SDL_Event& event);
  bool wantsKeyboard() const;

  void BeginFrame();
  // Draws what the frame built into the framebuffer bound now.
  void EndFrame();

  // The interface fonts, regular and bold; scaled to any size when drawn.
  ImFont* regular() const { return regular_; }
  ImFont* bold() const { return bold_; }

 private:
  ImGuiContext* context_ = nullptr;
  bool platform_ = false;
  bool renderer_ = false;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
};

}  // namespace engine
