// EXIF values as German text: numbers with a decimal comma, value names and units from the
// tag catalogue.
#pragma once

#include <cstddef>
#include <string>

#include "info/exifentry.h"

// Longest text a value is formatted to. Lists of values stop before it and texts are cut at it,
// so that a block whose fields all point at one huge value cannot make a listing explode.
inline constexpr size_t kExifMaxValueText = 4000;

// The entry's value formatted by its catalogue formatter (by its type when the formatter does
// not fit the type and count), followed by the tag's unit when the text begins with a digit,
// "+" or "-". Empty for an entry without data.
std::u16string FormatExifEntry(const ExifEntry& entry);
