// Global shader values: numbers, colours and vectors by name that every material sees. The game
// sets them (fog, the bend of the curved world); the desktop host's shaders read them. The names
// the host reads are the constants below.
//
// GlobalShaderValues is a scene component that sets the fog, bend and ambient values from its
// editor-set fields when it is enabled.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

namespace Shader {
void SetGlobalFloat(std::string_view name, float value);
float GetGlobalFloat(std::string_view name, float def = 0);
void SetGlobalColor(std::string_view name, Color value);
Color GetGlobalColor(std::string_view name, Color def = {});
void SetGlobalVector(std::string_view name, Vector3 value);
Vector3 GetGlobalVector(std::string_view name, Vector3 def = {});
bool HasGlobal(std::string_view name);
void ClearGlobals();

inline constexpr std::string_view kFogColor = "_FogColor";          // colour
inline constexpr std::string_view kFogStart = "_FogStart";          // world units from the eye
inline constexpr std::string_view kFogEnd = "_FogEnd";              // fog is off when end <= start
inline constexpr std::string_view kBendX = "_BendX";                // sideways bend per unit²
inline constexpr std::string_view kBendY = "_BendY";                // upward bend per unit²
inline constexpr std::string_view kBendStart = "_BendStart";        // depth where the bend begins
inline constexpr std::string_view kAmbientColor = "_AmbientColor";  // colour
}  // namespace Shader

class GlobalShaderValues : public Component {
public:
    void OnEnable() override;
    // Writes the fields into the global values.
    void Apply() const;

    static void Reflect(FieldList<GlobalShaderValues>& f);

    Color fogColor{0.74f, 0.84f, 0.93f, 1};
    float fogStart = 30;  // world units
    float fogEnd = 120;   // world units
    float bendX = 0;      // per world unit squared of depth
    float bendY = 0;      // per world unit squared of depth
    float bendStart = 0;  // world units
    Color ambientColor{0.45f, 0.47f, 0.52f, 1};
};

}  // namespace engine
