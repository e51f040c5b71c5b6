/*
 * Gives every live object an id from one table of slots, built on first use. Construction takes
 * the slot freed last or adds a new one, destruction hands it back, and resolve accepts an id only
 * while its generation equals the slot's.
 */
#include "platform/core/Object.h"

#include <vector>

namespace zuvy {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{1};  // slot 0 stays unused
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // Ids handed out earlier stop matching: once {5, 1} is gone, the next object in slot 5 is {5,
    // 2} and the old id resolves to nullptr.
    ++slot.generation;
    t.freeSlots.push_back(id_.index);
    --t.live;
}

Object* ObjectTable::resolve(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::liveCount() { return table().live; }

std::size_t ObjectTable::slotCount() { return table().slots.size(); }

}  // namespace zuvy
