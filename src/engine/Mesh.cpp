/*
 * Builds the built-in shapes as indexed triangles, hands them out by name, and computes a mesh's
 * bounds and normals on request. Flat shapes are put together by AddQuad; round ones are a profile
 * swept about y by MakeLathe. Mesh::Builtin keeps the finished shapes in one map, and MeshFilter
 * resolves its name through that map unless a mesh was set in code.
 */
#include "engine/Mesh.h"

#include <cmath>
#include <map>

namespace engine {
namespace {

// `u` and `v` are half edges from the centre `c`, so the sides are twice as long. Cross(v, u) must
// point along `n`, or the winding faces the wrong way; subMeshes[0] must already exist.
void AddQuad(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    int base = static_cast<int>(m.vertices.size());
    Vector3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
    }
    // Wound so that the face is clockwise seen from its normal side (the game's convention).
    for (int i : {0, 2, 1, 0, 3, 2})
        m.subMeshes[0].push_back(base + i);
}

std::shared_ptr<Mesh> MakeBox() {
    auto m = std::make_shared<Mesh>();
    m->subMeshes.resize(1);
    float h = 0.5f;
    // Each face gets its own four vertices, 24 in all: a corner shared by three faces could hold
    // just one normal, and the edges would shade as if rounded.
    AddQuad(*m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    AddQuad(*m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    AddQuad(*m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    AddQuad(*m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    AddQuad(*m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    AddQuad(*m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m;
}

// A surface of revolution about y: rings of (radius, y) from bottom to top.
std::shared_ptr<Mesh> MakeLathe(const std::vector<std::pair<float, float>>& profile,
                                const std::vector<Vector3>& profileNormals, int segments) {
    auto m = std::make_shared<Mesh>();
    m->subMeshes.resize(1);
    int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // `<=` repeats the first column at the end, because the seam needs the same position with
        // u = 1 as well as u = 0.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            auto [radius, y] = profile[static_cast<size_t>(r)];
            Vector3 pn = profileNormals[static_cast<size_t>(r)];
            m->vertices.push_back({radius * ca, y, radius * sa});
            m->normals.push_back(Vector3{pn.x * ca, pn.y, pn.x * sa}.Normalized());
            m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rings - 1)});
        }
    }
    int stride = segments + 1;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments the stride is 25, so r = 1, s = 2 gives a = 27, b = 28, c = 52, d =
            // 53.
            int a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            for (int i : {a, c, b, b, c, d})
                m->subMeshes[0].push_back(i);
        }
    return m;
}

std::shared_ptr<Mesh> MakeSphereLike(float halfCylinder, int rings) {
    std::vector<std::pair<float, float>> profile;
    std::vector<Vector3> normals;
    auto cap = [&](bool top) {
        for (int i = 0; i <= rings; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rings);
            // The lower cap runs from -90 to 0 degrees and the upper from 0 to 90, which keeps the
            // rings in bottom-to-top order. Both include the equator: the band between those two
            // rings is the capsule's wall, and has no height for the sphere.
            float phi = top ? t * kPi * 0.5f : -kPi * 0.5f + t * kPi * 0.5f;
            float r = 0.5f * std::cos(phi), y = 0.5f * std::sin(phi);
            profile.emplace_back(r, y + (top ? halfCylinder : -halfCylinder));
            normals.push_back({std::cos(phi), std::sin(phi), 0});
        }
    };
    cap(false);
    cap(true);
    return MakeLathe(profile, normals, 24);
}

std::shared_ptr<Mesh> MakeCylinder() {
    // The rim rings appear twice, once with the cap's normal and once with the wall's, which keeps
    // the edge sharp.
    std::vector<std::pair<float, float>> profile = {{0, -1},   {0.5f, -1}, {0.5f, -1},
                                                    {0.5f, 1}, {0.5f, 1},  {0, 1}};
    std::vector<Vector3> normals = {{0, -1, 0}, {0, -1, 0}, {1, 0, 0},
                                    {1, 0, 0},  {0, 1, 0},  {0, 1, 0}};
    return MakeLathe(profile, normals, 24);
}

std::shared_ptr<Mesh> MakePlane(float half, bool ground) {
    auto m = std::make_shared<Mesh>();
    m->subMeshes.resize(1);
    if (ground)
        AddQuad(*m, {0, 0, 0}, {half, 0, 0}, {0, 0, half}, {0, 1, 0});
    else
        AddQuad(*m, {0, 0, 0}, {half, 0, 0}, {0, half, 0}, {0, 0, -1});
    return m;
}

}  // namespace

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes[static_cast<size_t>(subMesh)];
}

Bounds Mesh::bounds() const {
    // The flag is needed besides address and count: an empty mesh can match their initial null and
    // zero before anything was computed.
    if (boundsValid_ && boundsOf_ == vertices.data() && boundsCount_ == vertices.size())
        return bounds_;
    Bounds b{};
    if (!vertices.empty()) {
        b = {vertices.front(), {}};
        for (const Vector3& v : vertices)
            b.Encapsulate(v);
    }
    bounds_ = b;
    boundsOf_ = vertices.data();
    boundsCount_ = vertices.size();
    boundsValid_ = true;
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    for (const auto& tris : subMeshes)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            auto at = [&](size_t k) {
                int idx = tris[k];
                return idx >= 0 && static_cast<size_t>(idx) < vertices.size()
                           ? static_cast<size_t>(idx)
                           : SIZE_MAX;
            };
            size_t a = at(i), b = at(i + 1), c = at(i + 2);
            if (a == SIZE_MAX || b == SIZE_MAX || c == SIZE_MAX) continue;
            // Left unnormalized: its length is twice the triangle's area, so larger triangles
            // weigh more at a shared vertex. Perpendicular legs of 2 and 1 add a vector of length
            // 2, legs of 1 and 1 a vector of length 1.
            Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (Vector3& n : normals)
        n = n.Normalized();
}

std::shared_ptr<const Mesh> Mesh::Builtin(std::string_view shape) {
    // Built on the first call and then shared; std::less<> lets find take the string_view without
    // making a string.
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes = [] {
        std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> all;
        auto put = [&](const char* name, std::shared_ptr<Mesh> m) {
            m->name = name;
            all[name] = std::move(m);
        };
        put("box", MakeBox());
        put("cube", MakeBox());
        put("sphere", MakeSphereLike(0, 8));
        put("capsule", MakeSphereLike(0.5f, 6));
        put("cylinder", MakeCylinder());
        put("plane", MakePlane(5, true));
        put("quad", MakePlane(0.5f, false));
        return all;
    }();
    auto it = meshes.find(shape);
    return it == meshes.end() ? nullptr : it->second;
}

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
    if (own_) return own_;
    // Called for its side effect of bringing `builtin_` up to date with `mesh`.
    meshPointer();
    return builtin_;
}

const Mesh* MeshFilter::meshPointer() const {
    if (own_) return own_.get();
    // A null result is remembered too, so an unknown name is not looked up again until `mesh`
    // changes.
    if (!builtinLooked_ || builtinName_ != mesh) {
        builtin_ = Mesh::Builtin(mesh);
        builtinName_ = mesh;
        builtinLooked_ = true;
    }
    return builtin_.get();
}

void MeshFilter::Reflect(FieldList<MeshFilter>& f) {
    f("mesh", &MeshFilter::mesh);
}

}  // namespace engine
