#pragma once
// The table behind every handle of the drawing layer: windows, contexts and bitmaps.
//
// A handle is (generation << 16) | slot. A freed slot gets the next generation, so its old
// handle no longer matches. Fresh slots are used before any freed one, and freed slots are
// reused oldest first: one handle value can come back only after the table has cycled through
// all 65,536 slots and all 65,535 generations of each, about four thousand million creations.
// No 32-bit scheme can do better without refusing to create objects at some point.
//
// Contexts and bitmaps live on the heap, shared: the table's growth never moves them, and a
// call that holds one keeps it, and its pixels, alive until the call ends, even when a window
// the call reaches calls back into the layer and deletes it. Windows are their owners'; the
// table only names them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "drawing/DrawingObjects.h"

class WindowSurface;

namespace drawing {

class HandleTable {
 public:
  using Object = std::variant<std::monostate, WindowSurface*, std::shared_ptr<ContextObject>,
                              std::shared_ptr<BitmapObject>>;

  // The handle of the stored object; 0 for an empty object, when the table is full or when
  // memory runs out (the object is then dropped).
  std::uint32_t Insert(Object object);
  // The object of kind T (WindowSurface, ContextObject or BitmapObject) behind handle, null
  // for 0, stale or wrong-kind handles. A context or bitmap stays where it is until the last
  // Hold on it goes, however the table changes.
  template <class T>
  T* Find(std::uint32_t handle) {
    auto* stored = FindStored<T>(handle);
    if (stored == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, WindowSurface>) {
      return *stored;
    } else {
      return stored->get();
    }
  }
  // A share in the context or bitmap behind handle, null for a bad handle.
  template <class T>
  std::shared_ptr<T> Hold(std::uint32_t handle) {
    auto* stored = FindStored<T>(handle);
    return stored != nullptr ? *stored : nullptr;
  }
  // Takes the object out; its handle goes stale. Returns an empty object for a bad handle.
  Object Remove(std::uint32_t handle);

  // Live objects of kind T.
  template <class T>
  int Count() const {
    return mLive[IndexOf<Stored<T>>()];
  }

  static constexpr std::uint32_t kSlotCount = 1u << 16;

 private:
  static constexpr std::size_t kPrefetchAhead = 8;

 private:
  template <class T>
  using Stored =
      std::conditional_t<std::is_same_v<T, WindowSurface>, WindowSurface*, std::shared_ptr<T>>;

  struct Slot {
    std::uint16_t generation = 1;  // never 0, so no handle is 0
    Object object;
  };
  // Inline: every call of the layer looks up one or more handles.
  Slot* Lookup(std::uint32_t handle) {
    const std::uint32_t index = handle & 0xffffu;
    const std::uint32_t generation = handle >> 16;
    if (index >= mSlots.size()) return nullptr;
    Slot& slot = mSlots[index];
    if (slot.generation != generation || slot.object.index() == 0) return nullptr;
    return &slot;
  }

  template <class T>
  Stored<T>* FindStored(std::uint32_t handle) {
    Slot* slot = Lookup(handle);
    return slot != nullptr ? std::get_if<Stored<T>>(&slot->object) : nullptr;
  }

  template <class T, class... Kinds>
  static constexpr std::size_t IndexIn(const std::variant<Kinds...>*) {
    std::size_t index = 0;
    (void)((std::is_same_v<T, Kinds> ? false : (++index, true)) && ...);
    return index;
  }
  template <class T>
  static constexpr std::size_t IndexOf() {
    return IndexIn<T>(static_cast<const Object*>(nullptr));
  }

  std::vector<Slot> mSlots;
  std::deque<std::uint16_t> mFreeSlots;  // oldest freed first
  int mLive[std::variant_size_v<Object>] = {};
};

}  // namespace drawing
