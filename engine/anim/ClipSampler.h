#pragma once
// Sampling a clip's tracks: linear between keys (rotations by spherical interpolation along
// the shorter arc), held before the first key and after the last; "active" tracks step, each
// key holding until the next.
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Transform;

Vec3 SampleVector(const std::vector<Keyframe>& keys, float time);
Quat SampleRotation(const std::vector<Keyframe>& keys, float time);
bool SampleActive(const std::vector<Keyframe>& keys, float time);

// Sets the track's property of `target` to its value at `time`.
void ApplyTrack(const Track& track, float time, Transform& target);

}  // namespace engine
