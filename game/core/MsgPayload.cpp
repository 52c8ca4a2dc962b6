/*
 * Holds the two throwing paths behind the payload's typed reads.
 */
#include "game/core/MsgPayload.h"

namespace game {

const MsgValue& MsgPayload::At(size_t index) const {
    if (index >= items.size())
        throw MsgPayloadError("payload element " + std::to_string(index) + " is missing (the payload has " +
                              std::to_string(items.size()) + " elements)");
    return items[index];
}

void MsgPayload::WrongKind(size_t index, const std::string& wanted) const {
    // Indexes without a check, so the index must have passed At first, as it does in Get.
    throw MsgPayloadError("payload element " + std::to_string(index) + " is " + items[index].KindName() +
                          ", read as " + wanted);
}

} // namespace game
