#pragma once
// Values that must never reach a log, the trace or an events file: the build's advert and
// attribution keys. The local services pass every text they record through Redact.
#include <string>
#include <vector>

namespace engine {

class Secrets {
 public:
  void Add(std::string value);
  // `text` with every secret in it replaced by "[redacted]".
  std::string Redact(std::string text) const;

 private:
  std::vector<std::string> values_;
};

}  // namespace engine
