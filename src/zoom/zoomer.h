// The zoom converter: scales the lines streaming through a sink chain with a row pass along each
// incoming line and a column pass across the lines, each chosen for its axis from the scale and
// the smoothing parameters.
#pragma once

#include <cstdint>
#include <memory>

#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "zoom/zoomerbase.h"
#include "zoom/zoomparams.h"

// The passes an axis can get.
enum class eZoomPass {
  kCopy,
  kNnStretch,
  kNnShrink,
  kBlStretch2B,
  kBlShrink2B,
  kBlTinyShrink,
  kSplStretch,
  kSplClipStretch
};

// The pass for one axis (the same choice for rows and columns).
eZoomPass ChooseZoomPass(const cZoomAxis& axis, const cZoomParams& params);
std::unique_ptr<zoomerofrow> MakeRowPass(eZoomPass pass);
std::unique_ptr<zoomerofcol> MakeColumnPass(eZoomPass pass);

class zoomer : public pic_cPicConverter {
 public:
  zoomer();
  ~zoomer() override;
  zoomer(const zoomer&) = delete;
  zoomer& operator=(const zoomer&) = delete;

  // Chooses and prepares the passes. Lines of a transposed format are columns of the picture,
  // so the row pass then works on the y axis. Fails only when the passes cannot be allocated;
  // the zoomer then passes no lines on.
  bool Init(const cPicFormat& inputFormat, const cZoomAxis& xAxis, const cZoomAxis& yAxis,
            const cZoomParams& params);
  void WriteLine(int index, const uint8_t* data) override;

  const cPicFormat& InputFormat() const { return inputFormat_; }
  const cPicFormat& OutputFormat() const { return outputFormat_; }
  zoomerofrow* RowPass() const { return row_.get(); }
  zoomerofcol* ColumnPass() const { return column_.get(); }

 private:
  std::unique_ptr<zoomerofrow> row_;
  std::unique_ptr<zoomerofcol> column_;
  cPicFormat inputFormat_;
  cPicFormat outputFormat_;
};
