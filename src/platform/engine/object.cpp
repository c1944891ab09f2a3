/*
 * Keeps the process-wide table that turns a slot and generation into a live object. Construction
 * claims a slot, destruction retires its generation, and lookup compares the two.
 */
#include "platform/engine/object.h"

namespace engine {
namespace {
struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct HandleTable {
    std::vector<Entry> entries{Entry{}};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextId = 1;
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    if (!t.freeSlots.empty()) {
        // The most recently freed slot is reused first, with the generation its last owner's
        // destructor left.
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.entries.size());
        t.entries.push_back(Entry{});
    }
    t.entries[slot_].object = this;
    generation_ = t.entries[slot_].generation;
    instanceId_ = t.nextId++;
    ++t.live;
}

Object::~Object() {
    auto& t = Table();
    t.entries[slot_].object = nullptr;
    // Outdates old handles before the slot is reused: after slot 5 goes from generation 1 to 2,
    // Lookup(5, 1) yields null.
    ++t.entries[slot_].generation;
    t.freeSlots.push_back(slot_);
    --t.live;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    if (slot == 0 || slot >= t.entries.size()) return nullptr;
    const Entry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
