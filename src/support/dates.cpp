/*
 * Formats a time as local date text. Both overloads of each form pass through Format, and file
 * times first go through ToTimeT.
 */
#include "support/dates.h"

#include <chrono>
#include <cstdio>

namespace lm {

namespace {

std::u16string Format(std::time_t time, bool longForm) {
  std::tm local{};
  // localtime_r applies the zone rules in force at that time, so each date shows its own summer or
  // winter offset. A failed conversion gives an empty text.
  if (::localtime_r(&time, &local) == nullptr) return {};
  char text[64];
  const int year = local.tm_year + 1900;
  if (longForm) {
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", local.tm_mday,
                  local.tm_mon + 1, year, local.tm_hour, local.tm_min, local.tm_sec);
  } else {
    std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  year % 100, local.tm_hour, local.tm_min);
  }
  std::u16string out;
  // The output holds only ASCII digits and punctuation, so each byte widens unchanged to one
  // char16_t.
  for (const char* p = text; *p; ++p) out += static_cast<char16_t>(*p);
  return out;
}

std::time_t ToTimeT(std::filesystem::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  // Floored to whole seconds, so a file time 59.9 s into a minute shows second 59, not the next
  // minute.
  return std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(system));
}

}  // namespace

std::u16string FormatDateTimeLong(std::time_t time) {
  return Format(time, true);
}

std::u16string FormatDateTimeLong(std::filesystem::file_time_type time) {
  return Format(ToTimeT(time), true);
}

std::u16string FormatDateTimeShort(std::time_t time) {
  return Format(time, false);
}

std::u16string FormatDateTimeShort(std::filesystem::file_time_type time) {
  return Format(ToTimeT(time), false);
}

}  // namespace lm
