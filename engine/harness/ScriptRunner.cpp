/*
 * Turns JSON lines into a schedule of handler calls and plays it against the world's frame
 * counter. Handlers are registered by key first; loading then checks the whole text against them
 * and sorts what it read by frame. In the Input phase a cursor moves through the sorted lines and
 * calls the handlers that are due, and queued actions follow. A fault found while reading refuses
 * the script, but an exception from a handler is logged and the run goes on.
 */
#include "engine/harness/ScriptRunner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonNesting.h"

namespace engine {

namespace {

// nlohmann says "number overflow parsing '1e400'": name the number as the line has it.
std::string OutOfRangeProblem(std::string_view what) {
  const size_t open = what.find('\''), close = what.rfind('\'');
  const std::string number =
      open < close && close != std::string_view::npos ? " " + Excerpt(what.substr(open + 1, close - open - 1)) : "";
  return "the number" + number + " is out of range (a number is at most about 1.8e308 either way)";
}

}  // namespace

ScriptError::ScriptError(const std::string& message) : std::runtime_error(Printable(message)) {}

ScriptRunner::ScriptRunner(World& world) : world_(world) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::On(const std::string& key, Apply apply, Check check) {
  handlers_[key] = {std::move(apply), std::move(check)};
}

// Everything is read into locals and moved into the members at the end, so a refused script leaves
// the previous one, its cursor and its session as they were.
bool ScriptRunner::Load(std::string_view text, const std::string& file, std::string& error) {
  std::vector<Line> lines;
  std::vector<std::pair<int64_t, float>> steps;
  std::unique_ptr<nlohmann::json> session;
  int sessionLine = 0;
  bool first = true;
  int number = 0;
  size_t pos = 0;
  // The bound is inclusive so that text without a final newline ends cleanly; after a final
  // newline this reads one more, empty line, which is skipped as blank.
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
    nlohmann::ordered_json line;
    try {
      line = nlohmann::ordered_json::parse(raw);
    } catch (const nlohmann::json::out_of_range& e) {
      // Well-formed JSON with a number no double holds: the line's fault is the number.
      return fail(OutOfRangeProblem(e.what()));
    } catch (const nlohmann::json::exception&) {
      return fail("not a JSON object {\"frame\": N, ...}");
    }
    if (!line.is_object()) return fail("not a JSON object {\"frame\": N, ...}");
    // Before anything that recurses (copies, dumps in messages, the key checks) sees it.
    if (std::string problem = NestingProblem(line); !problem.empty()) return fail(problem);
    // Cleared by the first line that is not blank, so blank lines may stand before the session
    // line.
    const bool opening = std::exchange(first, false);
    if (const auto found = line.find("session"); found != line.end()) {
      if (!opening) return fail("a \"session\" line comes first, before every frame's");
      if (line.size() != 1 || !found->is_object()) return fail("expected {\"session\": {...}} alone on its line");
      session = std::make_unique<nlohmann::json>(*found);
      sessionLine = number;
      continue;
    }
    const auto frame = line.find("frame");
    // The parser stores whole numbers from 0 up as unsigned, so the sign test matters for
    // negatives; 12.0 is a float and is refused.
    if (frame == line.end() || !frame->is_number_integer() || (!frame->is_number_unsigned() && frame->get<int64_t>() < 0))
      return fail("needs \"frame\": a whole number from 0");
    // Compared as unsigned, because 9223372036854775808 would turn negative as int64_t and pass a
    // signed test.
    if (frame->get<uint64_t>() >= static_cast<uint64_t>(kMaxRunFrames))
      return fail("frame " + frame->dump() + " is past the last frame a run can reach (" +
                  std::to_string(kMaxRunFrames - 1) + ")");
    Line parsed{number, frame->get<int64_t>(), {}};
    bool stepped = false;
    if (const auto dt = line.find("dt"); dt != line.end()) {
      if (!dt->is_number() || !(dt->get<double>() >= 0) || dt->get<double>() > 1)
        return fail("\"dt\": expected the frame's seconds, from 0 to 1, got " + dt->dump());
      steps.emplace_back(parsed.frame, dt->get<float>());
      stepped = true;
    }
    for (auto& [key, value] : line.items()) {
      if (key == "frame" || key == "dt") continue;
      auto handler = handlers_.find(key);
      if (handler == handlers_.end()) {
        std::string known;
        for (auto& [name, h] : handlers_) known += (known.empty() ? "" : ", ") + name;
        return fail("unknown key \"" + key + "\" (known: " + known + ")");
      }
      // Handlers take plain json, whose objects sort their keys: written order holds between the
      // keys of a line, not inside a value.
      nlohmann::json plain(value);
      if (handler->second.check)
        if (std::string problem = handler->second.check(plain); !problem.empty())
          return fail("\"" + key + "\": " + problem);
      parsed.actions.emplace_back(key, std::move(plain));
    }
    if (parsed.actions.empty() && !stepped) return fail("names a frame but nothing to do in it");
    lines.push_back(std::move(parsed));
  }
  // Run's cursor, StepFor's binary search and lastFrame() all rely on this order, and stability
  // keeps file order within a frame.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
  std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  file_ = file;
  lines_ = std::move(lines);
  steps_ = std::move(steps);
  session_ = std::move(session);
  sessionLine_ = sessionLine;
  next_ = 0;
  return true;
}

// With steps (5, 0.02), (10, 0.05) and (10, 0.1), frame 3 gets the fallback, frame 9 gets 0.02 and
// frame 10 gets 0.1, the later line winning.
float ScriptRunner::StepFor(int64_t frame, float fallback) const {
  // Past every line of the frame, then one back: the last step set at or before it.
  const auto after = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                      [](int64_t f, const auto& step) { return f < step.first; });
  return after == steps_.begin() ? fallback : std::prev(after)->second;
}

void ScriptRunner::Queue(const std::string& key, nlohmann::json value) { queued_.emplace_back(key, std::move(value)); }

void ScriptRunner::Run(Phase phase) {
  if (phase != Phase::Input) return;
  const int64_t frame = world_.time().frameCount();
  // Lines of frames already passed are due too: if the counter jumps from 3 to 6, those of 4 to 6
  // run now, in order.
  while (next_ < lines_.size() && lines_[next_].frame <= frame) {
    const Line& line = lines_[next_++];
    for (const auto& [key, value] : line.actions) {
      // Caught per key, so a throw from one key still lets the rest of its line run.
      try {
        handlers_.at(key).apply(value);
      } catch (const std::exception& e) {
        world_.log().Error(file_, ":", line.number, ": \"", key, "\": ", e.what());
      }
    }
  }
  // The queue is emptied before the loop, so an action that a handler queues here waits for the
  // next Input phase instead of growing the list being walked.
  for (const auto& [key, value] : std::exchange(queued_, {})) {
    try {
      handlers_.at(key).apply(value);
    } catch (const std::exception& e) {
      world_.log().Error("\"", key, "\": ", e.what());
    }
  }
}

}  // namespace engine
