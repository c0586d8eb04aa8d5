// The picture window: shows the pictures of the picture view controller, paints them in steps
// from an offscreen surface (the paint event only copies), and turns keys, the wheel, drags and
// the scroll bars into the controller's commands. The framed window lives in the main window;
// the full-screen one covers a screen.
#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <memory>

#include "display/picviewcontroller.h"
#include "fileops/fileopscontext.h"
#include "picwin/cursormanager.h"
#include "picwin/dragscroll.h"
#include "picwin/housekeeping.h"
#include "picwin/picwinaction.h"
#include "picwin/qimagesurface.h"

class cJoystickState;

class cPicWindow : public QAbstractScrollArea,
                   public cPicWindowPort,
                   private cHousekeepingTimerPort,
                   private cHousekeepingClient,
                   private cPointerPort {
  Q_OBJECT

 public:
  // context is the one the controller paints through; the window puts its surface into it
  // while it is active.
  cPicWindow(cPicViewController& controller, cScreenPaintContext& context, cOptions& pictureOptions,
             cOptions& globalOptions, bool fullScreen, QWidget* parent = nullptr);
  ~cPicWindow() override;

  // Shows the pictures of server from its current file on.
  void AttachFresh(cFileNameServer* server);
  // Takes the pictures over from the other picture window.
  void AttachKeeping();
  // Gives the pictures up (the controller keeps or releases them as it is told).
  void Deactivate(bool releasePictures);
  bool IsActive() const { return active_; }
  // Steps to the next or previous picture; returns the ring's result.
  int Navigate(bool backward, bool keepSection);
  // Runs a picture command (PICCMD_...); false for a command it has no function for (yet).
  bool RunCommand(int32_t id, bool ctrl = false);
  // The file actions, QuickAction and undo work on this context (none: not offered).
  void SetFileOps(cFileOpsContext* context) { fileOps_ = context; }
  // The program's joysticks (not owned); without them the housekeeping timer polls none.
  void SetJoystick(cJoystickState* joystick) { joystick_ = joystick; }
  // The settings changed (OPTIONS_CHANGED_* flags): the picture is shown anew with them.
  void OptionsChanged(int32_t flags);
  // Runs a dialog or another modal step: the timers rest and the pointer stays shown meanwhile,
  // and the slide show counts its interval afresh afterwards.
  void RunModal(const std::function<void()>& action);
  // The window has a function for the command.
  bool HasCommand(int32_t id) const;
  // The state of a command's menu item; false when the window has no say about it.
  bool UpdateCommand(int32_t id, bool& enabled, std::u16string& text) const;

  // cPicWindowPort
  cRect ClientRect() const override;
  cRect WindowRect() const override;
  int32_t BandHeight(bool top) const override;
  cScreenMetrics Metrics() const override;
  int32_t ScreenDepth() const override;
  bool IsFullScreen() const override { return fullScreen_; }
  bool IsMinimized() const override;
  void ShowScrollBars(bool horizontal, bool vertical) override;
  void SetScrollBar(int32_t direction, const cScrollBarValues& values) override;
  void Invalidate() override;
  void ScrollContents(int32_t dx, int32_t dy) override;
  void SetAnimationTimer(uint32_t ms) override;
  void KillAnimationTimer() override;
  void ShowHint(std::u16string_view text) override;
  void HideHint() override;
  void RestartSlideShowClock() override;
  void FileChanged() override;
  void PictureOpening(std::u16string_view path) override;
  void PictureHeaderRead(std::u16string_view path, int32_t width, int32_t height) override;

  // The information line of the full-screen window's title bands as last drawn.
  QString TitleText() const { return titleText_; }
  // The hint shown now (empty when hidden).
  QString HintText() const;
  // The surface the pictures are painted on (for tests).
  const cQImagePaintSurface* Surface() const { return surface_.get(); }
  // A paint is running or queued.
  bool IsPainting() const { return job_.painter != nullptr || paintQueued_; }

 signals:
  // The shown file or its information changed (a paint that asks for it, a command): title,
  // status and the menu states follow.
  void PictureChanged();
  // Back to the folder or script window (Esc, or no further picture).
  void LeaveRequested();
  // The other picture window variant must show the pictures.
  void SwitchRequested();
  // "Vollbild" was asked for (F4, double click).
  void FullScreenToggleRequested();
  // The popup menu was asked for (right mouse button, F10).
  void PopupMenuRequested(QWidget* over);
  // The full-screen window was closed (Alt+F4): the application ends.
  void CloseRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeSurface();
  // Background and text colour of this window's variant.
  void SetColours();
  void RunPaint();
  void Step();
  // Drops a paint that runs (before the pictures it paints go).
  void AbandonPaint();
  // The title and status texts before a paint (job flag 16) and after one (job flag 4).
  void StatusBeforePaint();
  void TitleAfterPaint();
  // The full-screen window's title bands (the framed window's title is the frame's caption).
  void DrawTitle();
  void ApplyNavigation(int result);
  // cHousekeepingTimerPort and cHousekeepingClient: slide show (joystick and pointer hiding
  // come with their own parts).
  void StartHousekeepingTimer(uint32_t periodMs) override;
  void StopHousekeepingTimer() override;
  bool PollJoystick(uint64_t now, cJoystickReading& reading) override;
  void JoystickAction(const cPicAction& action) override { Perform(action); }
  bool IsTiled() const override { return controller_.IsTiled(); }
  void JoystickScroll(const cJoystickStep& step) override;
  void SlideShowStep() override;
  void PointerIdleCheck(uint64_t now) override { cursor_.Tick(now); }
  // cPointerPort: the mouse pointer over the picture.
  void ShowPointer(bool shown) override;
  void SetCursorShape(eCursorShape shape) override;
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  void UpdateCursor();
  // Hides the pointer as the settings and the window variant say.
  void ApplyCursorMode();
  static uint64_t NowMs();
  void Perform(const cPicAction& action);
  // Copies, moves, renames or deletes the shown file and says how it ended.
  void RunFileCommand(int32_t kind, int targetMode, bool confirm);
  void UndoMove();
  // X or the space bar: the picture's line into the mark file, "Dateiname geschrieben" after.
  void WriteMarkLineOfPicture();
  // Whether the housekeeping timer polls the joysticks while the window has the focus.
  bool JoystickPresent() const;
  void OnScrollBar(int32_t direction, int value);
  void ApplyWheel();

  cPicViewController& controller_;
  cFileOpsContext* fileOps_ = nullptr;
  cOptions& pictureOptions_;
  cOptions& globalOptions_;
  bool fullScreen_;
  bool active_ = false;
  QString titleText_;
  cScreenPaintContext& context_;
  std::unique_ptr<cQImagePaintSurface> surface_;
  cPaintJob job_;
  bool paintQueued_ = false;
  bool repaintAfter_ = false;
  bool resizedWhilePainting_ = false;
  bool settingBars_ = false;
  QTimer stepTimer_;
  QTimer animationTimer_;
  QTimer housekeepingTimer_;
  cHousekeeping housekeeping_;
  QLabel* hint_;
  cCursorManager cursor_{*this};
  bool pointerShown_ = true;
  eCursorShape shape_ = eCursorShape::kArrow;
  cDragScroll drag_;
  // The timing trace of the picture being painted.
  QString tracedPath_;
  bool firstBandTraced_ = true;
  int wheelUnits_ = 0;
  QPoint wheelAnchor_;
  cJoystickState* joystick_ = nullptr;
};
