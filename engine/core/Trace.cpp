#include "engine/core/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Microseconds are exact in a double up to 2^53 of them (285 years); beyond that the
// time is written as it is, never through an integer that could wrap.
double RoundedToMicroseconds(double seconds) {
  const double micro = seconds * 1e6;
  return std::fabs(micro) < 9007199254740992.0 ? std::round(micro) / 1e6 : seconds;
}

}  // namespace

Trace::Trace() = default;

Trace::~Trace() { CloseFile(); }

void Trace::Clear() { lines_.clear(); }

bool Trace::OpenFile(const std::string& path) {
  CloseFile();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = "cannot write the trace to " + path + ": " + std::strerror(errno);
    return false;
  }
  fd_ = fd;
  path_ = path;
  written_ = 0;
  error_.clear();
  return true;
}

void Trace::Write(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "cannot write the trace to " + path_ + ": " + (n < 0 ? std::strerror(errno) : "the disk took nothing");
      // The file keeps only whole lines, so what was written still reads; the lines from
      // here on are lost, and CloseFile says so.
      [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(written_));
      return;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  written_ += text.size();
}

bool Trace::CloseFile() {
  if (fd_ < 0) return error_.empty();
  if (::close(fd_) != 0 && error_.empty()) error_ = "cannot write the trace to " + path_ + ": " + std::strerror(errno);
  fd_ = -1;
  return error_.empty();
}

void Trace::Emit(std::string_view kind) { Emit(kind, TraceLine::object()); }

void Trace::Emit(std::string_view kind, TraceLine fields) {
  if (!enabled()) return;
  TraceLine line;
  line["frame"] = frame_;
  // Rounded to the microsecond so that the text does not depend on float noise.
  line["time"] = RoundedToMicroseconds(time_);
  line["kind"] = kind;
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Text from players or files may be invalid UTF-8; replace it rather than fail.
  if (fd_ >= 0 && error_.empty()) Write(line.dump(-1, ' ', false, TraceLine::error_handler_t::replace) + '\n');
  if (keep_) lines_.push_back(std::move(line));
}

std::vector<TraceLine> Trace::Of(std::string_view kind) const {
  std::vector<TraceLine> out;
  for (const auto& line : lines_)
    if (line.value("kind", "") == kind) out.push_back(line);
  return out;
}

}  // namespace engine
