// Reads one picture for the display on a worker thread of its own. The window thread starts it,
// waits for the header (and at most 100 ms more, so a small picture is complete before its first
// paint) and then paints while the worker keeps reading. Hand-over without locks on the data:
// the header event publishes the formats, the header status, the EXIF data and the display copy;
// the data event the complete first frame, the read status and the animation; the end of the
// thread everything else. lastLine says how far the display copy is filled.
//
// Priorities: an ordinary user may lower a thread's priority but not raise it again, so every
// reader runs at normal priority. A reader that reads ahead (not yet waited for, or loading the
// rest of an animation) gives up the processor every 32 lines instead, which keeps the picture
// being shown ahead of it; the painter's yield mode does the same for the shown picture while it
// is painted.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "display/readcallbacks.h"
#include "display/readjob.h"
#include "display/readjobdata.h"
#include "display/readprogress.h"
#include "support/manualevent.h"

class cFilePainterAsync;

class cFileReaderHost : public cReadProgress, public cLineSignal {
 public:
  ~cFileReaderHost() override = default;
  // Starts the worker; false (and nothing started) when no thread could be made.
  virtual bool Start() = 0;
  // Waits for the header of the picture to be shown now; true when it was read, and the file
  // painter is then ready.
  virtual bool WaitForHeader() = 0;
  // For code 2 the worker is joined; always false.
  virtual bool ReleaseHint(int code) = 0;
  virtual void Join() = 0;
  // True once the worker has ended (it is then joined).
  virtual bool IsFinished() = 0;
  virtual bool IsJoined() const = 0;
  virtual void DropPainter() = 0;
  // Makes the reader stop and waits for the worker.
  virtual void Cancel() = 0;
  // The memory of the display copy and the frames of an animation.
  virtual int64_t MemoryUsed() const = 0;
};

class cFileReaderHostAsync final : public cFileReaderHost {
 public:
  enum : int { kIdle = 0, kStarted = 1, kJoined = 2 };

  cFileReaderHostAsync(cPicFileSlot* slot, std::u16string path, const cReadJobSettings& settings);
  ~cFileReaderHostAsync() override;
  cFileReaderHostAsync(const cFileReaderHostAsync&) = delete;
  cFileReaderHostAsync& operator=(const cFileReaderHostAsync&) = delete;

  bool Start() override;
  bool WaitForHeader() override;
  bool ReleaseHint(int code) override;
  void Join() override;
  bool IsFinished() override;
  bool IsJoined() const override { return threadState_ >= kJoined; }
  void DropPainter() override;
  void Cancel() override;
  int64_t MemoryUsed() const override;

  // cReadProgress
  const cReadJobData& Job() const override { return job_; }
  int32_t LastLine() const override { return lastLine_.load(std::memory_order_acquire); }
  bool DataDone() const override { return dataDone_.load(std::memory_order_acquire); }
  uint32_t ElapsedMs() const override;
  uint32_t EstimateRemainingMs() const override;
  void SetYieldMode(bool waitsForCompletion) override;
  void WaitForData() override;
  bool WaitForDataMs(uint32_t ms) override;

  // cLineSignal: called by the worker for every line that reached the display copy.
  void Yield(int32_t lineIndex) override;

  // The job data the window thread may change before Start (and read after the hand-overs).
  cReadJobData& JobData() { return job_; }
  // The header was read (valid after the header event).
  bool HeaderOk() const { return headerOk_; }
  // The painter made by WaitForHeader; null before or after DropPainter.
  cFilePainterAsync* Painter() const { return painter_.get(); }
  int ThreadState() const { return threadState_; }
  bool AbortRequested() const { return abortFlag_.load(std::memory_order_relaxed); }
  // Milliseconds from the creation to the header event (read after the header event).
  uint32_t HeaderMs() const { return headerMs_.load(std::memory_order_acquire); }

 private:
  void Run();
  // The lines the reader writes: the target height, or the width for transposed lines.
  int32_t LineCount() const;
  uint64_t NowMs() const;

  cReadJobSettings settings_;
  cReadJobData job_;
  std::unique_ptr<cFilePainterAsync> painter_;
  int threadState_ = kIdle;
  uint64_t startTick_ = 0;
  std::atomic<uint64_t> endTick_{0};
  std::atomic<uint32_t> headerMs_{0};
  std::thread thread_;
  lm::cManualResetEvent headerEvent_;
  lm::cManualResetEvent dataEvent_;
  // Written by the worker before the header event.
  bool headerOk_ = false;
  std::atomic<int64_t> dibBytes_{0};
  std::atomic<bool> dataDone_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int32_t> lastLine_{-1};
  std::atomic<bool> abortFlag_{false};
  // Yielding: the painter sets the step and the limit; the worker counts.
  std::atomic<int32_t> yieldStep_{0};
  std::atomic<int32_t> yieldLimit_{99999};
  int32_t yieldSum_ = 0;
  // Reading ahead: yield as a thread of lower priority would.
  std::atomic<bool> background_{true};
  int32_t backgroundCount_ = 0;
};
