/*
 * Stores the globals in three maps, one per value type, inside a single static object. The Shader
 * setters and getters reach it with no lock, and GlobalShaderValues pushes its fields into it
 * through the same setters. Since the maps are separate, one name can hold a float, a colour and a
 * vector at once, and a getter looks only in the map of its own type.
 */
#include "engine/Shader.h"

#include <map>
#include <string>

namespace engine {
namespace {
// std::less<> lets find and contains take a string_view as it is, without building a std::string
// for each lookup.
struct Globals {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector3, std::less<>> vectors;
};
// Built on first use, so it is ready even for a call made while other static objects are being
// initialised.
Globals& TheGlobals() {
    static Globals g;
    return g;
}
// Sets a value in place when the name is known, so that a value set every frame makes no
// key text after its first time.
template <class Map, class Value>
void SetIn(Map& m, std::string_view name, Value value) {
    if (auto it = m.find(name); it != m.end())
        it->second = value;
    else
        m.emplace(std::string(name), value);
}
}  // namespace

namespace Shader {
void SetGlobalFloat(std::string_view name, float value) {
    SetIn(TheGlobals().floats, name, value);
}
float GetGlobalFloat(std::string_view name, float def) {
    auto& m = TheGlobals().floats;
    auto it = m.find(name);
    return it == m.end() ? def : it->second;
}
void SetGlobalColor(std::string_view name, Color value) {
    SetIn(TheGlobals().colors, name, value);
}
Color GetGlobalColor(std::string_view name, Color def) {
    auto& m = TheGlobals().colors;
    auto it = m.find(name);
    return it == m.end() ? def : it->second;
}
void SetGlobalVector(std::string_view name, Vector3 value) {
    SetIn(TheGlobals().vectors, name, value);
}
Vector3 GetGlobalVector(std::string_view name, Vector3 def) {
    auto& m = TheGlobals().vectors;
    auto it = m.find(name);
    return it == m.end() ? def : it->second;
}
bool HasGlobal(std::string_view name) {
    const Globals& g = TheGlobals();
    return g.floats.contains(name) || g.colors.contains(name) || g.vectors.contains(name);
}
void ClearGlobals() {
    TheGlobals() = Globals{};
}
}  // namespace Shader

// With several of these components, the last one enabled or applied wins.
void GlobalShaderValues::OnEnable() {
    Apply();
}

// Copies the fields as they are now; a later edit to one needs another call to reach the globals.
void GlobalShaderValues::Apply() const {
    Shader::SetGlobalColor(Shader::kFogColor, fogColor);
    Shader::SetGlobalFloat(Shader::kFogStart, fogStart);
    Shader::SetGlobalFloat(Shader::kFogEnd, fogEnd);
    Shader::SetGlobalFloat(Shader::kBendX, bendX);
    Shader::SetGlobalFloat(Shader::kBendY, bendY);
    Shader::SetGlobalFloat(Shader::kBendStart, bendStart);
    Shader::SetGlobalColor(Shader::kAmbientColor, ambientColor);
}

void GlobalShaderValues::Reflect(FieldList<GlobalShaderValues>& f) {
    f("fogColor", &GlobalShaderValues::fogColor)("fogStart", &GlobalShaderValues::fogStart)(
        "fogEnd", &GlobalShaderValues::fogEnd)("bendX", &GlobalShaderValues::bendX)(
        "bendY", &GlobalShaderValues::bendY)("bendStart", &GlobalShaderValues::bendStart)(
        "ambientColor", &GlobalShaderValues::ambientColor);
}

}  // namespace engine
