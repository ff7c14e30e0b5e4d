#include "engine/harness/ScriptRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/level/LevelJson.h"

namespace engine {

ScriptError::ScriptError(const std::string& message) : std::runtime_error(Printable(message)) {}

void ScriptRunner::On(const std::string& key, Apply apply, Check check) {
  handlers_[key] = {std::move(apply), std::move(check)};
}

bool ScriptRunner::Load(std::string_view text, const std::string& file, std::string& error) {
  std::vector<Line> lines;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (raw.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    auto fail = [&](const std::string& problem) {
      error = Printable(file + ":" + std::to_string(number) + ": " + problem);
      return false;
    };
    // Ordered, so that the keys of a line run in the order they were written.
    const auto line = nlohmann::ordered_json::parse(raw, nullptr, false);
    if (line.is_discarded() || !line.is_object()) return fail("not a JSON object {\"frame\": N, ...}");
    // Before anything that recurses (copies, dumps in messages, the key checks) sees it.
    if (std::string problem = NestingProblem(line); !problem.empty()) return fail(problem);
    const auto frame = line.find("frame");
    if (frame == line.end() || !frame->is_number_integer() || (!frame->is_number_unsigned() && frame->get<int64_t>() < 0))
      return fail("needs \"frame\": a whole number from 0");
    if (frame->get<uint64_t>() >= static_cast<uint64_t>(kMaxRunFrames))
      return fail("frame " + frame->dump() + " is past the last frame a run can reach (" +
                  std::to_string(kMaxRunFrames - 1) + ")");
    Line parsed{number, frame->get<int64_t>(), {}};
    for (auto& [key, value] : line.items()) {
      if (key == "frame") continue;
      auto handler = handlers_.find(key);
      if (handler == handlers_.end()) {
        std::string known;
        for (auto& [name, h] : handlers_) known += (known.empty() ? "" : ", ") + name;
        return fail("unknown key \"" + key + "\" (known: " + known + ")");
      }
      nlohmann::json plain(value);
      if (handler->second.check)
        if (std::string problem = handler->second.check(plain); !problem.empty())
          return fail("\"" + key + "\": " + problem);
      parsed.actions.emplace_back(key, std::move(plain));
    }
    if (parsed.actions.empty()) return fail("names a frame but nothing to do in it");
    lines.push_back(std::move(parsed));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
  file_ = file;
  lines_ = std::move(lines);
  next_ = 0;
  return true;
}

void ScriptRunner::Run(Phase phase) {
  if (phase != Phase::Input) return;
  const int64_t frame = world_.time().frameCount();
  while (next_ < lines_.size() && lines_[next_].frame <= frame) {
    const Line& line = lines_[next_++];
    for (const auto& [key, value] : line.actions) {
      try {
        handlers_.at(key).apply(value);
      } catch (const std::exception& e) {
        world_.log().Error(Printable(log::Concat(file_, ":", line.number, ": \"", key, "\": ", e.what())));
      }
    }
  }
}

}  // namespace engine
