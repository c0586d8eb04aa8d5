// Builds the reduced read: converters that turn a reader's lines into 24-bit blue, green, red
// lines of at most a target size, dropping lines and picking pixels at integer steps.
#pragma once

#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"

// Appends to chain the converters from source (the reader's format) to the size of target
// (display width and height, in the same orientation as source; a target larger than the
// source does not enlarge it). finalFormat receives the format of the lines that leave the
// last converter, to be used for the terminal sink the caller sets. Fails, leaving the chain
// as it was, when a format is invalid or a converter cannot be initialised.
bool BuildReducedReadChain(cPicWriterChain& chain, const cPicFormat& source,
                           const cPicFormat& target, cPicFormat* finalFormat);
