/*
 * Turns a camera's pose and lens into view and projection matrices, and converts points between
 * screen pixels and the world. World-to-screen goes through both cached matrices, each rebuilt
 * when its own inputs change. Screen-to-world skips the matrices and works from the lens angles
 * and the object's real pose, so the view offset affects only the first direction. The static
 * lookups choose among the live cameras.
 */
#include "engine/render/Camera.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    int h = pixelHeight();
    // A height of zero gives 1, which keeps the division and the projection finite.
    return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Vector3 position = transform()->position();
    const Quaternion rotation = transform()->rotation();
    if (cache.viewMade && SameBits(position, cache.position) && SameBits(rotation, cache.rotation) &&
        SameBits(viewOffset, cache.offset))
        return cache.view;
    Matrix4 camToWorld = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    // The offset is applied after the inverse pose, so it acts along the camera's own axes: an
    // offset of +1 on x moves every point by -1 in view space.
    cache.view = glm::translate(Matrix4(1.0f), -viewOffset) * glm::inverse(camToWorld);
    cache.position = position;
    cache.rotation = rotation;
    cache.offset = viewOffset;
    cache.viewMade = true;
    return cache.view;
}

Matrix4 Camera::projectionMatrix() const {
    const float lens[4] = {fieldOfView, aspect(), nearClipPlane, farClipPlane};
    if (cache.projectionMade && SameBits(lens, cache.lens)) return cache.projection;
    cache.projection = glm::perspectiveLH_NO(glm::radians(lens[0]), lens[1], lens[2], lens[3]);
    std::memcpy(cache.lens, lens, sizeof(lens));
    cache.projectionMade = true;
    return cache.projection;
}

Vector3 Camera::ViewDirection(float sx, float sy) const {
    // For 800 x 600 and a 60 degree lens, the right edge (sx = 800) gives nx = 1 and x = 0.577 *
    // 1.333 = 0.77; the centre gives 0.
    float w = float(std::max(1, pixelWidth())), h = float(std::max(1, pixelHeight()));
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = 2.0f * sx / w - 1.0f, ny = 2.0f * sy / h - 1.0f;
    return {nx * tanHalf * aspect(), ny * tanHalf, 1.0f}; // z = 1: one unit of depth
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const {
    Vector3 v = ViewDirection(sp.x, sp.y);
    Quaternion r = transform()->rotation();
    // Since v has z = 1, scaling it by the near distance lands exactly on the near plane.
    Vector3 origin = transform()->position() + r * (v * nearClipPlane);
    return Ray(origin, r * v);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
    return transform()->position() + transform()->rotation() * (ViewDirection(sp.x, sp.y) * sp.z);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector4 view = worldToCameraMatrix() * Vector4(p, 1);
    Vector4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has w = 0; the tiny substitute avoids dividing by zero.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Vector3 v = WorldToViewportPoint(p);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Camera* Camera::main() {
    // Asked many times a frame: walks the kept list of cameras without copying it.
    for (Camera* c : detail::ComponentsOfType<Camera>())
        if (c->gameObject()->activeInHierarchy() && c->IsActiveAndEnabled() && c->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace engine
