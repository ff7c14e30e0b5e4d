#pragma once
// The tag of the player's object in level data, and what rules about "the player" (a
// trigger the player walks into) test a collider's object for.
namespace engine {

inline constexpr const char* kPlayerTag = "Player";

}  // namespace engine
