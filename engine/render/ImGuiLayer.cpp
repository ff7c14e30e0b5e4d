/*
 * Runs Dear ImGui's life cycle for one window: `Init` makes the context, fonts and back ends,
 * `BeginFrame` and `EndFrame` bracket each frame's drawing, and the destructor takes down whatever
 * was started. Drawing calls belong between the two frame calls.
 */
#include "engine/render/ImGuiLayer.h"

#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include <filesystem>

#include "engine/render/ShaderSource.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Glyphs are rasterised once at this size and scaled for every text size drawn.
constexpr float kFontPixels = 32;

}  // namespace

ImFont* LoadInterfaceFont(ImFontAtlas& atlas, const char* file) {
  const std::filesystem::path path = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
  std::error_code ec;
  // Checked first because ImGui asserts on a font file it cannot open. The error_code overload
  // reports failure as false instead of throwing.
  if (std::filesystem::exists(path, ec)) {
    if (ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), kFontPixels)) return font;
  }
  ImFontConfig config;
  config.SizePixels = kFontPixels;
  return atlas.AddFontDefault(&config);
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  // The flags let a partly failed `Init` be undone. The back ends go before the context, which
  // holds their state.
  if (renderer_) ImGui_ImplOpenGL3_Shutdown();
  if (platform_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

bool ImGuiLayer::Init(Window& window, std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini beside the game: the console's layout is fixed.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  regular_ = LoadInterfaceFont(*io.Fonts, "DejaVuSans.ttf");
  bold_ = LoadInterfaceFont(*io.Fonts, "DejaVuSans-Bold.ttf");
  platform_ = ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
  std::string version = GlslVersionLine(kNativeDialect);
  version.pop_back();  // the back end wants the line without its newline
  // The && skips the OpenGL back end when the SDL one failed, so `renderer_` alone tells whether
  // both started.
  renderer_ = platform_ && ImGui_ImplOpenGL3_Init(version.c_str());
  if (!renderer_) {
    error = "cannot start the interface overlay (Dear ImGui)";
    return false;
  }
  return true;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
  // ImGui sees the event in either case. Only key and text events are claimed, so mouse events
  // return false even while a text field is active.
  return wantsKeyboard() && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT);
}

bool ImGuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantTextInput; }

void ImGuiLayer::BeginFrame() {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
