/*
 * Reads level text and parses it, turning an unreadable file, malformed JSON or too deep nesting
 * into a LevelError that starts with the file's name.
 */
#include "engine/level/LevelJson.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/level/LevelError.h"
#include "engine/platform/AtomicFile.h"
#include "engine/reflect/ShortJson.h"

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] " and may quote the
// text read so far, newlines included; keep the rest on one line.
std::string OneLine(std::string_view what) {
  // Only a message that opens with '[' is cut, so a "] " further into an unprefixed one stays.
  if (auto end = what.find("] "); !what.empty() && what[0] == '[' && end != std::string_view::npos)
    what.remove_prefix(end + 2);
  std::string out;
  // The bytes are taken as unsigned because, where char is signed, UTF-8 bytes above 0x7F would
  // compare below ' ' and be blanked.
  for (unsigned char c : what) out += c < ' ' ? ' ' : static_cast<char>(c);
  return out;
}

}  // namespace

nlohmann::json ParseLevelJson(std::string_view text, const std::string& file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw LevelError(file + ": malformed JSON: " + OneLine(e.what()));
  }
  // Checked before the document is handed out, so callers only receive one that passed the nesting
  // check.
  if (std::string problem = NestingProblem(doc); !problem.empty()) throw LevelError(file + ": " + problem);
  return doc;
}

std::string ReadLevelText(const std::filesystem::path& file) {
  std::string why;
  auto text = ReadFile(file, &why);
  if (!text) throw LevelError(file.string() + ": cannot be read: " + why);
  return std::move(*text);
}

std::string Quote(const nlohmann::json& value) { return ShortJson(value, 60); }

}  // namespace engine
