// The hand-written x86 vector loops of the row passes. They take the leading output pixels of a
// tap table that PrepareRowTaps marked for them; the scalar loops in zoomkernels.cpp do the rest
// and everything on other processors.
#pragma once

#include <cstdint>

#include "zoom/zoomkernels.h"

// True where this build has the vector loops at all (x86); the tables are then prepared for them.
#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kVectorRowLoopsBuilt = true;
#else
inline constexpr bool kVectorRowLoopsBuilt = false;
#endif

// Runs the vector loop over table.vectorOutputs leading outputs of a line of three-byte pixels
// when the processor has the unit and the loops are allowed; returns the first output left to
// the scalar loop (0 when the vector loop did not run).
int32_t VectorRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int16_t>& table,
                      eTapResult result);
int32_t VectorRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int32_t>& table,
                      eTapResult result);
