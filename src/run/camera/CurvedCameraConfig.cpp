/*
 * Lays a line of coins along the runway's spline when the piece is activated and takes back the
 * ones still its own when it is deactivated. CoinParameters samples the spline for the spots,
 * PlaceCoins fetches a pooled coin for each, and ClearCoins undoes the laying. The lists coins and
 * placedActivations_ run in parallel and must grow and empty together. Awake has to run first,
 * since it finds the spline without which no coin is laid.
 */
#include "run/camera/CurvedCameraConfig.h"

#include "core/GameLogic.h"
#include "engine/GameObject.h"
#include "engine/Spline.h"
#include "engine/Time.h"
#include "run/objects/Coin.h"

engine::Ref<CurvedCameraConfig> CurvedCameraConfig::instance_;

// Pairs each field with a text name. The odd spellings belong to those names, so correcting one
// changes the name the field is listed under.
void CameraChangeNodeConfig::Reflect(engine::FieldList<CameraChangeNodeConfig>& f) {
    using C = CameraChangeNodeConfig;
    f("currentNodeCamerType", &C::currentNodeCamerType)("currentNodeCharPose",
                                                         &C::currentNodeCharPose);
    f("NodeTransformObj", &C::NodeTransformObj)("PositionOffset", &C::PositionOffset);
    f("LookAtOffset", &C::LookAtOffset)("cameraFOV", &C::cameraFOV)("CameraClamp",
                                                                      &C::CameraClamp);
    f("CameraBelowChar", &C::CameraBelowChar)("CameraIsLocked", &C::CameraIsLocked);
    f("NodeLockedCameraTransformObj", &C::NodeLockedCameraTransformObj);
    f("CameraStartAround", &C::CameraStartAround)("CameraAroundTransformObj",
                                                  &C::CameraAroundTransformObj);
    f("CameraAroundSpeed", &C::CameraAroundSpeed)("CameraEndAround", &C::CameraEndAround);
    f("CameraChangeAroundSpeed", &C::CameraChangeAroundSpeed)("CameraChangeFocusChar",
                                                              &C::CameraChangeFocusChar);
    f("cameraToNextSpeed", &C::cameraToNextSpeed)("ChangeCharMaxSpeed", &C::ChangeCharMaxSpeed);
    f("CharMaxSpeed", &C::CharMaxSpeed);
}

// The coins list is left out because PlaceCoins fills it at run time; only settings are listed.
void CurvedCameraConfig::Reflect(engine::FieldList<CurvedCameraConfig>& f) {
    using C = CurvedCameraConfig;
    f("currentSpeed", &C::currentSpeed)("startPlaceCionLength", &C::startPlaceCionLength);
    f("stopPlaceCionLength", &C::stopPlaceCionLength)("coinDistance", &C::coinDistance);
    f("canJump", &C::canJump)("curvedJumpHeight", &C::curvedJumpHeight);
    f("curvedJumpLength", &C::curvedJumpLength)("startJumpLength", &C::startJumpLength);
    f("stopJumpLength", &C::stopJumpLength)("cameraChangeNodes", &C::cameraChangeNodes);
    f("speedCurvel", &C::speedCurvel)("configNum", &C::configNum);
    f("curvedCameraConfigMode", &C::curvedCameraConfigMode)("aroundDirection",
                                                            &C::aroundDirection);
}

void CurvedCameraConfig::Awake() {
    BaseO::Awake();
    // The first config to wake becomes the shared instance, and later ones leave it alone while it
    // lives.
    if (!instance_) instance_ = engine::Ref<CurvedCameraConfig>(this);
    spline_ = engine::Ref<engine::Spline>(GetComponent<engine::Spline>());
    params_.reserve(32);
    coins.reserve(32);
    placedActivations_.reserve(32);
}

void CurvedCameraConfig::OnDestroy() {
    // Only the holder clears the reference, so destroying another runway piece does not disturb
    // Instance.
    if (instance_.Get() == this) instance_.Reset();
}

void CurvedCameraConfig::OnActivate() {
    PlaceCoins();
}

void CurvedCameraConfig::OnDeactivate() {
    ClearCoins();
}

void CurvedCameraConfig::ClearCoins() {
    for (size_t i = 0; i < coins.size(); ++i) {
        TrackObject* coin = coins[i];
        Coin* c = coin->GetComponent<Coin>();
        // A coin placed at activation count 4 that now shows 5 has been used again elsewhere, and
        // deactivating it here would remove it from its new place. The size check guards the
        // lookup because coins is public and could be longer.
        if (c != nullptr && i < placedActivations_.size() && c->Activation() != placedActivations_[i])
            continue;  // collected or recycled since: someone else's now
        coin->Deactivate();
        engine::Vector3 p = coin->transform().position();
        p.y = -1000;
        coin->transform().SetPosition(p);
        if (c != nullptr) GameLogic::EffectCache(&coin->gameObject(), false);  // back to the cache
    }
    coins.clear();
    placedActivations_.clear();
}

std::vector<float> CurvedCameraConfig::CoinParameters(float step) const {
    std::vector<float> out;
    CoinParameters(step, out);
    return out;
}

// The values put out are spline parameters between 0 and 1, ready for GetPosition, not lengths.
// Without a spline the list comes back empty.
void CurvedCameraConfig::CoinParameters(float step, std::vector<float>& out) const {
    out.clear();
    const engine::Spline* s = spline_.Get();
    if (s == nullptr) return;
    // A frame of no length would never end the walk.
    if (!(step > 0)) step = 0.1f / 60.0f;
    int n = 0;
    for (float t = 0; t < 1;) {
        t += step;
        // The step is added before sampling, so parameter 0 is never tested, and the last step may
        // pass 1 and is cut back to the spline's end.
        const float p = std::clamp(t, 0.0f, 1.0f);
        const float d = s->GetDistance(p);
        // Marks are counted from the start length, so a coin landing slightly past its mark does
        // not shift the next. With the defaults 200, 600 and 80 the marks are 200, 280, 360, 440
        // and 520; a sixth would need a distance both above and below 600, so at most five coins
        // result.
        if (d > startPlaceCionLength + coinDistance * static_cast<float>(n) &&
            d < stopPlaceCionLength) {
            out.push_back(p);
            ++n;
        }
    }
}

void CurvedCameraConfig::PlaceCoins() {
    // Returns coins from an earlier laying first, so activating twice does not double the line.
    ClearCoins();
    CoinPool* pool = CoinPool::Instance();
    const engine::Spline* s = spline_.Get();
    if (pool != nullptr && s != nullptr) {
        // A tenth of the frame time is the step: at 60 frames per second about 0.00167, or roughly
        // 600 samples. A longer frame samples more coarsely, so coins may land further past their
        // marks.
        CoinParameters(0.1f * static_cast<float>(engine::Time::unscaledDeltaTime()), params_);
        for (float p : params_) {
            TrackObject* coin = pool->GetCoin("CurvedCameraConfig");
            // When the pool gives no coin the line ends early, and those already laid stay
            // recorded for clearing.
            if (coin == nullptr) break;
            // The lift of 6 is turned by the spline's orientation, so it follows the runway's own
            // up direction where the track tilts.
            coin->transform().SetPosition(s->GetPosition(p) +
                                          s->GetOrientation(p) * engine::Vector3(0, 6, 0));
            coin->Activate();
            coins.push_back(coin);
            const Coin* c = coin->GetComponent<Coin>();
            // Read after Activate so that the count stands for this laying. The 0 for an object
            // without a Coin only keeps the lists equally long; ClearCoins does not compare it.
            placedActivations_.push_back(c != nullptr ? c->Activation() : 0);
        }
    }
}
