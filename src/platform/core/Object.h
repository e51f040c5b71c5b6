#pragma once

#include <cstdint>

namespace zuvy {

// Identity of a live engine object. The index names a slot in the object
// table; the generation tells apart the objects that have used that slot, so
// an id kept after its object is gone never resolves to a newcomer.
struct ObjectId {
    std::uint32_t index = 0;  // 0 is never a live slot: a default id is empty
    std::uint32_t generation = 0;

    bool empty() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a handle can point at: scene objects, components and
// data assets. Construction takes a slot, destruction frees it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

// The table behind handles. Single-threaded by design: objects live on the
// frame thread only.
namespace ObjectTable {
Object* resolve(ObjectId id);
std::size_t liveCount();
// Slots in use or free for reuse: every live id's index is below it.
std::size_t slotCount();
}  // namespace ObjectTable

}  // namespace zuvy
