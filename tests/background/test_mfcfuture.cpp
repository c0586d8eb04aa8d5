// The worker-thread kit: a future runs its worker once, hands it back after the join, keeps
// exceptions on the thread, and answers misuse with the thread exceptions and their texts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "background/mfcfuture.h"
#include "shell/errors.h"

namespace {

struct cCountingWorker final : cThreadObject {
  void Run() override {
    // Long enough that an owner which did not wait would see the worker unfinished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++runs;
    if (finished) ++*finished;
  }
  int runs = 0;
  std::atomic<int>* finished = nullptr;  // counted outside, where the test still sees it
};

struct cThrowingWorker final : cThreadObject {
  void Run() override {
    reached = true;
    throw std::runtime_error("kaputt");
  }
  bool reached = false;
};

std::u16string TextOf(const cMyException& exception) {
  return exception.Description();
}

}  // namespace

TEST(ThreadException, CodesReadAsTheirTexts) {
  const struct {
    int32_t code;
    const char16_t* text;
  } cases[] = {
      {0, u"Kein Fehler."},
      {1, u"Unbekannter Fehler."},
      {2, u"Thread Start nicht möglich."},
      {3, u"Mehrfacher Thread Start."},
      {4, u"Ungültige Aktion auf inaktivem Thread."},
      {7, u"Unbekannter Fehler / ungültiger Fehlercode."},
      {-1, u"Unbekannter Fehler / ungültiger Fehlercode."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TextOf(cMyThreadException(c.code)), c.text);
  }
}

TEST(MfcFuture, RunsTheWorkerOnceAndHandsItBack) {
  cMfcFuture<cCountingWorker> future;
  EXPECT_EQ(future.State(), FUTURE_INITIAL);
  future.Start(std::make_unique<cCountingWorker>());
  std::unique_ptr<cCountingWorker> worker = future.Get();
  ASSERT_TRUE(worker);
  EXPECT_EQ(worker->runs, 1);
  EXPECT_EQ(future.State(), FUTURE_FINISHED);
  // Joined: it may start again, and holds no worker meanwhile.
  EXPECT_THROW(future.Get(), cMyThreadException);
  future.Start(std::move(worker));
  EXPECT_EQ(future.Get()->runs, 2);
}

TEST(MfcFuture, MisuseThrowsTheThreadExceptions) {
  cMfcFuture<cCountingWorker> never;
  try {
    never.Get();
    FAIL() << "Get without a start";
  } catch (const cMyThreadException& e) {
    EXPECT_EQ(e.Code(), kErrorThreadInactive);
    EXPECT_EQ(TextOf(e), u"Ungültige Aktion auf inaktivem Thread.");
  }

  cMfcFuture<cCountingWorker> twice;
  twice.Start(std::make_unique<cCountingWorker>());
  try {
    twice.Start(std::make_unique<cCountingWorker>());
    FAIL() << "second start";
  } catch (const cMyThreadException& e) {
    EXPECT_EQ(e.Code(), kErrorThreadStartedTwice);
    EXPECT_EQ(TextOf(e), u"Mehrfacher Thread Start.");
  }
  // The first worker still runs to its end and comes back.
  EXPECT_EQ(twice.Get()->runs, 1);

  cWorkerThread thread;
  EXPECT_THROW(thread.Join(), cMyThreadException);
}

TEST(MfcFuture, WorkerThatThrowsEndsFailedAndIsStillHandedBack) {
  cMfcFuture<cThrowingWorker> future;
  future.Start(std::make_unique<cThrowingWorker>());
  std::unique_ptr<cThrowingWorker> worker = future.Get();
  EXPECT_EQ(future.State(), FUTURE_FAILED);
  ASSERT_TRUE(worker);
  EXPECT_TRUE(worker->reached);
}

TEST(MfcFuture, DestroyingWaitsForTheRunningWorker) {
  std::atomic<int> finished{0};
  {
    cMfcFuture<cCountingWorker> future;
    auto worker = std::make_unique<cCountingWorker>();
    worker->finished = &finished;
    future.Start(std::move(worker));
    EXPECT_LT(future.State(), FUTURE_FAILED);
  }
  EXPECT_EQ(finished, 1);
}
