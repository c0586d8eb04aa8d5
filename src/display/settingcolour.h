// Colours of the settings are 0x00BBGGRR; the paint context takes 0xRRGGBB.
#pragma once

#include <cstdint>

inline uint32_t RgbOfSettingColour(int32_t bgr) {
  const auto v = static_cast<uint32_t>(bgr);
  return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}
