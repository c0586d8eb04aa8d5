// The painters of the picture window. The controller picks one for every paint, hands it the
// paint context, the view's rectangles, the request and the settings (Init), and lets it paint.
#pragma once

#include "display/paintgeometry.h"
#include "display/paintrequest.h"
#include "display/screenpaint.h"
#include "shell/options.h"

class cPainter {
 public:
  virtual ~cPainter() = default;
  // Nothing more will appear by calling Paint again.
  virtual bool IsComplete() const { return false; }
  // Keeps the context, a copy of the geometry and the request; the settings are read now.
  virtual void Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
                    const cPaintRequest& request, const cOptions& options);
  virtual void Paint() = 0;

  // The request, with the copies a painter made left in rotDibOut and paintDibOut.
  cPaintRequest& Request() { return request_; }
  const cPaintGeometry& Geometry() const { return geometry_; }

 protected:
  // Fills the picture area with the background and makes it visible.
  void Clear();
  // The geometry's DibRect of dib in its DisplayRect (stretched where the sizes differ), the
  // border around it erased; the palette first for 8 bits or fewer.
  void PaintWhole(const lm::cDib& dib);

  cScreenPaintContext* context_ = nullptr;
  cPaintGeometry geometry_;
  cPaintRequest request_;
};

// Clears the picture area.
class cClearPainter : public cPainter {
 public:
  bool IsComplete() const override { return true; }
  void Paint() override;
};

// Draws the request's bitmap as it is; clears the area when there is none.
class cDibDirectPainter : public cPainter {
 public:
  bool IsComplete() const override { return true; }
  void Paint() override;
};
