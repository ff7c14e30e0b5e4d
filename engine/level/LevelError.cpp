#include "engine/level/LevelError.h"

namespace engine {

std::string FormatFault(const LevelPlace& place, const std::string& problem) {
  std::string out = place.file;
  std::string subject = place.where;
  if (!place.type.empty()) {
    if (!subject.empty()) subject += ' ';
    subject += place.type;
    if (!place.field.empty()) subject += "." + place.field;
  } else if (!place.field.empty()) {
    // An object's own key ("position", "parent") rather than a component's field.
    if (!subject.empty()) subject += ' ';
    subject += place.field;
  }
  if (!subject.empty()) out += ": " + subject;
  return out + ": " + problem;
}

}  // namespace engine
