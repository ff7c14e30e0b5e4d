#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object()
    : lifeline_(std::make_shared<Lifeline>(Lifeline{this})), instanceId_(nextInstanceId++) {}

Object::~Object() { lifeline_->object = nullptr; }

}  // namespace engine
