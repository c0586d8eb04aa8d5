// The last moves made while QuickAction is on, kept so that they can be undone newest first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kUndoDepth = 5;

struct cUndoRecord {
  int32_t kind = 0;
  std::u16string sourcePath;  // where the file was
  std::u16string targetPath;  // where it is now
};

// A ring of the kUndoDepth newest records: a record beyond that pushes out the oldest.
class cUndoRing {
 public:
  void Record(cUndoRecord record);
  bool Empty() const { return count_ == 0; }
  int Count() const { return count_; }
  // The newest record; only while the ring is not empty.
  const cUndoRecord& Newest() const { return records_[static_cast<size_t>(newest_)]; }
  // Forgets the newest record (after it was undone).
  void DropNewest();
  void Clear();

 private:
  std::array<cUndoRecord, kUndoDepth> records_;
  int count_ = 0;
  int newest_ = kUndoDepth - 1;
};
