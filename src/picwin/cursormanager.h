// The mouse pointer over the picture windows: hidden while it is in the way (over a full-screen
// picture that cannot scroll, or after it rested a moment), the hand while a drag moves the
// picture, the wait cursor while a slow paint runs. Every change of the window's state is told
// here with the time in milliseconds; the pointer port does what the pointer must show.
#pragma once

#include <cstdint>
#include <optional>

enum class eCursorShape : uint8_t { kArrow, kHand, kWait };

class cPointerPort {
 public:
  virtual ~cPointerPort() = default;
  virtual void ShowPointer(bool shown) = 0;
  virtual void SetCursorShape(eCursorShape shape) = 0;
  // While a drag runs the window receives the mouse even outside it.
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
};

// When the pointer is hidden.
enum : int32_t {
  CURSOR_NEVER_HIDE = 0,
  CURSOR_HIDE_INSIDE = 1,  // while inside the focused window and the picture cannot scroll
  CURSOR_HIDE_IDLE = 2,    // after resting kPointerIdleMs inside the focused window
};

inline constexpr uint64_t kPointerIdleMs = 1500;

class cCursorManager {
 public:
  // The pointer is taken to be shown as the arrow at first.
  explicit cCursorManager(cPointerPort& port) : port_(port) {}
  cCursorManager(const cCursorManager&) = delete;
  cCursorManager& operator=(const cCursorManager&) = delete;

  void SetMode(int32_t mode, uint64_t now);
  void SetInside(bool inside, uint64_t now);
  void SetFocused(bool focused, uint64_t now);
  void SetScrollable(bool scrollable, uint64_t now);
  // A modal action runs: the pointer is left shown.
  void SetSuspended(bool suspended, uint64_t now);

  // The pointer is at (x, y) in client coordinates; the same position again is no movement.
  // Also marks the pointer inside.
  void PointerMoved(int32_t x, int32_t y, uint64_t now);
  // A wheel turn or a button press: shows the pointer and restarts the idle delay.
  void InputReceived(uint64_t now);

  // A drag moves the picture: the mouse is captured and the hand shown until the drag ends.
  void BeginDrag();
  void EndDrag(uint64_t now);

  // The wait cursor while a slow paint runs; not during a drag, and not while the pointer is
  // hidden inside in CURSOR_HIDE_INSIDE.
  void ShowWait();
  void RemoveWait(uint64_t now);

  // The housekeeping timer: hides a pointer that rested long enough.
  void Tick(uint64_t now);

  // The window is left: no drag, no wait cursor, never hidden, no position known.
  void Reset();

  int32_t Mode() const { return mode_; }
  bool IsHidden() const { return hidden_; }
  bool IsDragging() const { return dragging_; }
  bool IsWaitShown() const { return waitShown_; }
  eCursorShape Shape() const { return shape_; }

 private:
  // Decides whether the pointer is hidden after a change; nothing changes during a drag or while
  // the wait cursor shows.
  void ApplyRule(uint64_t now);
  // Sets one input of the hiding rule and applies the rule.
  template <typename T>
  void Change(T& field, T value, uint64_t now) {
    field = value;
    ApplyRule(now);
    Commit();
  }
  void RestartDelay(uint64_t now);
  // Tells the port when the pointer's visibility differs from what it shows, once a change is
  // decided (a movement in CURSOR_HIDE_INSIDE does not flash the pointer).
  void Commit();
  void SetShape(eCursorShape shape);
  bool InPlay() const { return inside_ && focused_ && !suspended_; }

  cPointerPort& port_;
  int32_t mode_ = CURSOR_NEVER_HIDE;
  bool dragging_ = false;
  eCursorShape cursorBeforeDrag_ = eCursorShape::kArrow;
  eCursorShape shape_ = eCursorShape::kArrow;
  bool waitShown_ = false;
  bool hidden_ = false;      // decided
  bool portHidden_ = false;  // shown by the port
  bool inside_ = false;
  bool focused_ = false;
  bool scrollable_ = false;
  bool suspended_ = false;
  bool idleArmed_ = false;  // the idle delay runs (CURSOR_HIDE_IDLE)
  uint64_t lastMoveTick_ = 0;
  struct cPosition {
    int32_t x;
    int32_t y;
    bool operator==(const cPosition&) const = default;
  };
  std::optional<cPosition> lastPos_;
};
