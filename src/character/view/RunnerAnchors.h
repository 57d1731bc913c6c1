// The named anchors of a runner figure (empty pivots the figure script puts into every figure)
// where the attachments sit and the effects follow, and how to find one on the figure shown.
#pragma once

#include <string_view>

class CharacterModel;
namespace engine {
class Transform;
}

namespace runner_anchors {

inline constexpr std::string_view kJetpack = "JetpackAnchor";               // on the back
inline constexpr std::string_view kFlypackClouds = "FlypackCloudPosition";  // under the nozzles
inline constexpr std::string_view kRightHand = "RightHand";                 // the held magnet
inline constexpr std::string_view kLeftFoot = "LeftFoot";
inline constexpr std::string_view kRightFoot = "RightFoot";
inline constexpr std::string_view kHead = "HeadJoint";     // over the head: the dizzy stars
inline constexpr std::string_view kBody = "Body";          // the fire
inline constexpr std::string_view kBoard = "BoardAnchor";  // under the feet
inline constexpr std::string_view kMineCar = "MineCarAnchor";
inline constexpr std::string_view kRaft = "RaftRoot";

// The anchor of that name in the figure the model shows (searched depth first), else null.
engine::Transform* Find(const CharacterModel* model, std::string_view name);
// The same below any transform (itself included).
engine::Transform* FindBelow(engine::Transform* root, std::string_view name);

}  // namespace runner_anchors
