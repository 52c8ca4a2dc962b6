#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <map>
#include <utility>

namespace engine {

namespace {

// Segments around and rings from pole to pole of the round primitives, finest first. Rings
// are even: each half-sphere has rings / 2 of them. Each level keeps roughly the shape of a
// quad (its angle around about its angle along) so that neither direction sets the error alone.
struct Tessellation {
    int segments;
    int rings;
};
constexpr Tessellation kRoundLevels[] = {{24, 16}, {20, 14}, {16, 12}, {14, 10}, {12, 8}, {10, 6}, {8, 6}, {6, 4}, {4, 2}};
constexpr int kRoundLevelCount = static_cast<int>(std::size(kRoundLevels));
constexpr float kRadius = 0.5f;

bool IsRound(PrimitiveType t) {
    return t == PrimitiveType::Sphere || t == PrimitiveType::Capsule || t == PrimitiveType::Cylinder;
}

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector3& p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh MakeCube() {
    Mesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = s;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            Vector3 c = n * h;
            AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return m;
}

/// A surface of revolution about Y: profile points (radius, y) with their normals.
Mesh Revolve(const std::vector<std::pair<Vector2, Vector2>>& profile, int segments) {
    Mesh m;
    for (const auto& [p, n] : profile) {
        for (int s = 0; s <= segments; ++s) {
            // The seam's last column is the first one again, exactly, so that Weld joins them.
            float a = 2.0f * glm::pi<float>() * float(s % segments) / float(segments);
            float ca = std::cos(a), sa = std::sin(a);
            m.vertices.emplace_back(p.x * ca, p.y, p.x * sa);
            m.normals.push_back(glm::normalize(Vector3(n.x * ca, n.y, n.x * sa) + Vector3(0, 1e-9f, 0)));
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments) + 1;
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.triangles.insert(m.triangles.end(), {a, c, d, a, d, b});
        }
    }
    return m;
}

/// Half-sphere profile from the equator (at y = centre) to a pole, `dir` +1 up or -1 down,
/// in `steps` rings. The pole lies exactly on the axis, so that the triangles meeting there
/// with two corners at it are recognised as covering nothing.
void Hemisphere(std::vector<std::pair<Vector2, Vector2>>& out, float radius, float centre, float dir,
                int steps, bool reverse) {
    std::vector<std::pair<Vector2, Vector2>> h;
    for (int i = 0; i <= steps; ++i) {
        float t = glm::half_pi<float>() * float(i) / float(steps);
        Vector2 n = i == steps ? Vector2(0, dir) : Vector2(std::cos(t), dir * std::sin(t));
        h.push_back({Vector2(radius * n.x, centre + radius * n.y), n});
    }
    if (reverse) std::reverse(h.begin(), h.end());
    out.insert(out.end(), h.begin(), h.end());
}

Mesh MakeSphere(Tessellation t) {
    std::vector<std::pair<Vector2, Vector2>> p;
    Hemisphere(p, kRadius, 0, -1, t.rings / 2, true);
    Hemisphere(p, kRadius, 0, 1, t.rings / 2, false);
    return Revolve(p, t.segments);
}

Mesh MakeCapsule(Tessellation t) {
    std::vector<std::pair<Vector2, Vector2>> p;
    Hemisphere(p, kRadius, -0.5f, -1, t.rings / 2, true);
    Hemisphere(p, kRadius, 0.5f, 1, t.rings / 2, false);
    return Revolve(p, t.segments);
}

Mesh MakeCylinder(Tessellation t) {
    Mesh m = Revolve({{{kRadius, -1}, {1, 0}}, {{kRadius, 1}, {1, 0}}}, t.segments);
    for (float y : {-1.0f, 1.0f}) {
        uint32_t centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.emplace_back(0, y, 0);
        m.normals.emplace_back(0, y, 0);
        for (int s = 0; s <= t.segments; ++s) {
            float a = 2.0f * glm::pi<float>() * float(s % t.segments) / float(t.segments);
            m.vertices.emplace_back(kRadius * std::cos(a), y, kRadius * std::sin(a));
            m.normals.emplace_back(0, y, 0);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(t.segments); ++s)
            m.triangles.insert(m.triangles.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

Mesh MakePlane() {
    Mesh m;
    AddQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

Mesh Build(PrimitiveType t, int detail) {
    const Tessellation level = kRoundLevels[detail];
    Mesh m;
    switch (t) {
    case PrimitiveType::Sphere:
        m = MakeSphere(level);
        break;
    case PrimitiveType::Capsule:
        m = MakeCapsule(level);
        break;
    case PrimitiveType::Cylinder:
        m = MakeCylinder(level);
        break;
    case PrimitiveType::Cube:
        m = MakeCube();
        break;
    case PrimitiveType::Plane:
        m = MakePlane();
        break;
    case PrimitiveType::Quad:
        m = MakeQuad();
        break;
    }
    m.FixWinding();
    m.DropDegenerate();
    m.Weld();
    return m;
}

} // namespace

void Mesh::FixWinding() {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 &a = vertices[triangles[i]], &b = vertices[triangles[i + 1]],
                      &c = vertices[triangles[i + 2]];
        Vector3 n = normals[triangles[i]] + normals[triangles[i + 1]] + normals[triangles[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(triangles[i + 1], triangles[i + 2]);
    }
}

void Mesh::DropDegenerate() {
    std::vector<uint32_t> kept;
    kept.reserve(triangles.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 &a = vertices[triangles[i]], &b = vertices[triangles[i + 1]],
                      &c = vertices[triangles[i + 2]];
        if (a == b || b == c || a == c) continue;
        kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    triangles = std::move(kept);
}

void Mesh::Weld() {
    struct Key {
        Vector3 position, normal;
        bool operator<(const Key& o) const {
            for (int k = 0; k < 3; ++k) {
                if (position[k] != o.position[k]) return position[k] < o.position[k];
                if (normal[k] != o.normal[k]) return normal[k] < o.normal[k];
            }
            return false;
        }
    };
    std::map<Key, uint32_t> index;
    std::vector<Vector3> keptVertices, keptNormals;
    std::vector<uint32_t> remap(vertices.size(), 0);
    std::vector<bool> used(vertices.size(), false);
    for (uint32_t t : triangles)
        used[t] = true;
    for (size_t v = 0; v < vertices.size(); ++v) {
        if (!used[v]) continue;
        auto [it, added] = index.emplace(Key{vertices[v], normals[v]}, static_cast<uint32_t>(keptVertices.size()));
        if (added) {
            keptVertices.push_back(vertices[v]);
            keptNormals.push_back(normals[v]);
        }
        remap[v] = it->second;
    }
    for (uint32_t& t : triangles)
        t = remap[t];
    vertices = std::move(keptVertices);
    normals = std::move(keptNormals);
}

const Mesh& Mesh::Primitive(PrimitiveType type, int detail) {
    detail = std::clamp(detail, 0, DetailLevels(type) - 1);
    static std::map<std::pair<PrimitiveType, int>, Mesh> cache;
    const auto key = std::make_pair(type, detail);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Build(type, detail)).first;
    return it->second;
}

int Mesh::DetailLevels(PrimitiveType type) {
    return IsRound(type) ? kRoundLevelCount : 1;
}

// The faces between two rings and two segments are flat quads with their corners on the
// true surface: their middle lies deepest inside it, by r (1 - cos(a) cos(b)) with a and b
// half the quad's angle around and along (b = 0 on the straight side of a cylinder or a
// capsule, where only the angle around counts).
float Mesh::Deviation(PrimitiveType type, int detail) {
    if (!IsRound(type)) return 0;
    const Tessellation t = kRoundLevels[std::clamp(detail, 0, kRoundLevelCount - 1)];
    const float around = glm::pi<float>() / float(t.segments);
    const float along = type == PrimitiveType::Cylinder ? 0 : glm::half_pi<float>() / float(t.rings);
    return kRadius * (1 - std::cos(around) * std::cos(along));
}

int Mesh::DetailFor(PrimitiveType type, float pixelsPerUnit) {
    for (int d = DetailLevels(type) - 1; d > 0; --d)
        if (Deviation(type, d) * pixelsPerUnit <= kMaxOutlineError) return d;
    return 0;
}

bool Mesh::ParsePrimitive(const std::string& name, PrimitiveType& out) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
        {"Box", PrimitiveType::Cube},          {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad}};
    for (const auto& [n, t] : names) {
        if (name == n) {
            out = t;
            return true;
        }
    }
    return false;
}

} // namespace engine
