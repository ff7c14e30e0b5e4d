/*
 * Keeps a list of distinct secrets and cuts each one out of a text in turn.
 */
#include "engine/services/Secrets.h"

#include <algorithm>

namespace engine {

void Secrets::Add(std::string value) {
  // An empty secret would match at every position and keep Redact looping forever.
  if (value.empty() || std::find(values_.begin(), values_.end(), value) != values_.end()) return;
  values_.push_back(std::move(value));
}

std::string Secrets::Redact(std::string text) const {
  static const std::string kMark = "[redacted]";
  // The search resumes after the mark, so a secret that is itself part of "[redacted]" cannot
  // match it again.
  for (const auto& secret : values_)
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMark.size()))
      text.replace(at, secret.size(), kMark);
  return text;
}

}  // namespace engine
