#include "engine/harness/SessionRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// What stops the recording from taking `file`'s place, or "": the finished script is
// renamed over it, which would turn a device, a FIFO or a link into a plain file.
std::string TargetProblem(const std::filesystem::path& file) {
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(file, ec).type();
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return "";
  if (type == std::filesystem::file_type::directory) return "it is a folder";
  if (ec) return ec.message();
  return "it is not a regular file, and a recording replaces only one";
}

Json Pair(const Vec2& v) { return Json::array({v.x, v.y}); }

// Sorted, so that a line reads the same whatever order the sources reported in.
Json SortedList(const auto& names) {
  std::vector<std::string> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  return Json(sorted);
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "cannot record to " + Quoted(file) + ": there is no folder " + Quoted(folder);
    return nullptr;
  }
  if (const std::string problem = TargetProblem(file); !problem.empty()) {
    error = "cannot record to " + Quoted(file) + ": " + problem;
    return nullptr;
  }
  std::filesystem::path partial = file;
  partial += ".partial";
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot record to " + Quoted(file) + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(file, std::move(partial), fd));
}

SessionRecorder::SessionRecorder(std::filesystem::path file, std::filesystem::path partial, int fd)
    : file_(std::move(file)), partial_(std::move(partial)), fd_(fd) {}

SessionRecorder::~SessionRecorder() {
  Stop();
  if (fd_ >= 0) {
    std::string error;
    Write(error);
    ::close(fd_);
  }
}

void SessionRecorder::Begin(World& world, const SessionStart& start) {
  world_ = &world;
  Json session = Json::object();
  session["seed"] = start.seed;
  if (!start.scene.empty()) session["scene"] = start.scene;
  session["online"] = start.online;
  session["preferences"] = Json::parse(start.preferences);
  Append(Json{{"session", std::move(session)}}.dump(-1, ' ', false, Json::error_handler_t::replace));
  // On disk at once: a session that ends early still says how it began.
  std::string error;
  Write(error);
  Input& input = world.Get<Input>();
  pointer_ = input.pointerPosition();
  screen_ = world.Get<UiSystem>().screenSize();
  input.OnSampled([this](const InputFrame& frame) { Sample(frame); });
}

void SessionRecorder::Console(const std::string& command) { commands_.push_back(command); }

void SessionRecorder::Sample(const InputFrame& frame) {
  const int64_t n = world_->time().frameCount();
  // The commands ran in this frame's first phase, before input was sampled, as their
  // script lines will.
  for (const auto& command : std::exchange(commands_, {}))
    Append(Json{{"frame", n}, {"console", command}}.dump(-1, ' ', false, Json::error_handler_t::replace));

  Json line{{"frame", n}};
  // Floats are written as the doubles they convert to exactly, so they read back bit for bit.
  if (const float dt = world_->time().unscaledDeltaTime(); dt_ != dt) line["dt"] = *(dt_ = dt);
  if (const Vec2 screen = world_->Get<UiSystem>().screenSize(); screen != screen_) line["screen"] = Pair(screen_ = screen);

  // An axis holds its value in the replay until set again, so only changes are written.
  // A value JSON cannot hold (no source makes one) reads as released.
  std::map<std::string, float> axes;
  for (const auto& [axis, value] : frame.axes)
    if (value != 0.0f && std::isfinite(value)) axes[axis] = value;
  Json changed = Json::object();
  for (const auto& [axis, value] : axes)
    if (auto was = axes_.find(axis); was == axes_.end() || was->second != value) changed[axis] = value;
  for (const auto& [axis, value] : axes_)
    if (!axes.contains(axis)) changed[axis] = 0.0f;
  axes_ = std::move(axes);
  if (!changed.empty()) line["axes"] = std::move(changed);

  if (!frame.down.empty()) line["press"] = SortedList(frame.down);
  const std::set<std::string> held(frame.held.begin(), frame.held.end());
  std::vector<std::string> hold, release;
  std::set_difference(held.begin(), held.end(), held_.begin(), held_.end(), std::back_inserter(hold));
  std::set_difference(held_.begin(), held_.end(), held.begin(), held.end(), std::back_inserter(release));
  if (!hold.empty()) line["hold"] = hold;
  if (!release.empty()) line["release"] = release;
  held_ = held;

  Json pointer = Json::object();
  if (frame.pointer.position && *frame.pointer.position != pointer_) pointer["at"] = Pair(pointer_ = *frame.pointer.position);
  // Going down holds it for the frame; what it does after is the next frame's to say.
  if (frame.pointer.down) pointer["down"] = true;
  else if (frame.pointer.held != pointerHeld_) pointer["held"] = pointerHeld_ = frame.pointer.held;
  if (!pointer.empty()) line["pointer"] = std::move(pointer);

  if (!frame.keysDown.empty()) line["keys"] = frame.keysDown;
  if (!frame.gamepadDown.empty()) line["gamepad"] = frame.gamepadDown;

  if (line.size() > 1) {
    Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
    lastLineFrame_ = n;
  }
  lastFrame_ = n;
  if (n - lastWrite_ >= kFramesPerWrite) {
    lastWrite_ = n;
    std::string error;
    if (!Write(error) && writeError_.empty()) {
      writeError_ = error;
      // The process log: a line in the world's would be in this session's trace only.
      log::Error("cannot write the recording to ", partial_, ": ", error, "; keeping it in memory until it can");
    }
  }
}

void SessionRecorder::Append(const std::string& line) {
  buffer_ += line;
  buffer_ += '\n';
}

bool SessionRecorder::Write(std::string& error) {
  while (!buffer_.empty()) {
    const ssize_t n = ::write(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "the disk took nothing";
      return false;
    }
    buffer_.erase(0, static_cast<size_t>(n));
  }
  return true;
}

void SessionRecorder::Stop() {
  if (world_) world_->Get<Input>().OnSampled({});
  world_ = nullptr;
}

bool SessionRecorder::Finish(std::string& error) {
  // The replay runs through the script's last line, so the last frame played has one.
  if (lastFrame_ > lastLineFrame_) Append(Json{{"frame", lastFrame_}, {"dt", *dt_}}.dump());
  Stop();
  const std::string prefix = "cannot write the recording to " + Quoted(file_) + ": ";
  if (!Write(error) || ::fsync(fd_) != 0) {
    error = prefix + (error.empty() ? std::strerror(errno) : error) + "; what was written is in " + Quoted(partial_);
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  // Again, as something else may have taken the name while the session was played.
  if (const std::string problem = TargetProblem(file_); !problem.empty()) {
    error = prefix + problem + "; the recording is in " + Quoted(partial_);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial_, file_, ec);
  if (ec) {
    error = prefix + ec.message() + "; the recording is in " + Quoted(partial_);
    return false;
  }
  return true;
}

void SessionRecorder::Abandon() {
  Stop();
  buffer_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  std::filesystem::remove(partial_, ec);
}

}  // namespace engine
