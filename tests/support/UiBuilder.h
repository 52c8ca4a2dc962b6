// Small helpers that build UI trees in code for tests.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

/// A root canvas object (one canvas unit per pixel unless a reference resolution is set).
inline engine::GameObject* MakeCanvas(const char* name, int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

/// A child with a RectTransform anchored at `anchor` (both anchors), of `size`, at `pos`.
inline engine::GameObject* MakeRect(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                                    engine::Vector2 size, engine::Vector2 pos = {0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return go;
}

/// A stretched child that fills its parent.
inline engine::GameObject* MakeFill(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = MakeRect(parent, name, {0, 0}, {0, 0});
    go->GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
    return go;
}

inline engine::Image* AddImage(engine::GameObject* go, engine::Color c, bool raycastTarget = true) {
    auto* img = go->AddComponent<engine::Image>();
    img->color = c;
    img->raycastTarget = raycastTarget;
    return img;
}

} // namespace testsupport
