// Easing curves of tweens (the curves themselves come from tweeny).
#pragma once

namespace engine {

enum class Ease {
    Linear, // tweeny's default, and so the default of every tween
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

} // namespace engine
