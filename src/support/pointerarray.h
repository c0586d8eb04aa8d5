// An owning array of pointers to objects of one class or classes derived from it. Its capacity
// grows in fixed steps, so that long lists are not copied again and again while they are built.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace lm {

template <typename T>
class cPointerArrayBase {
 public:
  static constexpr size_t kCapacityStep = 8000;

  size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  T& operator[](size_t index) { return *items_[index]; }
  const T& operator[](size_t index) const { return *items_[index]; }
  // Takes the object; returns its index.
  size_t Add(std::unique_ptr<T> item) {
    if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() + kCapacityStep);
    items_.push_back(std::move(item));
    return items_.size() - 1;
  }
  void Clear() {
    items_.clear();
    items_.shrink_to_fit();
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// The array the owning lists derive from; objects of derived classes may be stored.
template <typename T>
class cMultiClassPointer : public cPointerArrayBase<T> {};

}  // namespace lm
