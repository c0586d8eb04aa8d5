// How the picture commands of lumora-cli end: 0 the picture was read completely, 1 it was read
// with a fault (the readable part was kept), 2 nothing was done (wrong arguments, no picture).
#pragma once

enum : int { kComplete = 0, kReadWithError = 1, kNothing = 2 };
