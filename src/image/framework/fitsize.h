// The size of a picture's proportions that fits into a box: what a reduced read and a
// thumbnail are made at.
#pragma once

#include <cstdint>

// Shrinks width x height to the largest size of its proportions within maxWidth x maxHeight
// (each side at least 1, rounded to the nearest pixel). A picture that fits already, or a box
// without a positive size, leaves the size as it is: nothing is enlarged.
void FitInto(int32_t maxWidth, int32_t maxHeight, int32_t* width, int32_t* height);
