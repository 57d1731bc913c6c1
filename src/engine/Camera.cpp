/*
 * Turns a camera's pose and lens settings into matrices, uses them to convert points between
 * world, viewport and screen space, and tests boxes against the view. Enabled cameras and lights
 * put themselves in a per-type instance list, which main, allCameras and allLights read. The
 * screen conversions are built on the viewport ones plus pixelRect. projectionViewMatrix keeps its
 * result between calls, while the other matrix methods compute afresh each time.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Instances.h"
#include "engine/Screen.h"

namespace engine {

void Camera::OnEnable() {
    Instances<Camera>::Add(this);
}
void Camera::OnDisable() {
    Instances<Camera>::Remove(this);
}

Camera* Camera::main() {
    // List order decides between several tagged cameras; depth plays no part here.
    for (Camera* c : Instances<Camera>::All())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Instances<Camera>::All())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in list order, so their drawing order does not
    // change from call to call.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Width and height are held to at least one pixel, so aspect and ScreenToWorldPoint never divide
// by zero, even with an empty viewport.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, std::max(1.0f, rect.width * w),
            std::max(1.0f, rect.height * h)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps the near plane above zero and the far plane beyond it: near 0.3 with far 0.1 gives a
    // far plane of 0.301.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Maps -1..1 to 0..1, so the view's centre lands at 0.5. The z comes from view space, not from
    // the projected depth; it is negated because the view looks down -z, and is negative behind
    // the camera.
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float x = vp.x * 2 - 1, y = vp.y * 2 - 1;
    Vector3 inView;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        inView = {x * w, y * h, -vp.z};
    } else {
        // Half the view's height at distance 1. With a 90 degree field of view and aspect 2, t is
        // 1, so viewport point (1, 0.5, 10) becomes (20, 0, -10) in view space. The clamp must
        // match the one in projectionMatrix, or the two conversions stop being inverses.
        float t = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
        inView = {x * t * aspect() * vp.z, y * t * vp.z, -vp.z};
    }
    return worldToCameraMatrix().Inverse().MultiplyPoint3x4(inView);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return ViewportToWorldPoint(
        {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Matrix4x4 Camera::projectionViewMatrix() const {
    // Holds every input of the two matrices; a new setting that affects either must be added here
    // and to ViewKey, or a stale matrix is returned. The transform's version stands in for its
    // pose.
    ViewKey key{&transform(),    transform().worldVersion(),
                fieldOfView,     nearClipPlane,
                farClipPlane,    orthographicSize,
                orthographic,    rect.x,
                rect.y,          rect.width,
                rect.height,     Screen::width(),
                Screen::height()};
    if (!viewValid_ || !(key == viewKey_)) {
        projectionView_ = projectionMatrix() * worldToCameraMatrix();
        viewKey_ = key;
        viewValid_ = true;
    }
    return projectionView_;
}

bool Camera::IsInView(const Bounds& b) const {
    return IsInView(projectionViewMatrix(), b);
}

bool Camera::IsInView(const Matrix4x4& vp, const Bounds& b) {
    // Clip-space test of the eight corners: out only when all lie beyond one plane.
    Vector3 lo = b.min(), hi = b.max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 takes hi.x, lo.y and hi.z.
        Vector3 p{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        float x = vp(0, 0) * p.x + vp(0, 1) * p.y + vp(0, 2) * p.z + vp(0, 3);
        float y = vp(1, 0) * p.x + vp(1, 1) * p.y + vp(1, 2) * p.z + vp(1, 3);
        float z = vp(2, 0) * p.x + vp(2, 1) * p.y + vp(2, 2) * p.z + vp(2, 3);
        float w = vp(3, 0) * p.x + vp(3, 1) * p.y + vp(3, 2) * p.z + vp(3, 3);
        // Comparing with w instead of dividing by it keeps the test meaningful for corners behind
        // the camera, where w is negative.
        outside[0] += x < -w;
        outside[1] += x > w;
        outside[2] += y < -w;
        outside[3] += y > w;
        outside[4] += z < -w;
        outside[5] += z > w;
    }
    // Corners outside different planes do not add up, so a box near an edge of the view may pass
    // although none of it shows.
    for (int o : outside)
        if (o == 8) return false;
    return true;
}

void Camera::Reflect(FieldList<Camera>& f) {
    f("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
        "farClipPlane", &Camera::farClipPlane)("depth", &Camera::depth)(
        "clearFlags", &Camera::clearFlags)("backgroundColor", &Camera::backgroundColor)(
        "cullingMask", &Camera::cullingMask)("orthographic", &Camera::orthographic)(
        "orthographicSize", &Camera::orthographicSize);
}

// ---- Light ----

void Light::OnEnable() {
    Instances<Light>::Add(this);
}
void Light::OnDisable() {
    Instances<Light>::Remove(this);
}
std::span<Light* const> Light::allLights() {
    return Instances<Light>::All();
}
void Light::Reflect(FieldList<Light>& f) {
    f("type", &Light::type)("color", &Light::color)("intensity", &Light::intensity)("range",
                                                                                    &Light::range);
}

}  // namespace engine
