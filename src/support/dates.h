// File times as German date texts in local time, with the summer or winter time of the date
// itself (not the offset in force today).
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace lm {

// "dd.mm.yyyy hh:mm:ss"; empty when the time cannot be converted.
std::u16string FormatDateTimeLong(std::time_t time);
std::u16string FormatDateTimeLong(std::filesystem::file_time_type time);
// "dd.mm.yy hh:mm" with the year modulo 100.
std::u16string FormatDateTimeShort(std::time_t time);
std::u16string FormatDateTimeShort(std::filesystem::file_time_type time);

}  // namespace lm
