/*
 * Ties each lifeline to its object and clears it on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}

Object::~Object() { lifeline_->object = nullptr; }

}  // namespace engine
