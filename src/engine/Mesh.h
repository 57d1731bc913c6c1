// Triangle meshes: the built-in shapes (box, sphere, capsule, cylinder, plane, quad) that
// renderers draw, and meshes the game builds in code. A MeshFilter names the mesh of its object.
//
// Built-in sizes: box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder 2 high and 1 wide
// (along y), plane 10 x 10 on the x-z ground facing up, quad 1 x 1 in the x-y plane facing -z.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex (may be empty)
    std::vector<Vector2> uv;       // one per vertex (may be empty)
    // Triangle vertex indices, three per triangle, one list per sub-mesh.
    std::vector<std::vector<int>> subMeshes;

    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    // The triangles of one sub-mesh; an empty list for an index out of range.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // The box around the vertices, computed once and kept. It is computed again when the vertex
    // list is replaced or resized; after editing vertices in place, call RecalculateBounds.
    Bounds bounds() const;
    void RecalculateBounds() { boundsValid_ = false; }
    // Normals from the triangles, for meshes built without them.
    void RecalculateNormals();

    // A shared built-in mesh by name ("box", "cube", "sphere", "capsule", "cylinder", "plane",
    // "quad"); nullptr for an unknown name.
    static std::shared_ptr<const Mesh> Builtin(std::string_view shape);

private:
    mutable Bounds bounds_;
    mutable const Vector3* boundsOf_ = nullptr;  // the vertex storage they were computed from
    mutable size_t boundsCount_ = 0;
    mutable bool boundsValid_ = false;
};

class MeshFilter : public Component {
public:
    // The mesh set in code, else the built-in shape named by `mesh`; nullptr when neither.
    std::shared_ptr<const Mesh> sharedMesh() const;
    // The same without touching the shared count; valid while the filter keeps that mesh.
    const Mesh* meshPointer() const;
    void SetMesh(std::shared_ptr<const Mesh> m) { own_ = std::move(m); }

    static void Reflect(FieldList<MeshFilter>& f);

    std::string mesh = "box";  // built-in shape name

private:
    std::shared_ptr<const Mesh> own_;
    // The built-in mesh last looked up, and the name it was looked up by.
    mutable std::shared_ptr<const Mesh> builtin_;
    mutable std::string builtinName_;
    mutable bool builtinLooked_ = false;
};

}  // namespace engine
