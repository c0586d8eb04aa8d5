/*
 * Runs one display reading on a worker thread of its own and hands its results to the window
 * thread in stages. Start launches Run, which sets the header event after opening the file and
 * building the chain, and the data event once the first frame and the read status are in. It sets
 * finished_ as its last step. WaitForHeader blocks on the first event and creates the file
 * painter, which then follows lastLine_ and may wait on the data event. Yield, called for every
 * stored line, gives up the processor as the yield mode and the background flag ask; Cancel raises
 * the abort flag, drops the painter and joins.
 */
#include "display/readerhost.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "display/filepainter.h"
#include "image/gif/picanim.h"

namespace {

// How long the window waits for the picture data after the header: a small picture is then
// complete before its first paint.
constexpr uint32_t kFirstLinesWaitMs = 100;
// A reader that reads ahead gives up the processor this often (lines).
constexpr int32_t kBackgroundYieldLines = 32;
// Pixels per millisecond assumed before the first line arrived.
constexpr uint64_t kPixelsPerMs = 10000;

}  // namespace

// startTick_ is taken at construction, not in Start, so ElapsedMs and HeaderMs include any delay
// before the worker begins.
cFileReaderHostAsync::cFileReaderHostAsync(cPicFileSlot* slot, std::u16string path,
                                           const cReadJobSettings& settings)
    : settings_(settings), startTick_(0) {
  job_.slot = slot;
  job_.path = std::move(path);
  startTick_ = NowMs();
}

cFileReaderHostAsync::~cFileReaderHostAsync() {
  // Cancel stops and joins the worker before the events and job data it uses are destroyed; for a
  // host that never started, Join only sets the state.
  Cancel();
  painter_.reset();
}

// A steady clock, so the differences taken from startTick_ never go backwards when the wall clock
// is changed.
uint64_t cFileReaderHostAsync::NowMs() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

bool cFileReaderHostAsync::Start() {
  // A joined host also counts as started here, so a second Start never runs the worker again.
  if (threadState_ >= kStarted) return true;
  // Events and flags are cleared before the thread exists, so the worker starts from a cleared
  // state.
  headerEvent_.Reset();
  dataEvent_.Reset();
  finished_.store(false);
  dataDone_.store(false);
  abortFlag_.store(false);
  threadState_ = kStarted;
  try {
    thread_ = std::thread(&cFileReaderHostAsync::Run, this);
  } catch (const std::system_error&) {
    // Back to idle, so a later WaitForHeader tries Start again instead of waiting on events no one
    // will set.
    threadState_ = kIdle;
    return false;
  }
  return true;
}

void cFileReaderHostAsync::Run() {
  headerOk_ = false;
  {
    // The job lives in this block so that its destructor clears the chain and closes the reader
    // before finished_ is set.
    cFileReadJob job(job_, settings_, &abortFlag_, this);
    int result = job.OpenAndReadHeader();
    // headerOk_ is a plain bool; it is published to the window thread by the header event set
    // below.
    headerOk_ = result == cFileReadJob::kOk;
    if (result == cFileReadJob::kOk) {
      result = job.MakeChain();
      // dibBytes_ stays 0 when the header failed, since no display copy exists then.
      dibBytes_.store(job.DibBytes(), std::memory_order_relaxed);
    }
    // Stored before the event, so HeaderMs read after the header event sees this value.
    headerMs_.store(static_cast<uint32_t>(NowMs() - startTick_), std::memory_order_release);
    headerEvent_.Set();
    std::this_thread::yield();

    // When the header failed, the header status is copied into the read status, so the window sees
    // why.
    if (result == cFileReadJob::kOk)
      job.ReadImage();
    else
      job_.readStatus = job_.status;
    job.AfterPicture();
    // CheckAnimation may rewrite job_.readStatus, which is why finalStatus is copied only after
    // it.
    if (result == cFileReadJob::kOk) result = job.CheckAnimation();
    job_.finalStatus = job_.readStatus;
    // The animation is set before dataDone_ and the data event, so MemoryUsed and WaitForData only
    // see it once it is complete.
    dataDone_.store(true, std::memory_order_release);
    dataEvent_.Set();

    // The remaining frames load after the data event while the window already shows the first
    // frame; their status goes to finalStatus, published by the end of the thread.
    if (result == cFileReadJob::kOk) job.LoadAnimationFrames();
    // The job closes the reader as it goes.
  }
  // endTick_ is stored before the release of finished_, so IsFinished's acquire also makes it
  // visible.
  endTick_.store(NowMs(), std::memory_order_relaxed);
  finished_.store(true, std::memory_order_release);
}

bool cFileReaderHostAsync::WaitForHeader() {
  // A host whose thread could not be made has nothing to wait for.
  if (threadState_ < kStarted && !Start()) return false;
  // The picture is now waited for, so the worker no longer yields every 32 lines as a read-ahead.
  background_.store(false, std::memory_order_relaxed);
  headerEvent_.Wait();
  // The result is ignored: at most 100 ms more for the whole data, so a small picture may be
  // complete before its first paint.
  dataEvent_.WaitFor(kFirstLinesWaitMs);
  if (headerOk_) {
    painter_ = std::make_unique<cFilePainterAsync>(*this);
    return true;
  }
  // On failure the worker is joined here, so the host is finished when false returns.
  Join();
  return false;
}

bool cFileReaderHostAsync::ReleaseHint(int code) {
  if (code == 2 && !IsJoined()) Join();
  return false;
}

void cFileReaderHostAsync::Join() {
  // The joinable check lets Join run on a host whose thread never started or was already joined.
  if (thread_.joinable()) thread_.join();
  threadState_ = kJoined;
}

bool cFileReaderHostAsync::IsFinished() {
  if (IsJoined()) return true;
  // The acquire pairs with the release at the end of Run, so once it is true everything the worker
  // wrote is visible and the join waits at most for Run to return.
  if (threadState_ < kStarted || !finished_.load(std::memory_order_acquire)) return false;
  Join();
  return true;
}

void cFileReaderHostAsync::DropPainter() {
  painter_.reset();
}

void cFileReaderHostAsync::Cancel() {
  if (IsJoined()) return;
  // Relaxed is enough, since the reader only polls the flag through IsAborted; the painter, made
  // with this host, goes before the join.
  abortFlag_.store(true, std::memory_order_relaxed);
  DropPainter();
  Join();
}

int64_t cFileReaderHostAsync::MemoryUsed() const {
  int64_t bytes = dibBytes_.load(std::memory_order_relaxed);
  // The animation is the worker's until the data event.
  if (DataDone() && job_.anim) bytes += job_.anim->MemoryTotal();
  return bytes;
}

int32_t cFileReaderHostAsync::LineCount() const {
  return job_.targetFormat.LineCount();
}

uint32_t cFileReaderHostAsync::ElapsedMs() const {
  return static_cast<uint32_t>(NowMs() - startTick_);
}

// Before the first line it assumes 10000 pixels per ms: 4000 × 3000 gives 12 000 000 / 10000 =
// 1200 ms. After it, the elapsed time is scaled by remaining over done lines.
uint32_t cFileReaderHostAsync::EstimateRemainingMs() const {
  if (finished_.load(std::memory_order_acquire)) return 0;
  const int64_t lines = LineCount();
  const int64_t last = LastLine();
  const int64_t remaining = lines - last - 1;
  // Also 0 when the last line was reached or the line count is 0.
  if (remaining <= 0) return 0;
  if (last < 0) {
    const uint64_t pixels = static_cast<uint64_t>(job_.targetFormat.width) *
                            static_cast<uint64_t>(std::max(0, job_.targetFormat.height));
    return static_cast<uint32_t>(std::min<uint64_t>(pixels / kPixelsPerMs, UINT32_MAX));
  }
  const uint64_t estimate = uint64_t{ElapsedMs()} * static_cast<uint64_t>(remaining) /
                            static_cast<uint64_t>(last + 1);
  return static_cast<uint32_t>(std::min<uint64_t>(estimate, UINT32_MAX));
}

void cFileReaderHostAsync::SetYieldMode(bool waitsForCompletion) {
  int32_t limit = 32;
  // E.g. 3000 lines give a limit of 375; 100 lines still give 32.
  if (waitsForCompletion) limit = std::max<int32_t>(32, LineCount() / 8);
  yieldLimit_.store(limit, std::memory_order_relaxed);
  // Before the first SetYieldMode the step is 0, so yieldSum_ never grows and only the background
  // rule makes the worker yield.
  yieldStep_.store(1, std::memory_order_relaxed);
}

void cFileReaderHostAsync::Yield(int32_t lineIndex) {
  // The release pairs with LastLine's acquire, so rows up to lineIndex are visible to the painter.
  lastLine_.store(lineIndex, std::memory_order_release);
  yieldSum_ += yieldStep_.load(std::memory_order_relaxed);
  bool giveWay = false;
  if (yieldSum_ >= yieldLimit_.load(std::memory_order_relaxed)) {
    yieldSum_ = 0;
    giveWay = true;
  }
  // The two rules count separately; either one alone makes the worker give way.
  if (background_.load(std::memory_order_relaxed) &&
      ++backgroundCount_ >= kBackgroundYieldLines) {
    backgroundCount_ = 0;
    giveWay = true;
  }
  if (giveWay) std::this_thread::yield();
}

void cFileReaderHostAsync::WaitForData() {
  dataEvent_.Wait();
  // The remaining frames of an animation load behind the picture being shown.
  if (job_.anim) background_.store(true, std::memory_order_relaxed);
}

bool cFileReaderHostAsync::WaitForDataMs(uint32_t ms) {
  // True when the event is set within ms milliseconds.
  return dataEvent_.WaitFor(ms);
}
