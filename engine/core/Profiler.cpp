/*
 * Formats the collected timings as text, one fixed-width row per entry.
 */
#include "engine/core/Profiler.h"

#include <cstdio>

namespace engine {

std::string Profiler::Report() const {
  std::string out;
  char line[256];
  for (const auto& [name, e] : entries_) {
    // Without calls the mean prints as 0, avoiding a division by zero.
    std::snprintf(line, sizeof line, "%-32s %10.3f ms %8lld calls %9.4f ms/call\n", name.c_str(), e.totalMs,
                  static_cast<long long>(e.calls), e.calls ? e.totalMs / static_cast<double>(e.calls) : 0.0);
    out += line;
  }
  return out;
}

}  // namespace engine
