// The memory rule of the thumbnails: all thumbnails of a folder together stay below 300 MiB.
// When the configured size needs more, the largest size that fits is used after a message;
// when even the smallest does not fit, no thumbnails are made, after an error message.
#pragma once

#include <cstdint>

class cMessageService;
struct cOptions;

// The thumbnail sizes the settings offer, smallest first.
inline constexpr int32_t kThumbSizes[] = {50, 60, 70, 80, 100, 120, 140, 160, 200, 240, 300};

// The memory a folder of count thumbnails of this size is budgeted at: 24 bits on a 4:3 area.
int64_t ThumbBudgetBytes(int32_t size, int64_t count);

class cThumbSizePolicy {
 public:
  // Outcomes of an evaluation.
  enum : int32_t { kUndecided = 0, kImpossible = 1, kBuild = 2 };

  // The settings (thumbSize, autoRotate) are read at every evaluation; both references outlive
  // the policy.
  cThumbSizePolicy(const cOptions& options, cMessageService& messages);

  // A new folder or a rebuild: starts again from the configured size.
  void Reset();
  // Decides the size for count items, with a message where the size must shrink or no
  // thumbnails can be made.
  void Evaluate(int64_t count);
  // Repeats an evaluation that ran while messages were held back.
  void Reevaluate(int64_t count);

  // While a picture named at start is about to be opened, messages are held back and the
  // evaluation is repeated later.
  void SetMessagesSuppressed(bool suppressed) { suppressed_ = suppressed; }

  int32_t ConfiguredSize() const { return configuredSize_; }
  int32_t EffectiveSize() const { return effectiveSize_; }
  // The size to build with: the effective size, or the configured one when there is none.
  int32_t BuildSize() const { return effectiveSize_ > 0 ? effectiveSize_ : configuredSize_; }
  bool AutoRotate() const { return autoRotate_; }
  int64_t Count() const { return count_; }
  int32_t Status() const { return status_; }
  bool Deferred() const { return deferred_; }
  bool Changed() const { return changed_; }

 private:
  const cOptions& options_;
  cMessageService& messages_;
  int32_t configuredSize_ = 0;
  int32_t effectiveSize_ = 0;
  bool autoRotate_ = false;
  int64_t count_ = 0;
  int32_t status_ = kUndecided;
  bool deferred_ = false;
  bool changed_ = false;
  bool suppressed_ = false;
};
