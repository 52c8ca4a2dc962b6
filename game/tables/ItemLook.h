// What a shop item looks like in the battle: the colours of the gun's balls, of the bullets
// fired from them and of the balloons they leave, the balloons' shape and pattern, and the
// gun's skin; plus the item's display name and description in each interface language.
// Looks are content ("refdata/look"), keyed by ItemId; a look sets only what it names, and
// everything it leaves out keeps the templates' own look (item 0 names nothing).
#pragma once

#include "engine/core/Color.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// A text per interface language code ("en", "zh").
using LocalText = std::map<std::string, std::string>;

enum class BalloonShape : int32_t { Round = 0, Long = 1, Box = 2 };
enum class BalloonPattern : int32_t { Plain = 0, Striped = 1, Dotted = 2 };

/// The look of one ball colour: the ball and its bullet, and the balloon the bullet leaves.
/// The battle reads it for a bullet (ShotLookMgr::ShotOf) to colour what goes with it.
struct ShotLook {
    engine::Color ball;
    engine::Color balloon;
    bool operator==(const ShotLook&) const = default;
};

struct ItemLook {
    /// The ball colour codes of the bullet materials ("BallMat_Red"), in slot order.
    static constexpr std::array<std::string_view, 3> kCodes = {"Red", "Blu", "Yel"};

    int32_t itemId = 0;
    LocalText name;
    LocalText desc;
    /// Per colour code slot (kCodes order); none keeps the template's colour.
    std::array<std::optional<ShotLook>, 3> shots;
    BalloonShape shape = BalloonShape::Round;
    BalloonPattern pattern = BalloonPattern::Plain;
    /// Colour of the stripes or dots.
    engine::Color patternColor = engine::Color::White();
    /// The gun's body and accent parts; none keeps the template's.
    std::optional<engine::Color> gunBody;
    std::optional<engine::Color> gunAccent;

    /// Slot of a colour code, or -1.
    static int SlotOf(std::string_view code);
    /// The look of a code's slot, or none when this look keeps the template's.
    const ShotLook* ShotFor(std::string_view code) const;
    /// True when the look changes nothing (the templates' own look).
    bool IsPlain() const;
};

} // namespace game
