/*
 * Composes a frame from a world: the 3D scene first, then one ImGui frame with the interface,
 * touch controls, captions, advert and console over it. Init must succeed before Draw, which uses
 * the renderer and painter it makes. PrepareStep stores the screen size in points that Draw lays
 * the 2D parts out with, while the scene takes its size in pixels. InterfaceWantsPointer stands
 * apart, reading only the interface's draw list and whether there is a player.
 */
#include "engine/render/FramePresenter.h"

#include <imgui.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/AdvertOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/CaptionLine.h"
#include "engine/render/ConsoleOverlay.h"
#include "engine/render/TouchOverlay.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool FramePresenter::Init(Window& window, RenderQuality quality, std::string& error) {
  gl_ = &window.gl();
  const auto* name = reinterpret_cast<const char*>(gl_->GetString(GL_RENDERER));
  // GetString can return null, which a std::string must not be built from.
  const std::string renderer = name ? name : "an unnamed renderer";
  const QualitySettings settings = SettingsFor(quality, renderer);
  description_ = std::string(RenderQualityName(settings.tier)) + ", " + renderer;
  log::Info("drawing with ", renderer, " at ", RenderQualityName(settings.tier), " quality",
            quality == RenderQuality::Auto ? " (chosen for it)" : "");
  renderer_ = std::make_unique<Renderer>(window.gl(), settings);
  if (!renderer_->Init(error)) return false;
  if (!imgui_.Init(window, error)) return false;
  sprites_ = std::make_unique<SpriteTextures>(window.gl());
  painter_ = std::make_unique<UiPainter>(*sprites_, imgui_);
  return true;
}

void FramePresenter::PrepareStep(World& world, const Vec2& screen) {
  screen_ = screen;
  world.Get<Input>().touch().SetScreenSize(screen);
  UiSystem& ui = world.Get<UiSystem>();
  ui.SetScreenSize(screen);
  // Without an active camera the interface keeps the matrix it was last given.
  if (const Camera* camera = Camera::Active(world))
    ui.SetViewProjection(camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix());
}

void FramePresenter::Draw(World& world, int width, int height, GLuint target, bool touchControls,
                          ConsoleOverlay* console) {
  // A height of 0 counts as 1, so the aspect never divides by zero.
  BuildRenderView(world, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), view_,
                  renderer_->quality().lightsPerDraw);
  renderer_->Draw(view_, width, height, target);
  imgui_.BeginFrame();
  // What is added to this list is painted in call order, beneath any ImGui window.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  painter_->SetGamma(view_.gamma);
  painter_->Paint(world.Get<UiSystem>().drawList(), screen_, list);
  // The controls steer a player: over a menu, which has none, or a paused game's, whose
  // buttons then take no touches, they would only hide the menu's buttons.
  const TouchSource& touch = world.Get<Input>().touch();
  if (touchControls && world.player() && touch.layoutOptions().buttons) PaintTouchControls(touch, imgui_, list);
  if (const Audio* audio = world.Find<Audio>()) PaintCaptions(audio->captions(), imgui_, screen_, list);
  DrawAdvertOverlay(world, screen_);
  if (console) console->Draw(screen_.x, screen_.y);
  // EndFrame draws into whichever framebuffer is bound, so the target is bound again in case a
  // draw above changed it.
  gl_->BindFramebuffer(GL_FRAMEBUFFER, target);
  imgui_.EndFrame();
}

bool InterfaceWantsPointer(World& world) {
  const UiSystem* ui = world.Find<UiSystem>();
  if (!ui) return false;
  // In play the mouse looks around: the buttons on the play view itself (pause, hint)
  // leave it captured, a panel frees it. Without a player every button wants it.
  const bool playing = world.player() != nullptr;
  for (const UiDrawItem& item : ui->drawList()) {
    const bool control =
        item.kind == UiDrawKind::Button || item.kind == UiDrawKind::Slider || item.kind == UiDrawKind::GuiButton;
    // An interactable Button outside a panel gives true without a player but not in play; a
    // GuiButton gives true in both.
    if (control && item.interactable && (!playing || item.inPanel || item.kind == UiDrawKind::GuiButton)) return true;
  }
  return false;
}

}  // namespace engine
