#pragma once
// What the window shows of a world each frame, in order: the scene from the active
// camera, then over it the interface's draw list (panels, images, texts, buttons,
// off-screen markers, immediate widgets), the touch controls, the captions and the console. Shared by
// the windowed game and the screenshots, so both draw the same picture.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/UiPainter.h"

namespace engine {

class ConsoleOverlay;
class Window;
class World;

class FramePresenter {
 public:
  FramePresenter() = default;
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // False with the reason. `Auto` quality picks the tier by the window's GL renderer.
  bool Init(Window& window, RenderQuality quality, std::string& error);
  ImGuiLayer& imgui() { return imgui_; }
  const QualitySettings& quality() const { return renderer_->quality(); }
  // "low, llvmpipe (LLVM 15.0.6, 256 bits)": the tier and the GL renderer.
  const std::string& description() const { return description_; }

  // Before the world steps: the interface and the touch controls learn the screen's size
  // (in window points, the unit of pointer events) and the camera markers are placed with.
  void PrepareStep(World& world, const Vec2& screen);

  // Draws the frame into `target` (0: the window) of `width` x `height` pixels.
  void Draw(World& world, int width, int height, GLuint target, bool touchControls, ConsoleOverlay* console);

 private:
  const Gl* gl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SpriteTextures> sprites_;
  std::unique_ptr<UiPainter> painter_;
  ImGuiLayer imgui_;
  RenderView view_;
  std::string description_;
  Vec2 screen_{1280, 720};
};

// Whether the interface shows something to click (a menu): the mouse is then released.
bool InterfaceWantsPointer(World& world);

}  // namespace engine
