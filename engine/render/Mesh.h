// Mesh: triangles with per-vertex normals, in the engine's frame. The primitives have the
// usual sizes: a 1 m cube, a sphere of 1 m diameter, a capsule and a cylinder 2 m tall
// and 1 m across, a 10 m x 10 m plane facing up and a 1 m quad facing -Z.
// Front faces wind clockwise as seen from outside (the left-handed convention).
// The round primitives come in a few levels of detail: level 0 is the finest, each next
// level has fewer segments around and rings along; DetailFor picks the coarsest level whose
// outline stays within a pixel of the true shape at a given size on screen.
#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<uint32_t> triangles;

    /// The shared mesh of a primitive at a level of detail (0 the finest; clamped to the last).
    static const Mesh& Primitive(PrimitiveType type, int detail = 0);
    /// How many levels of detail a primitive has (1 for the flat-faced ones).
    static int DetailLevels(PrimitiveType type);
    /// How far a level's surface lies inside the true shape at most, in the mesh's units
    /// (0 for the flat-faced primitives, whose meshes are exact).
    static float Deviation(PrimitiveType type, int detail);
    /// The coarsest level whose deviation, seen at `pixelsPerUnit` screen pixels per unit
    /// of the mesh, stays within kMaxOutlineError pixels; the finest when none does.
    static int DetailFor(PrimitiveType type, float pixelsPerUnit);
    /// A pixel: side by side with half a pixel, the level pictures show no change to the eye,
    /// for a third to a half fewer triangles.
    static constexpr float kMaxOutlineError = 1.0f;
    /// "Cube", "Sphere", ... ; false for an unknown name.
    static bool ParsePrimitive(const std::string& name, PrimitiveType& out);
    /// Puts every triangle's winding in the front-face convention, taking the vertex normals as outside.
    void FixWinding();
    /// Removes triangles with two corners at the same point: they cover no pixel, yet each
    /// costs the rasteriser a set-up (a sphere's two equator rows coincide).
    void DropDegenerate();
    /// Makes vertices with the same position and normal one, and drops those no triangle
    /// uses: each vertex is shaded once per drawn copy (a sphere's seam, poles and equator
    /// repeat theirs).
    void Weld();
};

} // namespace engine
