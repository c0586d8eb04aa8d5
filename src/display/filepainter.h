// Paints the display copy of a picture that is still being read. Init decides from the time the
// reading has taken and is expected to take whether the rows are shown as they arrive or the
// picture only once it is complete; the asynchronous painter then paints in steps.
#pragma once

#include <cstdint>

#include "display/diblinesource.h"
#include "display/displaychain.h"
#include "display/painter.h"
#include "display/readprogress.h"

class cFilePainter : public cPainter {
 public:
  // The reading must outlive the painter (the reader host owns it).
  explicit cFilePainter(cReadProgress& reading) : reading_(reading) {}

  void Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
            const cPaintRequest& request, const cOptions& options) override;
  // Everything is painted.
  bool IsComplete() const override { return (completeFlag_ & kDone) != 0; }

  // The picture appears whole, never half painted: a short load, or a long one that keeps the
  // window's content until it is complete.
  bool ShowsWhole() const { return (completeFlag_ & kWhole) != 0; }
  // Nothing is painted before the data is complete.
  bool WaitsForComplete() const { return waitForComplete_ || linesOutOfOrder_; }
  bool LinesOutOfOrder() const { return linesOutOfOrder_; }
  bool ClearsFirst() const { return clearFirst_; }
  bool ShowsBusy() const { return showBusy_; }
  // The expected wait that decided: remaining reading time, with the paint time for a convert.
  uint32_t RemainingMs() const { return remainingMs_; }

 protected:
  enum : int32_t { kWhole = 1, kDone = 2 };

  cReadProgress& reading_;
  lm::cSharedDib dib_;
  uint32_t remainingMs_ = 0;
  int32_t completeFlag_ = 0;
  bool waitForComplete_ = false;
  bool linesOutOfOrder_ = false;
  bool clearFirst_ = false;
  bool showBusy_ = false;
};

// Paints in steps, so that the window stays responsive while the picture arrives: the first
// Paint prepares, and every Paint paints what the rows that arrived since the last one allow
// and returns at once. The window calls Paint again (from a timer, or when the reader reports
// rows) until IsComplete.
class cFilePainterAsync : public cFilePainter {
 public:
  using cFilePainter::cFilePainter;

  // Decides as cFilePainter does and starts painting afresh.
  void Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
            const cPaintRequest& request, const cOptions& options) override;
  void Paint() override;

  // 0 nothing to paint (waits for the end), 1 rows of the copy as they are, 2 through a chain.
  int32_t Mode() const { return mode_; }
  // The first row not yet painted.
  int32_t NextLine() const { return nextLine_; }
  // Rows have arrived that are not painted yet: the next step has work at once.
  bool RowsWaiting() const;

 private:
  void Prepare();
  void StepRows();
  void StepChain();
  // Leaves the copies a zoomer made in the request, lets the reading finish, marks done.
  void End();

  cDibLineSource source_;
  cDisplayChain chain_;
  int32_t mode_ = 0;
  int32_t nextLine_ = 0;
  int32_t pictureHeight_ = 0;
  bool prepared_ = false;
};
