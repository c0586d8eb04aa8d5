/*
 * Checks that the day-first date formatters turn a UTC instant into local wall-clock text, both
 * from a time_t and from a file clock time. The fixture pins the process time zone for each test
 * and puts the previous TZ back afterwards, so results never depend on the machine. FileTime moves
 * a time_t through the system clock into the file clock, so both overloads see the same instant.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/dates.h"

namespace {

// Runs a test in Central European time (with its summer time), whatever the machine is set to.
class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old value is saved before it is overwritten, so TearDown can restore it; an unset TZ
    // stays unset instead of becoming empty.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // tzset makes the C library read TZ again; without it, local time conversion may keep the zone
    // loaded earlier.
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

std::filesystem::file_time_type FileTime(std::time_t t) {
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(t));
}

TEST_F(DatesTest, FormatsLocalTimeDayFirst) {
  struct Case {
    std::time_t utc;
    const char16_t* longText;
    const char16_t* shortText;
  };
  // Each instant goes through both overloads. The time_t 0 case shows 01:00 because January falls
  // in winter time, UTC + 1.
  const Case cases[] = {
      {1120212000, u"01.07.2005 12:00:00", u"01.07.05 12:00"},  // summer time: UTC + 2
      {1105831805, u"16.01.2005 00:30:05", u"16.01.05 00:30"},  // winter: the next day
      {946681199, u"31.12.1999 23:59:59", u"31.12.99 23:59"},
      {0, u"01.01.1970 01:00:00", u"01.01.70 01:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lm::FormatDateTimeLong(c.utc), c.longText) << c.utc;
    EXPECT_EQ(lm::FormatDateTimeShort(c.utc), c.shortText) << c.utc;
    EXPECT_EQ(lm::FormatDateTimeLong(FileTime(c.utc)), c.longText) << c.utc;
    EXPECT_EQ(lm::FormatDateTimeShort(FileTime(c.utc)), c.shortText) << c.utc;
  }
}

TEST_F(DatesTest, FileTimeWithFractionKeepsItsSecond) {
  // Being 999 ms past the second still prints 12:00:00, and 1 ms before it prints 11:59:59, so
  // fractions are cut toward the earlier second, never rounded.
  const auto time = FileTime(1120212000) + std::chrono::milliseconds(999);
  EXPECT_EQ(lm::FormatDateTimeLong(time), u"01.07.2005 12:00:00");
  const auto before = FileTime(1120212000) - std::chrono::milliseconds(1);
  EXPECT_EQ(lm::FormatDateTimeLong(before), u"01.07.2005 11:59:59");
}

}  // namespace
