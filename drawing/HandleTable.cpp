#include "drawing/HandleTable.h"

#include <new>
#include <type_traits>
#include <utility>

namespace drawing {

std::uint32_t HandleTable::Insert(Object object) {
  const std::size_t kind = object.index();
  const bool empty = std::visit(
      [](const auto& held) {
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
          return true;
        } else {
          return held == nullptr;
        }
      },
      object);
  if (empty) return 0;
  std::uint32_t index = 0;
  try {
    if (mSlots.size() < kSlotCount) {
      index = static_cast<std::uint32_t>(mSlots.size());
      mSlots.emplace_back();
    } else if (!mFreeSlots.empty()) {
      index = mFreeSlots.front();
      mFreeSlots.pop_front();
    } else {
      return 0;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Slot& slot = mSlots[index];
  slot.object = std::move(object);
  ++mLive[kind];
  // Freed slots are reused oldest first, so the one an insert takes has long left the cache;
  // asking for it a few inserts ahead hides that wait.
  if (mFreeSlots.size() > kPrefetchAhead) __builtin_prefetch(&mSlots[mFreeSlots[kPrefetchAhead]], 1);
  return (std::uint32_t{slot.generation} << 16) | index;
}

HandleTable::Object HandleTable::Remove(std::uint32_t handle) {
  Slot* slot = Lookup(handle);
  if (slot == nullptr) return {};
  --mLive[slot->object.index()];
  Object removed = std::exchange(slot->object, std::monostate{});
  slot->generation = slot->generation == 0xffffu ? 1 : slot->generation + 1;
  try {
    mFreeSlots.push_back(static_cast<std::uint16_t>(handle & 0xffffu));
  } catch (const std::bad_alloc&) {
    // The slot is lost for reuse; its handle is stale all the same.
  }
  return removed;
}

}  // namespace drawing
