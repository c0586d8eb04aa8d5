/*
 * Implements the Qt picture window: a scroll area whose viewport shows an off-screen surface that
 * the controller's painters fill step by step. The window serves as the controller's port
 * (geometry, scroll bars, invalidation, hints, timers) and as the housekeeping timer's port and
 * client. It turns key, wheel, mouse and joystick input into controller calls or emitted requests.
 * Painting runs as a job: Invalidate queues RunPaint, which gets a painter from the controller and
 * drives it through Step on a single-shot timer until it is complete. Resizes and repaints that
 * arrive meanwhile are held back until the job ends. AttachFresh, AttachKeeping and Deactivate
 * decide when the window's surface is attached to the shared paint context.
 */
#include "picwin/picwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

#include "browse/filenameserver.h"
#include "display/filepainter.h"
#include "display/picinfosource.h"
#include "display/settingcolour.h"
#include "fileops/fileactions.h"
#include "fileops/markfile.h"
#include "picwin/joystickpoll.h"
#include "picwin/modalaction.h"
#include "picwin/picwincommands.h"
#include "picwin/picwinkeys.h"
#include "picwin/picwintexts.h"
#include "picwin/timingtrace.h"
#include "picwin/titlebands.h"
#include "shell/joystickstate.h"
#include "shell/options.h"

namespace {

// The window's paint timer while rows arrive.
constexpr int kStepMs = 15;
// Wheel units of one zoom step.
constexpr int kWheelStep = 120;

}  // namespace

cPicWindow::cPicWindow(cPicViewController& controller, cScreenPaintContext& context,
                       cOptions& pictureOptions, cOptions& globalOptions, bool fullScreen,
                       QWidget* parent)
    : QAbstractScrollArea(parent),
      controller_(controller),
      pictureOptions_(pictureOptions),
      globalOptions_(globalOptions),
      fullScreen_(fullScreen),
      context_(context),
      housekeeping_(*this, pictureOptions),
      hint_(new QLabel(viewport())) {
  // Strong focus lets the window take the focus by click or tab, so key events and the focus
  // handlers that drive housekeeping reach it.
  setFocusPolicy(Qt::StrongFocus);
  // The full-screen window is all picture, to the edge of the screen.
  if (fullScreen_) setFrameShape(QFrame::NoFrame);
  // Both scroll bars start hidden; ShowScrollBars turns them on when the controller asks for them.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // paintEvent fills every rect it is given, so Qt need not erase the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking delivers mouse moves without a held button, so the pointer manager sees every
  // movement.
  viewport()->setMouseTracking(true);
  // Single-shot, because Step starts it again only while the painter is still incomplete.
  stepTimer_.setSingleShot(true);
  connect(&stepTimer_, &QTimer::timeout, this, &cPicWindow::Step);
  connect(&animationTimer_, &QTimer::timeout, this, [this] {
    // Animation ticks are skipped while the window is inactive, while a paint job runs, and while
    // housekeeping is paused or inside a tick.
    if (active_ && !job_.painter && housekeeping_.AcceptsTicks()) controller_.TimerTick();
  });
  connect(&housekeepingTimer_, &QTimer::timeout, this,
          [this] { housekeeping_.Tick(NowMs(), *this); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { OnScrollBar(SCROLL_HORIZONTAL, value); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { OnScrollBar(SCROLL_VERTICAL, value); });
  // The hint label is a child of the viewport and stays hidden until ShowHint.
  hint_->setAutoFillBackground(true);
  hint_->setFrameShape(QFrame::Box);
  hint_->setMargin(8);
  hint_->setBackgroundRole(QPalette::ToolTipBase);
  hint_->setForegroundRole(QPalette::ToolTipText);
  hint_->hide();
}

cPicWindow::~cPicWindow() {
  // Stopping the step timer first means no Step can reach a painter after the window is gone.
  AbandonPaint();
  // The shared context is cleared only if it still points at this window's surface; another window
  // may have attached its own since.
  if (context_.Surface() == surface_.get()) context_.Attach(nullptr);
}

// ---- activation ----

void cPicWindow::SetColours() {
  // The full-screen and framed windows take their background from different options, and the text
  // colour is derived from that background.
  const int32_t back =
      fullScreen_ ? pictureOptions_.fullScreenBackColor : pictureOptions_.windowBackColor;
  context_.SetBackColour(RgbOfSettingColour(back));
  context_.SetTextColour(RgbOfSettingColour(static_cast<int32_t>(TextColourFor(back))));
}

void cPicWindow::MakeSurface() {
  const QSize size = viewport()->size();
  // Each side is at least 1, so a viewport of zero size, for example before layout, still gets a
  // valid surface.
  surface_ = std::make_unique<cQImagePaintSurface>(std::max(1, size.width()),
                                                   std::max(1, size.height()), font());
  // An inactive window keeps its surface but does not attach it, so it never takes over the shared
  // context.
  if (active_) {
    context_.Attach(surface_.get());
    SetColours();
  }
}

void cPicWindow::AttachFresh(cFileNameServer* server) {
  // active_ is set first so that MakeSurface attaches the surface and the controller's calls back
  // into the port during attaching (Invalidate, RunPaint) are not dropped.
  active_ = true;
  MakeSurface();
  ApplyCursorMode();
  housekeeping_.Resume(NowMs(), JoystickPresent());
  controller_.AttachFresh(this, server);
}

void cPicWindow::AttachKeeping() {
  active_ = true;
  MakeSurface();
  ApplyCursorMode();
  housekeeping_.Resume(NowMs(), JoystickPresent());
  // The same sequence as AttachFresh, but the controller keeps the pictures it holds.
  controller_.AttachKeeping(this);
}

void cPicWindow::Deactivate(bool releasePictures) {
  // Housekeeping pauses first so no tick runs while the window is being torn down, and the paint
  // job is dropped before the controller detaches.
  housekeeping_.Pause();
  cursor_.Reset();
  drag_.End();
  AbandonPaint();
  animationTimer_.stop();
  HideHint();
  // Without releasePictures the controller keeps its pictures for a later AttachKeeping.
  if (releasePictures) controller_.Detach();
  active_ = false;
  if (context_.Surface() == surface_.get()) context_.Attach(nullptr);
}

int cPicWindow::Navigate(bool backward, bool keepSection) {
  // Builds the same flags as NavigateFlags, and returns the raw ring result to the caller as well
  // as acting on it.
  int flags = backward ? NAVIGATE_BACKWARD : 0;
  if (keepSection) flags |= NAVIGATE_KEEP_SECTION;
  const int result = controller_.Ring().Navigate(flags);
  ApplyNavigation(result);
  return result;
}

void cPicWindow::ApplyNavigation(int result) {
  // NAVIGATE_NONE asks to leave and NAVIGATE_SWITCH asks the other window to take over; any other
  // result emits nothing.
  if (result == NAVIGATE_NONE) emit LeaveRequested();
  if (result == NAVIGATE_SWITCH) emit SwitchRequested();
}

// ---- housekeeping: the slide show ----

uint64_t cPicWindow::NowMs() {
  // The steady clock does not jump when the wall clock is changed, so the interval differences in
  // housekeeping and the pointer manager stay correct.
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

void cPicWindow::StartHousekeepingTimer(uint32_t periodMs) {
  // QTimer::start restarts a timer that is already active, as the port's start requires.
  housekeepingTimer_.start(static_cast<int>(periodMs));
}

void cPicWindow::StopHousekeepingTimer() {
  housekeepingTimer_.stop();
}

void cPicWindow::RestartSlideShowClock() {
  housekeeping_.RestartSlideShowClock(NowMs());
}

void cPicWindow::SlideShowStep() {
  // A slide-show step moves forward with no flags; at the end of the ring the NAVIGATE_NONE result
  // leaves the window.
  ApplyNavigation(controller_.Ring().Navigate(0));
}

// ---- the mouse pointer ----

void cPicWindow::ApplyCursorMode() {
  // Mode 0 for the framed window and 1 for full screen; the hideMousePointer option overrides both
  // with mode 2.
  int32_t mode = fullScreen_ ? 1 : 0;
  if (pictureOptions_.hideMousePointer) mode = 2;
  cursor_.SetMode(mode, NowMs());
}

void cPicWindow::ShowPointer(bool shown) {
  pointerShown_ = shown;
  UpdateCursor();
}

void cPicWindow::SetCursorShape(eCursorShape shape) {
  shape_ = shape;
  UpdateCursor();
}

void cPicWindow::UpdateCursor() {
  // A hidden pointer wins over any shape.
  if (!pointerShown_) {
    viewport()->setCursor(Qt::BlankCursor);
    return;
  }
  switch (shape_) {
    case eCursorShape::kHand:
      viewport()->setCursor(Qt::ClosedHandCursor);
      break;
    case eCursorShape::kWait:
      viewport()->setCursor(Qt::WaitCursor);
      break;
    case eCursorShape::kArrow:
      // Unsetting gives the viewport the default arrow again.
      viewport()->unsetCursor();
      break;
  }
}

void cPicWindow::enterEvent(QEnterEvent* event) {
  // The pointer manager is told whether the pointer is over the window, with the time of the
  // change.
  cursor_.SetInside(true, NowMs());
  QAbstractScrollArea::enterEvent(event);
}

void cPicWindow::leaveEvent(QEvent* event) {
  cursor_.SetInside(false, NowMs());
  QAbstractScrollArea::leaveEvent(event);
}

void cPicWindow::focusInEvent(QFocusEvent* event) {
  // Only an active window restarts housekeeping. FocusGained starts the timer but keeps a pause,
  // so focus coming back during a modal action does not let ticks work.
  if (active_) housekeeping_.FocusGained(NowMs(), JoystickPresent());
  cursor_.SetFocused(true, NowMs());
  cursor_.SetScrollable(controller_.IsScrollable(), NowMs());
  QAbstractScrollArea::focusInEvent(event);
}

void cPicWindow::focusOutEvent(QFocusEvent* event) {
  // Without the focus the timer rests, or polls the joysticks alone when they are to be used
  // in the background.
  if (active_) housekeeping_.FocusLost(joystick_ && JoystickUsableInBackground(pictureOptions_));
  cursor_.SetFocused(false, NowMs());
  QAbstractScrollArea::focusOutEvent(event);
}

void cPicWindow::closeEvent(QCloseEvent* event) {
  // A framed or inactive window closes normally; an active full-screen window refuses and leaves
  // the close to the owner through CloseRequested.
  if (!fullScreen_ || !active_) {
    QAbstractScrollArea::closeEvent(event);
    return;
  }
  event->ignore();
  emit CloseRequested();
}

// ---- the port ----

cRect cPicWindow::ClientRect() const {
  // The client area is the viewport, without frame or scroll bars.
  const QSize size = viewport()->size();
  return cRect{0, 0, size.width(), size.height()};
}

cRect cPicWindow::WindowRect() const {
  cRect rect = ClientRect();
  // Visible scroll bars are added back; for example, an 800x600 viewport with a 17-pixel vertical
  // bar gives right = 817.
  if (verticalScrollBar()->isVisible()) rect.right += verticalScrollBar()->width();
  if (horizontalScrollBar()->isVisible()) rect.bottom += horizontalScrollBar()->height();
  return rect;
}

int32_t cPicWindow::BandHeight(bool top) const {
  // Title bands exist only in a non-scrollable full-screen view. titleDisplay 2 or 3 shows the top
  // band and 1 or 3 the bottom band, each one text line plus leading high.
  if (!fullScreen_ || controller_.IsScrollable()) return 0;
  const int display = pictureOptions_.titleDisplay;
  const bool shown = top ? display == 2 || display == 3 : display == 1 || display == 3;
  return shown ? fontMetrics().height() + fontMetrics().leading() : 0;
}

cScreenMetrics cPicWindow::Metrics() const {
  cScreenMetrics metrics;
  // screen() can be null before the window is shown, so the primary screen is used; with neither,
  // the metrics keep their defaults.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    metrics.screenWidth = s->geometry().width();
    metrics.screenHeight = s->geometry().height();
  }
  // Size hints give the bars' sizes even while they are hidden.
  metrics.vScrollWidth = verticalScrollBar()->sizeHint().width();
  metrics.hScrollHeight = horizontalScrollBar()->sizeHint().height();
  return metrics;
}

int32_t cPicWindow::ScreenDepth() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // A depth of 24 is assumed when there is no screen.
  return s ? s->depth() : 24;
}

bool cPicWindow::IsMinimized() const {
  return window()->isMinimized();
}

void cPicWindow::ShowScrollBars(bool horizontal, bool vertical) {
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The viewport has its new size now; the surface follows it.
  if (surface_ &&
      (surface_->Width() != viewport()->width() || surface_->Height() != viewport()->height()))
    MakeSurface();
}

void cPicWindow::SetScrollBar(int32_t direction, const cScrollBarValues& values) {
  QScrollBar* bar = direction == SCROLL_HORIZONTAL ? horizontalScrollBar() : verticalScrollBar();
  // settingBars_ makes OnScrollBar ignore the valueChanged signals these calls raise, so setting a
  // bar does not scroll the controller again.
  settingBars_ = true;
  bar->setEnabled(values.enabled);
  // The range stops one page before the end; for example, maximum 2000 with page 800 gives
  // 0..1200.
  bar->setRange(0, std::max(0, values.maximum - values.page));
  bar->setPageStep(values.page);
  // For example, shift 2 gives a single step of 4; shift 5 gives 0, which is raised to 1.
  bar->setSingleStep(std::max(1, 16 >> values.shift));
  bar->setValue(values.position);
  settingBars_ = false;
}

void cPicWindow::OnScrollBar(int32_t direction, int value) {
  // Changes made by SetScrollBar and changes while inactive are not passed on.
  if (settingBars_ || !active_) return;
  controller_.Scroll(direction, SCROLL_THUMB_TRACK, value);
}

void cPicWindow::Invalidate() {
  // During a job the repaint is deferred; Step invalidates again when the job ends.
  if (job_.painter) {
    repaintAfter_ = true;
    return;
  }
  // Several Invalidates before RunPaint runs collapse into one paint.
  if (paintQueued_) return;
  paintQueued_ = true;
  // A posted call runs before the low-priority repaints of the window, so the new picture is
  // painted before the old one would be shown again.
  QMetaObject::invokeMethod(this, &cPicWindow::RunPaint, Qt::QueuedConnection);
}

void cPicWindow::ScrollContents(int32_t, int32_t) {
  // The kept copy is drawn again whole: copying it costs less than a millisecond.
  Invalidate();
}

void cPicWindow::SetAnimationTimer(uint32_t ms) {
  // Intervals shorter than 15 ms are raised to 15.
  animationTimer_.start(static_cast<int>(std::max<uint32_t>(ms, 15)));
}

void cPicWindow::KillAnimationTimer() {
  animationTimer_.stop();
}

void cPicWindow::ShowHint(std::u16string_view text) {
  // CR-LF pairs become single line breaks for the label.
  const QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // An unchanged visible hint is left as it is, without resizing or raising it again.
  if (hint_->isVisible() && hint_->text() == shown) return;
  hint_->setText(shown);
  hint_->adjustSize();
  hint_->move(0, 0);
  hint_->show();
  hint_->raise();
}

void cPicWindow::HideHint() {
  hint_->hide();
}

void cPicWindow::PictureOpening(std::u16string_view path) {
  // The path is kept for the timing traces that follow, and the first-band trace is rearmed for
  // this picture.
  tracedPath_ = QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
  firstBandTraced_ = false;
  TraceTiming("open", tracedPath_);
}

void cPicWindow::PictureHeaderRead(std::u16string_view, int32_t width, int32_t height) {
  TraceTiming("header", QStringLiteral("%1 %2x%3").arg(tracedPath_).arg(width).arg(height));
}

QString cPicWindow::HintText() const {
  return hint_->isVisible() ? hint_->text() : QString();
}

// ---- painting ----

void cPicWindow::RunPaint() {
  // Cleared first, so an Invalidate made during this run queues another paint.
  paintQueued_ = false;
  // Nothing is done when the window is inactive, a job is already running or there is no surface.
  if (!active_ || job_.painter || !surface_) return;
  SetColours();
  // Band heights are set before the painter is chosen, so the layout leaves room for the title
  // bands.
  context_.SetBandHeights(BandHeight(true), BandHeight(false));
  // A fresh job, so no flags of the previous one carry over.
  job_ = cPaintJob{};
  controller_.SelectPainter(job_);
  if (job_.flags & JOB_REFRESH_STATUS) StatusBeforePaint();
  // Without a painter the controller still gets AfterPaint, so the job ends the same way as a
  // painted one.
  if (!job_.painter) {
    controller_.AfterPaint(job_);
    return;
  }
  // The first step runs at once, not after a timer delay.
  Step();
}

void cPicWindow::Step() {
  if (!job_.painter) return;
  job_.painter->Paint();
  // Each Paint call draws part of the picture; only the area the context marked dirty is pushed to
  // the viewport.
  const cRect dirty = context_.TakeDirty();
  if (!dirty.IsEmpty()) {
    viewport()->update(QRect(dirty.left, dirty.top, dirty.Width(), dirty.Height()));
    // Traced once per picture, and only for a file painter.
    if (!firstBandTraced_ && (job_.flags & JOB_FILE_PAINTER)) {
      firstBandTraced_ = true;
      TraceTiming("first-band", tracedPath_);
    }
  }
  if (!job_.painter->IsComplete()) {
    const auto* file = dynamic_cast<const cFilePainterAsync*>(job_.painter);
    // With rows already waiting the next step comes at 0 ms, right after the pending events;
    // otherwise it waits 15 ms for more rows.
    stepTimer_.start(file && file->RowsWaiting() ? 0 : kStepMs);
    return;
  }
  // The job is copied and its painter cleared before AfterPaint, so an Invalidate from here on
  // queues a new paint instead of setting repaintAfter_.
  cPaintJob done = job_;
  job_.painter = nullptr;
  if (done.flags & JOB_FILE_PAINTER) TraceTiming("complete", tracedPath_);
  controller_.AfterPaint(done);
  if (done.flags & JOB_REDRAW_TITLE) TitleAfterPaint();
  cursor_.SetScrollable(controller_.IsScrollable(), NowMs());
  // Wheel steps held back while the repaint was pending are taken now.
  ApplyWheel();
  // A resize held back during the job is laid out now.
  if (resizedWhilePainting_) {
    resizedWhilePainting_ = false;
    controller_.Resized();
  }
  // An invalidation that came during the job is repainted now.
  if (repaintAfter_) {
    repaintAfter_ = false;
    Invalidate();
  }
}

void cPicWindow::FileChanged() {
  // The full-screen title is drawn with the next paint; the framed one is the frame's caption.
  if (fullScreen_) Invalidate();
  // Both window kinds emit PictureChanged, so the owner can update its caption and status.
  emit PictureChanged();
}

void cPicWindow::StatusBeforePaint() {
  DrawTitle();
  // The framed window's caption follows the signal; the full-screen title was drawn into the
  // surface by DrawTitle.
  if (!fullScreen_) emit PictureChanged();
}

void cPicWindow::TitleAfterPaint() {
  DrawTitle();
  emit PictureChanged();
}

void cPicWindow::DrawTitle() {
  // The framed window's title is the main frame's caption, which follows PictureChanged.
  if (!fullScreen_ || !active_ || !surface_) return;
  std::u16string text;
  // With no picture slot the text stays empty and the bands are filled blank.
  if (controller_.Slot())
    ComposeInfoLine(text, TitleItemSet(pictureOptions_), cPicInfoSource(controller_));
  titleText_ = QString::fromStdU16String(text);
  const cTitlePlacement where =
      TitlePlacement(pictureOptions_.titleDisplay, text.empty(), controller_.IsScrollable());
  // A band without text is filled, so nothing of an earlier picture stays in it.
  if (context_.TopBandHeight() > 0) context_.ShowBandText(true, where.top ? text : u"");
  if (context_.BottomBandHeight() > 0) context_.ShowBandText(false, where.bottom ? text : u"");
  const cRect dirty = context_.TakeDirty();
  if (!dirty.IsEmpty())
    viewport()->update(QRect(dirty.left, dirty.top, dirty.Width(), dirty.Height()));
}

void cPicWindow::AbandonPaint() {
  stepTimer_.stop();
  // The painter is dropped without AfterPaint, and any pending repaint request is forgotten.
  job_.painter = nullptr;
  paintQueued_ = false;
  repaintAfter_ = false;
}

void cPicWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // With no surface, or an empty image, the exposed area is filled black.
  if (!surface_ || surface_->Image().isNull()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  // The surface maps 1:1 onto the viewport, so the same rect is copied.
  painter.drawImage(event->rect(), surface_->Image(), event->rect());
}

void cPicWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // An inactive window does nothing beyond the base class.
  if (!active_) return;
  if (!surface_ || surface_->Width() != viewport()->width() ||
      surface_->Height() != viewport()->height())
    MakeSurface();
  // While a job or a repaint is pending, the relayout waits; Step calls Resized once the job ends.
  if (controller_.IsRepaintPending() || job_.painter) {
    resizedWhilePainting_ = true;
    return;
  }
  controller_.Resized();
  // Nothing to lay out (no picture): the new surface still shows the background.
  if (!job_.painter && !paintQueued_) Invalidate();
}

void cPicWindow::scrollContentsBy(int, int) {
  // The controller moves the picture; the scroll bars only report.
}

// ---- input ----

namespace {

// The key of the picture window's key table; Num keys only from the keypad.
ePicKey PicKeyOf(const QKeyEvent& event) {
  // The keypad modifier keeps Num keys apart from the main-row keys with the same code.
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  switch (event.key()) {
    case Qt::Key_Backspace:
      return ePicKey::kBackspace;
    case Qt::Key_PageUp:
      return ePicKey::kPageUp;
    case Qt::Key_Left:
      return ePicKey::kLeft;
    case Qt::Key_Up:
      return ePicKey::kUp;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ePicKey::kEnter;
    case Qt::Key_PageDown:
      return ePicKey::kPageDown;
    case Qt::Key_Right:
      return ePicKey::kRight;
    case Qt::Key_Down:
      return ePicKey::kDown;
    case Qt::Key_Escape:
      return ePicKey::kEscape;
    case Qt::Key_Space:
      return ePicKey::kSpace;
    case Qt::Key_Home:
      return ePicKey::kHome;
    case Qt::Key_End:
      return ePicKey::kEnd;
    case Qt::Key_0:
      // The top-row digits and the keypad digits map to different keys.
      return keypad ? ePicKey::kNum0 : ePicKey::k0;
    case Qt::Key_1:
      return keypad ? ePicKey::kNum1 : ePicKey::k1;
    case Qt::Key_A:
      return ePicKey::kA;
    case Qt::Key_S:
      return ePicKey::kS;
    case Qt::Key_W:
      return ePicKey::kW;
    case Qt::Key_Y:
      return ePicKey::kY;
    case Qt::Key_X:
      return ePicKey::kX;
    case Qt::Key_Asterisk:
      // Asterisk, plus and minus count only from the keypad; elsewhere they are kOther.
      return keypad ? ePicKey::kNumMultiply : ePicKey::kOther;
    case Qt::Key_Plus:
      return keypad ? ePicKey::kNumPlus : ePicKey::kOther;
    case Qt::Key_Minus:
      return keypad ? ePicKey::kNumMinus : ePicKey::kOther;
    case Qt::Key_N:
      return ePicKey::kN;
    case Qt::Key_M:
      return ePicKey::kM;
    case Qt::Key_H:
      return ePicKey::kH;
    case Qt::Key_K:
      return ePicKey::kK;
    case Qt::Key_J:
      return ePicKey::kJ;
    case Qt::Key_C:
      return ePicKey::kC;
    case Qt::Key_V:
      return ePicKey::kV;
    default:
      return ePicKey::kOther;
  }
}

// The accelerators of the picture commands that have a function key.
int32_t AcceleratorCommand(int key, bool ctrl) {
  // Ctrl gives F2 to F5 no command and turns F11 and F12 into mirroring; for example, Ctrl+F11
  // gives PICCMD_MIRROR_H.
  switch (key) {
    case Qt::Key_F2:
      return ctrl ? 0 : PICCMD_INFORMATION;
    case Qt::Key_F3:
      return ctrl ? 0 : PICCMD_SLIDE_SHOW;
    case Qt::Key_F4:
      return ctrl ? 0 : PICCMD_FULL_SCREEN;
    case Qt::Key_F5:
      return ctrl ? 0 : PICCMD_REFRESH;
    case Qt::Key_F11:
      return ctrl ? PICCMD_MIRROR_H : PICCMD_TURN_LEFT;
    case Qt::Key_F12:
      return ctrl ? PICCMD_MIRROR_V : PICCMD_TURN_RIGHT;
    default:
      return 0;
  }
}

}  // namespace

bool cPicWindow::RunCommand(int32_t id, bool ctrl) {
  // Zoom is tried first, then turn, file actions, undo and the mark line, and finally the
  // remaining commands in the switch.
  if (const int32_t zoom = ZoomOperationOf(id); zoom >= 0) {
    controller_.Zoom(zoom);
    return true;
  }
  if (const int32_t turn = TurnOperationOf(id); turn >= 0) {
    controller_.Rotate(turn);
    return true;
  }
  // Without fileOps_, file commands fall through to the switch, which returns false for them.
  if (const int32_t kind = FileActionOf(id); kind > 0 && fileOps_) {
    const bool copyOrMove = kind == FILE_ACTION_COPY || kind == FILE_ACTION_MOVE;
    // Copy and move use the file ops' copy/move target mode; delete and rename take no target.
    // Menu commands always confirm.
    RunFileCommand(kind, copyOrMove ? CopyMoveMode(*fileOps_) : FILE_TARGET_NONE, true);
    return true;
  }
  if (id == PICCMD_UNDO && fileOps_) {
    UndoMove();
    return true;
  }
  if (id == PICCMD_MARK_LINE && fileOps_) {
    WriteMarkLineOfPicture();
    return true;
  }
  switch (id) {
    case PICCMD_NEXT:
    case PICCMD_PREVIOUS:
      // Ctrl, as passed in by the caller, decides whether the shown section is kept.
      ApplyNavigation(controller_.Ring().Navigate(NavigateFlags(id, ctrl)));
      return true;
    case PICCMD_REFRESH:
      controller_.Ring().RereadPicture();
      return true;
    case PICCMD_FULL_SCREEN:
      emit FullScreenToggleRequested();
      return true;
    case PICCMD_SLIDE_SHOW:
      ToggleSlideShow(pictureOptions_, globalOptions_);
      // When the timer runs, the slide-show interval counts from now after the switch.
      housekeeping_.RestartIfRunning(NowMs(), JoystickPresent());
      emit PictureChanged();
      return true;
    case PICCMD_BACK:
    case PICCMD_UP_LEVEL:
    case PICCMD_FOLDER_VIEW:
      emit LeaveRequested();
      return true;
    case PICCMD_POPUP_MENU:
      // The popup menu runs as a modal action, so housekeeping and the pointer manager rest while
      // it is open.
      RunModal([this] { emit PopupMenuRequested(this); });
      return true;
    default:
      // The commands of dialogs, file actions and the slide show come with their windows.
      return false;
  }
}

bool cPicWindow::HasCommand(int32_t id) const {
  // Follows the order of RunCommand: file commands, undo and the mark line exist only with
  // fileOps_.
  if (ZoomOperationOf(id) >= 0 || TurnOperationOf(id) >= 0) return true;
  if (FileActionOf(id) > 0 || id == PICCMD_UNDO || id == PICCMD_MARK_LINE)
    return fileOps_ != nullptr;
  switch (id) {
    case PICCMD_NEXT:
    case PICCMD_PREVIOUS:
    case PICCMD_REFRESH:
    case PICCMD_FULL_SCREEN:
    case PICCMD_SLIDE_SHOW:
    case PICCMD_BACK:
    case PICCMD_UP_LEVEL:
    case PICCMD_FOLDER_VIEW:
    case PICCMD_POPUP_MENU:
      return true;
    default:
      return false;
  }
}

bool cPicWindow::UpdateCommand(int32_t id, bool& enabled, std::u16string& text) const {
  if (!HasCommand(id)) return false;
  cPicWinCommandInputs inputs;
  inputs.slideShowRunning = pictureOptions_.slideShowRunning != 0;
  inputs.canZoomIn = controller_.CanZoomIn();
  inputs.canZoomOut = controller_.CanZoomOut();
  inputs.markFileWritable = MarkFileWritable(globalOptions_);
  const std::optional<cPicWinCommandState> state = PicWinCommandState(id, inputs);
  // When there is no state (the full-screen switch), the item stays enabled and keeps its own
  // text.
  enabled = state ? state->enabled : true;
  text = state ? state->text : std::u16string();
  // Undo's state is set here from the file ops, not from inputs.
  if (id == PICCMD_UNDO) enabled = fileOps_ && UndoAvailable(*fileOps_);
  // File commands also need a current picture slot.
  if (FileActionOf(id) > 0) enabled = enabled && controller_.Slot() != nullptr;
  return true;
}

void cPicWindow::OptionsChanged(int32_t flags) {
  controller_.OptionsChanged(flags);
  // The options may have changed hideMousePointer, so the pointer mode is set again.
  ApplyCursorMode();
}

void cPicWindow::RunModal(const std::function<void()>& action) {
  // joystickPresent is passed as false, so housekeeping resumes after the action without the
  // joystick task until a later Resume or FocusGained gives it back.
  RunModalAction(
      housekeeping_, cursor_, false, [] { return NowMs(); }, action);
}

void cPicWindow::RunFileCommand(int32_t kind, int targetMode, bool confirm) {
  // Nothing is done without file ops, a current slot or a current file name.
  if (!fileOps_ || !controller_.Slot() || controller_.CurrentFileName().empty()) return;
  cFileAction action;
  action.kind = kind;
  action.sourcePath = controller_.CurrentFileName();
  // A dialog or a question may come: the timers rest meanwhile.
  RunModal([&] { RunFileAction(*fileOps_, action, targetMode, confirm); });
  // The viewport is redrawn once the dialog is gone.
  viewport()->update();
  // The ring learns the action's result before the hint is shown.
  controller_.Ring().AfterFileAction(action);
  const std::u16string_view hint = FileActionHint(kind, action.result);
  // Results that give no hint text show nothing.
  if (!hint.empty()) ShowHint(hint);
  emit PictureChanged();
}

void cPicWindow::UndoMove() {
  if (!fileOps_) return;
  cUndoRecord undone;
  bool done = false;
  RunModal([&] { done = UndoLastMove(*fileOps_, &undone); });
  // Only an undone move is reported, so the server marks both paths as changed.
  if (done) {
    if (cFileNameServer* server = controller_.Ring().Server()) {
      cFileAction action;
      action.kind = undone.kind;
      action.sourcePath = undone.sourcePath;
      action.targetPath = undone.targetPath;
      server->MarkChanged(action);
    }
  }
}

bool cPicWindow::JoystickPresent() const {
  // Both a joystick state and the options must allow the joystick.
  return joystick_ && JoystickUsable(pictureOptions_);
}

bool cPicWindow::PollJoystick(uint64_t now, cJoystickReading& reading) {
  return joystick_ && PollJoystickReading(*joystick_, pictureOptions_, now, reading);
}

void cPicWindow::JoystickScroll(const cJoystickStep& step) {
  // Up to three rounds within the timer's period, each painted before the next.
  class cPort : public cJoystickScrollPort {
   public:
    explicit cPort(cPicViewController& controller) : controller_(controller) {}
    bool ScrollBy(int32_t dx, int32_t dy) override {
      // The origin is noted before scrolling; if it has not moved afterwards the view is at its
      // edge, and RunJoystickScroll stops.
      const int32_t x = controller_.Geometry().VirtDibRect.left;
      const int32_t y = controller_.Geometry().VirtDibRect.top;
      controller_.ScrollBy(dx, dy);
      return controller_.Geometry().VirtDibRect.left != x ||
             controller_.Geometry().VirtDibRect.top != y;
    }
    // The GUI thread sleeps between rounds, at most 30 ms in all within the 50 ms period.
    void WaitMs(uint32_t ms) override { QThread::msleep(ms); }

   private:
    cPicViewController& controller_;
  } port(controller_);
  RunJoystickScroll(step, port);
}

void cPicWindow::WriteMarkLineOfPicture() {
  const std::u16string path = controller_.CurrentFileName();
  if (!fileOps_ || path.empty()) return;
  bool written = false;
  // The remark's input box may come: the timers rest meanwhile.
  RunModal([&] { written = WriteMarkLine(*fileOps_, path); });
  // The hint appears only when the line was written.
  if (written) ShowHint(kHintMarkLineWritten);
}

void cPicWindow::Perform(const cPicAction& action) {
  switch (action.kind) {
    case ePicAction::kCommand:
      RunCommand(action.value);
      break;
    case ePicAction::kNavigate:
      ApplyNavigation(controller_.Ring().Navigate(action.value));
      break;
    case ePicAction::kBackToBrowser:
      emit LeaveRequested();
      break;
    case ePicAction::kHideHint:
      HideHint();
      break;
    case ePicAction::kScroll:
      // The scroll kind and direction come from the action, with position 0.
      controller_.Scroll(action.direction, action.value, 0);
      break;
    case ePicAction::kZoom:
      controller_.Zoom(action.value);
      break;
    case ePicAction::kRotate:
      controller_.Rotate(action.value);
      break;
    case ePicAction::kAnimation:
      controller_.AnimationControl(action.value);
      break;
    case ePicAction::kFileAction:
      // The Space key: straight into the QuickAction folder, when it is there.
      if (fileOps_ && QuickActionTargetValid(*fileOps_))
        RunFileCommand(action.value, FILE_TARGET_QUICK, false);
      break;
    case ePicAction::kNone:
      break;
  }
}

void cPicWindow::keyPressEvent(QKeyEvent* event) {
  TraceTiming("key", QKeySequence(event->key() | event->modifiers()).toString());
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  cPicAction action = PicWinKeyAction(PicKeyOf(*event), ctrl, shift, pictureOptions_);
  // A character action is looked up only if the key table gave none, Ctrl is not held and the key
  // produced exactly one character.
  if (action.kind == ePicAction::kNone && !ctrl && event->text().size() == 1)
    action = PicWinCharAction(event->text().at(0).unicode());
  // Every key hides the hint: here directly, or through Perform for kHideHint itself.
  if (action.kind != ePicAction::kHideHint) HideHint();
  if (action.kind != ePicAction::kNone) {
    Perform(action);
    return;
  }
  // Accelerators are tried without Shift or with Ctrl, so Shift+F3 alone goes to the base class.
  if (!shift || ctrl) {
    if (const int32_t command = AcceleratorCommand(event->key(), ctrl); command != 0) {
      RunCommand(command, ctrl);
      return;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void cPicWindow::wheelEvent(QWheelEvent* event) {
  cursor_.InputReceived(NowMs());
  // Deltas add up, so small high-resolution deltas still reach a step; for example, four deltas of
  // 30 make one step.
  wheelUnits_ += event->angleDelta().y();
  wheelAnchor_ = event->position().toPoint();
  ApplyWheel();
  event->accept();
}

void cPicWindow::ApplyWheel() {
  // One zoom step per 120 units about the pointer; a step waits for the repaint of the one
  // before, so the rest are taken as the paints end.
  while (std::abs(wheelUnits_) >= kWheelStep && !controller_.IsRepaintPending()) {
    const bool in = wheelUnits_ > 0;
    // Each step moves the sum 120 toward zero; for example, -250 becomes -130 and then -10, which
    // waits for more input.
    wheelUnits_ -= in ? kWheelStep : -kWheelStep;
    // A true result from Zoom stops the loop; the units left are taken by Step's ApplyWheel or by
    // the next wheel event.
    if (controller_.Zoom(in ? ZOOM_OP_IN : ZOOM_OP_OUT,
                         cAnchor{wheelAnchor_.x(), wheelAnchor_.y()}))
      break;
  }
}

void cPicWindow::mousePressEvent(QMouseEvent* event) {
  HideHint();
  cursor_.InputReceived(NowMs());
  // The right button opens the popup menu and starts no drag.
  if (event->button() == Qt::RightButton) {
    RunCommand(PICCMD_POPUP_MENU);
    return;
  }
  // A drag starts only in a scrollable view with no drag already running, and it begins from the
  // visible rect.
  if (event->button() == Qt::LeftButton && !drag_.IsActive() && controller_.IsScrollable()) {
    const QPoint at = event->position().toPoint();
    drag_.Begin(cDragPoint{at.x(), at.y()}, controller_.VisibleRect());
    cursor_.BeginDrag();
  }
}

void cPicWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  cursor_.PointerMoved(at.x(), at.y(), NowMs());
  if (!drag_.IsActive()) return;
  // A window deactivated during a drag ends the drag instead of scrolling.
  if (!active_) {
    drag_.End();
    cursor_.EndDrag(NowMs());
    return;
  }
  const cRect& virtualRect = controller_.VirtualRect();
  const cRect client = ClientRect();
  // Follow turns the pointer position into a scroll origin, using the virtual and client sizes.
  const cDragPoint to = drag_.Follow(cDragPoint{at.x(), at.y()}, virtualRect.Width(),
                                     virtualRect.Height(), client.Width(), client.Height());
  controller_.ScrollTo(to.x, to.y);
}

void cPicWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_.IsActive() || event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const cRect& virtualRect = controller_.VirtualRect();
  const cRect client = ClientRect();
  const cDragPoint to = drag_.Follow(cDragPoint{at.x(), at.y()}, virtualRect.Width(),
                                     virtualRect.Height(), client.Width(), client.Height());
  // The drag ends before the final scroll to the release point.
  drag_.End();
  cursor_.EndDrag(NowMs());
  controller_.ScrollTo(to.x, to.y);
}

void cPicWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // A left double-click toggles full screen through the owner.
  if (event->button() == Qt::LeftButton) emit FullScreenToggleRequested();
}
