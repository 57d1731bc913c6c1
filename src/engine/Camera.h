// Cameras and lights. A camera looks along its object's forward (+z) and draws the layers of its
// culling mask into its viewport; cameras draw in order of `depth`. The main camera is the first
// enabled camera tagged "MainCamera". Screen points are in pixels from the bottom-left corner;
// their z is the distance in front of the camera.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Matrix.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"

namespace engine {

class Material;

#define ENGINE_CAMERA_CLEAR_FLAGS(X) X(Skybox, 1) X(SolidColor, 2) X(Depth, 3) X(Nothing, 4)
ENGINE_ENUM(CameraClearFlags, ENGINE_CAMERA_CLEAR_FLAGS)

class Camera : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    // Every enabled camera, in drawing order (lowest depth first).
    static std::vector<Camera*> allCameras();

    // Viewport in pixels of the current screen.
    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;  // OpenGL convention (looks down -z)
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // True when some part of the box may be inside the view (a conservative test).
    bool IsInView(const Bounds& b) const;
    // The same test against a projection-view matrix.
    static bool IsInView(const Matrix4x4& projectionView, const Bounds& b);
    // projectionMatrix() * worldToCameraMatrix(), kept until the camera moves or a setting it
    // depends on (or the screen size) changes.
    Matrix4x4 projectionViewMatrix() const;

    static void Reflect(FieldList<Camera>& f);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // also the sky colour
    int cullingMask = -1;                           // layers drawn, one bit per layer
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    Rect rect{0, 0, 1, 1};       // viewport, in fractions of the screen
    // Per-layer cull distances: a renderer of layer i farther from the camera than element i is
    // not drawn; 0 leaves the layer to the far plane.
    std::array<float, 32> layerCullDistances{};
    // A full-screen pass after the camera's own drawing: the image is tinted towards the
    // material's "_Color" by its float "_TintValue" (0..1). Set and cleared by the component
    // that owns the material (none: no pass).
    const Material* imagePass = nullptr;

private:
    struct ViewKey {
        const Transform* transform = nullptr;
        uint32_t version = 0;
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, orthographicSize = 0;
        bool orthographic = false;
        float rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
        int width = 0, height = 0;
        bool operator==(const ViewKey&) const = default;
    };
    mutable ViewKey viewKey_;
    mutable Matrix4x4 projectionView_;
    mutable bool viewValid_ = false;
};

#define ENGINE_LIGHT_TYPE(X) X(Spot, 0) X(Directional, 1) X(Point, 2)
ENGINE_ENUM(LightType, ENGINE_LIGHT_TYPE)

class Light : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Every enabled light, in the order enabled.
    static std::span<Light* const> allLights();

    static void Reflect(FieldList<Light>& f);

    LightType type = LightType::Directional;  // a directional light shines along its forward
    Color color{1, 0.96f, 0.84f, 1};
    float intensity = 1;
    float range = 10;  // world units, point and spot lights
};

}  // namespace engine
