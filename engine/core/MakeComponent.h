#pragma once
// Components are made through MakeComponent<T>, which notes which of the per-frame steps
// (Update, OnGui) the type defines, so the frame calls only those. AddComponent<T> and the
// type registry's factories use it; a component made any other way is taken to define all
// of them, which costs a call that does nothing and changes nothing else.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// A type that names the step without defining it sees Component's own member. One that
// hides it (private, or overloaded) cannot be told apart and is taken to define it.
template <class T> constexpr bool DefinesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}

template <class T> constexpr bool DefinesOnGui() {
  if constexpr (requires { &T::OnGui; })
    return !std::is_same_v<decltype(&T::OnGui), void (Component::*)()>;
  else
    return true;
}

}  // namespace detail

template <class T> constexpr uint8_t FrameStepsOf() {
  return (detail::DefinesUpdate<T>() ? Component::kUpdateStep : 0) | (detail::DefinesOnGui<T>() ? Component::kGuiStep : 0);
}

template <class T, class... Args> std::unique_ptr<T> MakeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*component).frameSteps_ = FrameStepsOf<T>();
  return component;
}

}  // namespace engine
