/*
 * Paints a scrolling grid of thumbnail cells and feeds a background thumbnail builder.
 * cThumbLayout holds the cell positions and the scroll offset, and cThumbGeometry holds the parts
 * of one cell. cThumbSizePolicy decides the thumbnail size, which ApplyThumbSize copies into the
 * geometry and the layout. Refresh rebuilds items_, restores a pending selection and restarts the
 * builder; the builder pulls items through Item and VisibleRange, and the poll timer calls its
 * Poll until StopPollTimer. Keyboard, mouse, wheel and type-ahead input end in Select or
 * ScrollToPosition, and every scroll copies the scroll bar's value back into the layout.
 */
#include "browse/ui/filethumbwin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <utility>

#include "browse/entrytexts.h"
#include "picwin/timingtrace.h"
#include "shell/options.h"

namespace {

// How often the builder hands over finished thumbnails.
constexpr int kPollMs = 50;
// Wheel units of one notch: it scrolls one row.
constexpr int kWheelNotch = 120;
// The widest line of a tooltip in pixels.
constexpr int kTipMaxWidth = 640;
// The colour of the selected cell while the grid has no focus.
const QColor kSelectedWithoutFocus(144, 144, 144);

QRect ToQRect(const cRect& rect) {
  // The QRect is built from the left and top plus a size, which avoids QRect's inclusive right and
  // bottom edges.
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The thumbnail as an image the right way up (the bitmap's rows lie bottom-up).
QImage ThumbnailImage(const lm::cDib& dib) {
  if (dib.BitCount() != 24 || dib.Width() <= 0 || dib.Height() <= 0) return QImage();
  // The QImage wraps the bitmap's bytes without copying them. mirrored returns a new image, so the
  // result does not depend on the dib's buffer.
  const QImage bottomUp(dib.bits(), dib.Width(), dib.Height(),
                        static_cast<qsizetype>(dib.RowStride()), QImage::Format_BGR888);
  return bottomUp.mirrored(false, true);
}

// Breaks every line of text wider than maxWidth pixels (a long name has no spaces to wrap at).
QString WrapLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  QStringList wrapped;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString rest = line;
    // Example: with maxWidth 640 and a line of 100 characters, each 10 px wide, 64 characters are
    // cut off, and the remaining 36 are added after the loop. Since fits starts at 1, every pass
    // removes at least one character, even one wider than maxWidth.
    while (metrics.horizontalAdvance(rest) > maxWidth) {
      qsizetype fits = 1;
      while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= maxWidth)
        ++fits;
      // Never between the two halves of a surrogate pair.
      if (fits < rest.size() && rest[fits].isLowSurrogate() && fits > 1) --fits;
      wrapped << rest.left(fits);
      rest = rest.mid(fits);
    }
    wrapped << rest;
  }
  return wrapped.join(QLatin1Char('\n'));
}

bool MapKey(int key, eGridKey& gridKey) {
  switch (key) {
    case Qt::Key_Left:
      gridKey = eGridKey::kLeft;
      return true;
    case Qt::Key_Right:
      gridKey = eGridKey::kRight;
      return true;
    case Qt::Key_Up:
      gridKey = eGridKey::kUp;
      return true;
    case Qt::Key_Down:
      gridKey = eGridKey::kDown;
      return true;
    case Qt::Key_PageUp:
      gridKey = eGridKey::kPageUp;
      return true;
    case Qt::Key_PageDown:
      gridKey = eGridKey::kPageDown;
      return true;
    case Qt::Key_Home:
      gridKey = eGridKey::kHome;
      return true;
    case Qt::Key_End:
      gridKey = eGridKey::kEnd;
      return true;
    default:
      return false;
  }
}

}  // namespace

cFileThumbWin::cFileThumbWin(const cOptions& options, cMessageService& messages,
                             std::u16string cacheFolder, QWidget* parent)
    : QAbstractScrollArea(parent),
      policy_(options, messages),
      builder_(*this, std::move(cacheFolder)) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(false);
  QFont gridFont = font();
  gridFont.setPointSize(8);
  setFont(gridFont);
  geometry_.textHeight = fontMetrics().height();
  // A thumbSize of zero or less falls back to 100 px.
  geometry_.thumbSize = options.thumbSize > 0 ? options.thumbSize : 100;
  // The layout needs the cell size before any other layout call.
  layout_.SetCellSize(geometry_.CellWidth(), geometry_.CellHeight());
  verticalScrollBar()->setSingleStep(8);
}

cFileThumbWin::~cFileThumbWin() {
  // The timer stops first, so no Poll reaches the builder while it is being stopped.
  pollTimer_.stop();
  builder_.Stop();
}

void cFileThumbWin::StartBackgroundWork(int32_t) {
  // Does nothing before the first Refresh, because items_ and the policy are not yet set up for
  // the listing.
  if (!refreshed_) return;
  policy_.Reevaluate(Count());
  ApplyThumbSize();
  builder_.Restart(policy_);
}

void cFileThumbWin::StopBackgroundWork(int32_t) {
  builder_.Stop();
  StopPollTimer();
}

void cFileThumbWin::BeforeSort() {
  // Sorting reorders the entries under the builder. The Refresh that follows the sort restarts it.
  StopBackgroundWork(0);
}

bool cFileThumbWin::SelectIndex(int32_t index) {
  Select(index);
  // Select turns an out-of-range index into -1, which deselects. The return value says whether the
  // index was valid.
  return index >= 0 && index < itemCount_;
}

void cFileThumbWin::SelectNow(int32_t index) {
  Select(index);
}

void cFileThumbWin::EnsureSelectedVisible() {
  if (selected_ < 0 || layout_.FullyVisible(selected_)) return;
  // A cell cut off above the window scrolls to the top; one cut off below scrolls to the bottom.
  ScrollToPosition(layout_.CellTop(selected_) < 0 ? layout_.ScrollForTop(selected_)
                                                  : layout_.ScrollForBottom(selected_));
}

void cFileThumbWin::RedrawRange(int32_t first, int32_t last) {
  // A single cell is repainted alone; any wider range repaints the whole viewport.
  if (first == last)
    UpdateCell(first);
  else
    viewport()->update();
}

void cFileThumbWin::Refresh() {
  refreshed_ = true;
  if (const cFolderListing* listing = Listing();
      listing && listing->FolderChangeTick() != folderTick_) {
    // Another folder: fresh size decision and progress.
    folderTick_ = listing->FolderChangeTick();
    policy_.Reset();
    newFolderUnpainted_ = true;
  }
  // The builder stops before items_ is reassigned, because Item hands it pointers into that
  // vector. While painting_ is false, paint events draw only the background.
  builder_.Stop();
  painting_ = false;
  itemCount_ = Count();
  items_.assign(static_cast<size_t>(itemCount_), cEntryThumbItem());
  policy_.Evaluate(itemCount_);
  // Thumbnails of another size or orientation are no use any more.
  if (policy_.Changed()) builder_.ResetAll();
  ApplyThumbSize();

  layout_.SetItemCount(itemCount_);
  // The old index refers to the previous order, so the selection starts empty.
  selected_ = -1;
  UpdateLayout();
  const int32_t pending = TakePendingSelection();
  // A pending index outside the new count leaves nothing selected.
  if (pending >= 0 && pending < itemCount_) {
    // A selection restored after a read or sort shows in the middle of the window.
    SetSelected(pending);
    if (!layout_.FullyVisible(pending)) ScrollToPosition(layout_.ScrollForCentre(pending));
  }
  painting_ = true;
  viewport()->update();
  builder_.Restart(policy_);
}

void cFileThumbWin::Resize(int32_t width, int32_t height) {
  resize(width, height);
  UpdateLayout();
}

void cFileThumbWin::Activate() {
  setEnabled(true);
}

void cFileThumbWin::Deactivate() {
  setEnabled(false);
}

void cFileThumbWin::RebuildThumbnails() {
  builder_.Stop();
  builder_.ResetAll();
  // Repaints at once, so the discarded thumbnails vanish before the size is decided anew, as for a
  // new folder.
  viewport()->repaint();
  policy_.Reset();
  policy_.Evaluate(itemCount_);
  ApplyThumbSize();
  builder_.Restart(policy_);
}

cThumbItem* cFileThumbWin::Item(int index) {
  // The item is bound again on every call, so it always refers to the current entry at that index.
  if (index < 0 || index >= itemCount_) return nullptr;
  cDirEntry* entry = EntryAt(index);
  if (!entry) return nullptr;
  cEntryThumbItem& item = items_[static_cast<size_t>(index)];
  item.Bind(Listing(), entry);
  return &item;
}

void cFileThumbWin::VisibleRange(int& first, int& count) const {
  int32_t f = 0, c = 0;
  layout_.VisibleRange(f, c);
  first = f;
  count = c;
}

void cFileThumbWin::ItemChanged(int index) {
  UpdateCell(index);
}

void cFileThumbWin::StartPollTimer() {
  const bool was = pollTimer_.isActive();
  pollTimer_.start(kPollMs, this);
  // buildingChanged(true) is only emitted when the timer was idle. Starting a running QBasicTimer
  // only restarts its interval.
  if (!was) emit buildingChanged(true);
}

void cFileThumbWin::StopPollTimer() {
  // false is only emitted when the timer was running, so each start and stop pair gives exactly
  // one signal each way.
  if (!pollTimer_.isActive()) return;
  pollTimer_.stop();
  emit buildingChanged(false);
}

QRect cFileThumbWin::CellRect(int32_t index) const {
  return QRect(layout_.CellLeft(index), layout_.CellTop(index), layout_.CellWidth(),
               layout_.CellHeight());
}

void cFileThumbWin::ScrollToPosition(int32_t position) {
  // Example with MaxScroll 500: 620 becomes 500, and -30 becomes 0.
  verticalScrollBar()->setValue(std::clamp(position, 0, layout_.MaxScroll()));
}

void cFileThumbWin::Select(int32_t index) {
  // An out-of-range index deselects.
  if (index < 0 || index >= itemCount_) index = -1;
  const int32_t old = selected_;
  // Moving up puts the cell at the top. Moving down, or selecting from no selection (old is -1),
  // puts it at the bottom.
  if (index >= 0 && !layout_.FullyVisible(index))
    ScrollToPosition(index < old ? layout_.ScrollForTop(index) : layout_.ScrollForBottom(index));
  SetSelected(index);
}

void cFileThumbWin::SetSelected(int32_t index) {
  const int32_t old = selected_;
  selected_ = index;
  // The old cell and the new cell are both repainted. UpdateCell ignores -1.
  UpdateCell(old);
  UpdateCell(index);
  // The selection is traced only when it really changes.
  if (index >= 0 && index != old)
    if (const cDirEntry* entry = EntryAt(index))
      TraceTiming("select", ToQString(entry->displayName));
}

void cFileThumbWin::UpdateLayout() {
  // The viewport size without scroll bars, together with the bar's width, lets the layout decide
  // whether a bar is needed.
  const QSize full = maximumViewportSize();
  QScrollBar* bar = verticalScrollBar();
  layout_.SetWindowSize(full.width(), full.height(), bar->sizeHint().width());
  const Qt::ScrollBarPolicy wanted =
      layout_.NeedsScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (verticalScrollBarPolicy() != wanted) setVerticalScrollBarPolicy(wanted);
  // The offset is read before setRange, which may clamp it. For example, with scroll 600 and the
  // maximum falling to 300, the bar clamps to 300, and the layout is given that value.
  const int32_t scroll = layout_.Scroll();
  bar->setRange(0, layout_.MaxScroll());
  bar->setPageStep(std::max(layout_.ClientHeight(), 1));
  bar->setValue(scroll);
  layout_.ScrollTo(bar->value());
}

void cFileThumbWin::ApplyThumbSize() {
  const int32_t size = policy_.BuildSize();
  // A size of zero, or an unchanged size, leaves the layout as it is.
  if (size <= 0 || size == geometry_.thumbSize) return;
  geometry_.thumbSize = size;
  layout_.SetCellSize(geometry_.CellWidth(), geometry_.CellHeight());
  UpdateLayout();
  viewport()->update();
}

void cFileThumbWin::UpdateCell(int32_t index) {
  if (index < 0 || index >= itemCount_) return;
  const QRect cell = CellRect(index);
  // A cell outside the viewport causes no update.
  if (cell.intersects(viewport()->rect())) viewport()->update(cell);
}

void cFileThumbWin::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  // The whole dirty area is filled first, so gaps between cells, and the grid during a Refresh,
  // show the button colour.
  painter.fillRect(event->rect(), colours.color(QPalette::Button));
  if (!painting_) return;
  painter.setFont(font());
  int32_t first = 0, count = 0;
  layout_.VisibleRange(first, count);
  for (int32_t i = first; i < first + count; ++i)
    if (event->region().intersects(CellRect(i))) PaintCell(painter, i);
  // Traces the first paint after a folder change once, with the folder path and item count.
  if (newFolderUnpainted_) {
    newFolderUnpainted_ = false;
    if (const cFolderListing* listing = Listing())
      TraceTiming("list",
                  QStringLiteral("%1 %2").arg(ToQString(listing->FolderPath())).arg(itemCount_));
  }
}

void cFileThumbWin::PaintCell(QPainter& painter, int32_t index) {
  const cDirEntry* entry = EntryAt(index);
  if (!entry) return;
  const QPalette& colours = palette();
  const int32_t x = layout_.CellLeft(index);
  const int32_t y = layout_.CellTop(index);
  const bool selected = index == selected_;
  const bool focused = hasFocus();
  // An unselected cell uses the button colour, a selected one with focus uses the highlight, and a
  // selected one without focus uses fixed grey.
  const QColor cellColour = !selected ? colours.color(QPalette::Button)
                            : focused ? colours.color(QPalette::Highlight)
                                      : kSelectedWithoutFocus;
  const QColor textColour = selected && focused ? colours.color(QPalette::HighlightedText)
                                                : colours.color(QPalette::ButtonText);

  // The inner area around the picture box, then the frame.
  const QRect inner = ToQRect(geometry_.Inner(x, y));
  const QRect box = ToQRect(geometry_.PictureBox(x, y));
  // Four strips around the picture box are filled, leaving the box itself. Since right() and
  // bottom() are inclusive, strips start at +1. Example: inner rows 0..119 and box rows 10..109
  // give a top strip of height 10 and a bottom strip of 10 starting at row 110.
  painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), box.top() - inner.top()),
                   cellColour);
  painter.fillRect(
      QRect(inner.left(), box.bottom() + 1, inner.width(), inner.bottom() - box.bottom()),
      cellColour);
  painter.fillRect(QRect(inner.left(), box.top(), box.left() - inner.left(), box.height()),
                   cellColour);
  painter.fillRect(QRect(box.right() + 1, box.top(), inner.right() - box.right(), box.height()),
                   cellColour);
  if (geometry_.frameWidth > 0) {
    const QRect frame = ToQRect(geometry_.Frame(x, y));
    const QColor pen = colours.color(QPalette::Dark);
    const int w = geometry_.frameWidth;
    // The frame is drawn as four bars, each w pixels wide, inside the frame rectangle.
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), pen);
    painter.fillRect(QRect(frame.left(), frame.bottom() + 1 - w, frame.width(), w), pen);
    painter.fillRect(QRect(frame.left(), frame.top(), w, frame.height()), pen);
    painter.fillRect(QRect(frame.right() + 1 - w, frame.top(), w, frame.height()), pen);
  }

  // The name, centred on one line and cut with an ellipsis.
  const QRect nameLine = ToQRect(geometry_.NameLine(x, y));
  painter.fillRect(nameLine, cellColour);
  painter.setPen(textColour);
  const QString name = painter.fontMetrics().elidedText(ToQString(entry->displayName),
                                                        Qt::ElideRight, nameLine.width());
  painter.drawText(nameLine, Qt::AlignCenter | Qt::TextSingleLine, name);

  if (geometry_.pictureGap > 0) {
    painter.setPen(colours.color(QPalette::Light));
    const int gap = geometry_.pictureGap;
    // An outline drawn gap pixels outside the picture box.
    painter.drawRect(box.adjusted(-gap, -gap, gap - 1, gap - 1));
  }

  // Failed or message states show an error icon: 16 px in the box's lower left over a thumbnail,
  // or 32 px centred when there is none.
  const bool failed = entry->thumbState == THUMB_FAILED || entry->thumbState == THUMB_MESSAGE;
  const QIcon errorIcon = failed ? style()->standardIcon(QStyle::SP_MessageBoxCritical) : QIcon();
  if (const lm::cDib* dib = EntryThumbnailDib(*entry)) {
    const QImage image = ThumbnailImage(*dib);
    const QRect target = ToQRect(geometry_.Thumbnail(x, y, image.width(), image.height()));
    // At most the target's size is drawn, taken from the image's top-left corner.
    painter.drawImage(target.topLeft(), image, QRect(0, 0, target.width(), target.height()));
    if (failed) errorIcon.paint(&painter, QRect(box.left(), box.bottom() + 1 - 16, 16, 16));
  } else if (failed) {
    errorIcon.paint(&painter, QRect(box.center().x() - 15, box.center().y() - 15, 32, 32));
  }
}

void cFileThumbWin::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateLayout();
  viewport()->update();
}

void cFileThumbWin::scrollContentsBy(int, int dy) {
  // The layout takes the new offset before the viewport scrolls, so the paint of the uncovered
  // strip uses it.
  layout_.ScrollTo(verticalScrollBar()->value());
  // Only the uncovered strip is painted anew.
  viewport()->scroll(0, dy);
  // The cells now on screen are built next, without waiting for the timer.
  if (builder_.Running()) builder_.Poll();
}

void cFileThumbWin::keyPressEvent(QKeyEvent* event) {
  // Only Control and Shift count here, so Shift with a grid key moves the selection like the plain
  // key.
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  eGridKey key;
  const bool gridKey = MapKey(event->key(), key);
  if (!(modifiers & Qt::ControlModifier)) {
    if (gridKey) {
      Select(layout_.KeyTarget(key, selected_));
      return;
    }
    switch (event->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Escape:
        emit parentRequested();
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        emit openRequested();
        return;
      default:
        break;
    }
  } else if (modifiers == Qt::ControlModifier && gridKey) {
    ScrollToPosition(layout_.ScrollForKey(key));
    return;
  }
  const QString text = event->text();
  // Only a single printable character without Control or Alt goes to type-ahead.
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
      text[0].unicode() >= 32) {
    TypeCharacter(text[0].unicode());
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void cFileThumbWin::TypeCharacter(char16_t character) {
  const std::u16string& prefix = typeAhead_.Add(character, SteadyMs());
  // The search starts at index 0. A match that is already selected changes nothing.
  const int32_t found = FindByPrefix(prefix, 0);
  if (found >= 0 && found != selected_) Select(found);
}

void cFileThumbWin::mousePressEvent(QMouseEvent* event) {
  // Any button takes the focus, but only a left click on a cell selects it. A click between cells
  // keeps the selection.
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int32_t index = layout_.IndexAt(at.x(), at.y());
  if (index >= 0) Select(index);
}

void cFileThumbWin::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int32_t index = layout_.IndexAt(at.x(), at.y());
  if (index < 0) return;
  Select(index);
  emit openRequested();
}

void cFileThumbWin::wheelEvent(QWheelEvent* event) {
  // Partial wheel deltas add up until a full notch. Example: 40, 40 and 50 make 130, which gives
  // one notch up by one row, with 10 left over. -130 gives -1 notch and a remainder of -10.
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / kWheelNotch;
  wheelRest_ -= notches * kWheelNotch;
  if (notches != 0) ScrollToPosition(layout_.Scroll() - notches * layout_.CellHeight());
  event->accept();
}

void cFileThumbWin::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The selected cell is repainted because its colour depends on the focus.
  UpdateCell(selected_);
  emit filePaneActivated();
}

void cFileThumbWin::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  UpdateCell(selected_);
}

bool cFileThumbWin::viewportEvent(QEvent* event) {
  // Tooltips arrive at the viewport. Over a gap the tip is hidden. Otherwise it stays while the
  // pointer remains within the cell, and returning true consumes the event.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int32_t index = layout_.IndexAt(help->pos().x(), help->pos().y());
    if (index < 0) {
      QToolTip::hideText();
    } else {
      const QString text = WrapLines(ToQString(ThumbTipText(EntryAt(index))),
                                     QFontMetrics(QToolTip::font()), kTipMaxWidth);
      QToolTip::showText(help->globalPos(), text, viewport(), CellRect(index));
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void cFileThumbWin::timerEvent(QTimerEvent* event) {
  // Only the poll timer's ticks go to the builder.
  if (event->timerId() == pollTimer_.timerId())
    builder_.Poll();
  else
    QAbstractScrollArea::timerEvent(event);
}
