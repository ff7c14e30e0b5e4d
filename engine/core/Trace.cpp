#include "engine/core/Trace.h"

namespace engine {

bool Trace::OpenFile(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*file) return false;
  file_ = std::move(file);
  return true;
}

void Trace::Emit(std::string_view kind, TraceLine fields) {
  if (!enabled()) return;
  TraceLine line;
  line["frame"] = frame_;
  // Rounded to the microsecond so that the text does not depend on float noise.
  line["time"] = static_cast<double>(static_cast<int64_t>(time_ * 1e6 + 0.5)) / 1e6;
  line["kind"] = kind;
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Text from players or files may be invalid UTF-8; replace it rather than fail.
  if (file_) *file_ << line.dump(-1, ' ', false, TraceLine::error_handler_t::replace) << '\n' << std::flush;
  if (keep_) lines_.push_back(std::move(line));
}

std::vector<TraceLine> Trace::Of(std::string_view kind) const {
  std::vector<TraceLine> out;
  for (const auto& line : lines_)
    if (line.value("kind", "") == kind) out.push_back(line);
  return out;
}

}  // namespace engine
