#include "image/testpattern/testreader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <thread>

#include "image/framework/readerutil.h"

namespace {

constexpr int kMaxIntegers = 3;
// A waiting reader looks at the clock and at its callback this often.
constexpr std::chrono::milliseconds kPollInterval{1};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A keyword line: the first word and up to three integers after it, -1 for each one missing.
// The integers are read as long as they follow one another; anything else ends them. Values
// beyond the 32-bit range are held at its ends.
struct cKeywordLine {
  std::string_view keyword;
  int32_t values[kMaxIntegers] = {-1, -1, -1};

  explicit cKeywordLine(std::string_view line) {
    size_t p = 0;
    while (p < line.size() && IsSpace(line[p])) ++p;
    const size_t start = p;
    while (p < line.size() && !IsSpace(line[p])) ++p;
    keyword = line.substr(start, p - start);
    for (int k = 0; k < kMaxIntegers; ++k) {
      while (p < line.size() && IsSpace(line[p])) ++p;
      bool negative = false;
      if (p < line.size() && (line[p] == '-' || line[p] == '+')) negative = line[p++] == '-';
      if (p >= line.size() || !IsDigit(line[p])) return;
      int64_t v = 0;
      for (; p < line.size() && IsDigit(line[p]); ++p)
        v = std::min<int64_t>(v * 10 + (line[p] - '0'), int64_t{1} << 32);
      if (negative) v = -v;
      values[k] = static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    }
  }
  bool Is(std::string_view word) const { return EqualsNoCase(keyword, word); }
};

void Fill(uint8_t* line, int64_t from, int64_t to, const uint8_t* colour) {
  for (int64_t x = from; x < to; ++x) std::memcpy(line + 3 * x, colour, 3);
}

constexpr lm::cStatusText kStatusTexts[] = {
    {pic_cTestFileReader::kOk, u"Ok"},
    {pic_cTestFileReader::kNotTest, u"Kein LUMORA_TEST-Format oder Datei defekt"},
    {pic_cTestFileReader::kDamaged, u"Datei defekt"},
    {pic_cTestFileReader::kNoMemory, u"Zu wenig Speicher"},
    {pic_cTestFileReader::kUnsupported, u"Dateiformat nicht unterstützt"},
};

}  // namespace

pic_cTestFileReader::pic_cTestFileReader() : pic_cPicFileReader(kStatusTexts) {}

std::u16string_view pic_cTestFileReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

void pic_cTestFileReader::Reset() {
  width_ = 640;
  height_ = 480;
  bits_ = 24;
  background_[0] = background_[1] = background_[2] = 255;
  foreground_[0] = 255;
  foreground_[1] = 0;
  foreground_[2] = 255;
  frame_ = hatch_ = 0;
  lineDelay_ = startDelay_ = endDelay_ = headerWait_ = 0;
  lineFlags_ = 0;
  description_.clear();
  outputFormat_ = cPicFormat{};
  fileFormat_ = fileFormat{};
}

bool pic_cTestFileReader::ReadHeader() {
  Reset();
  const int code = ParseFile();
  status_.SetDescription(description_);
  if (code == kOk) {
    // A slow header lets the host's waiting for it be watched; the host may cancel it.
    if (headerWait_ > 0) Wait(headerWait_);
    outputFormat_ = cPicFormat{width_, height_, bits_, lineFlags_};
    fileFormat_ = fileFormat{width_, height_, bits_, bits_};
  }
  return EndHeader(code);
}

bool pic_cTestFileReader::IsReadable() {
  return status_.code == kOk;
}

// Reads at most ten lines of at most 255 characters each (the rest of a longer line is
// skipped). The first line must be a comment or the keyword line that marks the file.
int pic_cTestFileReader::ParseFile() {
  FILE* file = Stream();
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return kNotTest;
  // A byte-order mark in front of the text is no part of it.
  char bom[3];
  if (!lm::ReadExactly(file, bom, sizeof bom) || std::memcmp(bom, "\xEF\xBB\xBF", 3))
    std::fseek(file, 0, SEEK_SET);
  std::string line;
  for (int n = 0; n < kMaxLines; ++n) {
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::getc(file)) != EOF && c != '\n') {
      any = true;
      if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
    }
    if (!any && c == EOF) {
      // An empty file does not mark itself as a test pattern.
      if (n == 0) return kNotTest;
      break;
    }
    if (!ApplyLine(line, n == 0)) return kNotTest;
  }
  if (width_ == 0 || height_ == 0) return kNotTest;
  if (lm::ExceedsMaximumSize(width_, height_)) return kNotTest;
  return kOk;
}

bool pic_cTestFileReader::ApplyLine(const std::string& line, bool first) {
  if (!line.empty() && line[0] == ';') return true;
  description_ = u"LUMORA-Test - 24 Bit RGB Farben";
  const cKeywordLine k(line);
  if (k.keyword.size() > kMaxKeyword) return !first;
  const int32_t* v = k.values;
  if (first && !k.Is("lumora_test")) return false;
  if (k.Is("size")) {
    if (v[0] >= 0) width_ = v[0];
    if (v[1] >= 0) height_ = v[1];
  } else if (k.Is("bkcolor") || k.Is("fgcolor")) {
    uint8_t* colour = k.Is("bkcolor") ? background_ : foreground_;
    for (int i = 0; i < 3; ++i)
      if (v[i] >= 0) colour[i] = static_cast<uint8_t>(v[i] & 0xFF);
  } else if (k.Is("frame")) {
    frame_ = v[0] >= 0 ? v[0] : 1;
  } else if (k.Is("hatch")) {
    hatch_ = v[0] >= 0 ? v[0] : 16;
  } else if (k.Is("delay")) {
    lineDelay_ = std::max(v[0], 0);
    startDelay_ = std::max(v[1], 0);
    endDelay_ = std::max(v[2], 0);
  } else if (k.Is("orientation")) {
    lineFlags_ = (v[0] == 1 ? PF_REVERSE_LINES : 0) | (v[1] == 1 ? PF_TRANSPOSE : 0) |
                 (v[2] == 1 ? PF_MIRROR : 0);
  } else if (k.Is("wait")) {
    headerWait_ = std::max(v[0], 0);
  }
  return true;
}

bool pic_cTestFileReader::Wait(int32_t milliseconds) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (Aborted()) return false;
    const Clock::time_point now = Clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kPollInterval));
  }
}

// Line index of count lines of length pixels: a frame of the foreground colour, and with a
// hatch spacing dots on the diagonals plus a mark at the start of the first lines, which shows
// where the first line and its first pixel went.
void pic_cTestFileReader::Generate(int32_t index, int32_t length, int32_t count,
                                   uint8_t* line) const {
  const int64_t f = std::max(frame_, 0);
  const int64_t i = index, n = length;
  if (i < f || i >= int64_t{count} - f || n < 2 * f) {
    Fill(line, 0, n, foreground_);
    return;
  }
  Fill(line, 0, f, foreground_);
  Fill(line, f, n - f, background_);
  Fill(line, n - f, n, foreground_);
  if (hatch_ <= 0) return;
  const int64_t h = hatch_;
  for (int64_t x = i % h; x < n; x += h) std::memcpy(line + 3 * x, foreground_, 3);
  if (i < 3 * h) Fill(line, 0, std::min(h, n / 4), foreground_);
}

int pic_cTestFileReader::DecodePicture(pic_cPicWriter& sink, int64_t) {
  const cPicFormat& format = outputFormat_;
  const int32_t length = format.LineLength();
  const int32_t count = format.LineCount();
  std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[3 * static_cast<size_t>(length)]);
  if (!line) return kNoMemory;
  SetStatus(kOk);
  if (startDelay_ > 0 && !Wait(startDelay_)) return kOk;
  for (int32_t i = 0; i < count; ++i) {
    if (Aborted()) return kOk;
    Generate(i, length, count, line.get());
    sink.WriteLine(i, line.get());
    if (i + 1 < count && lineDelay_ > 0 && !Wait(lineDelay_)) return kOk;
  }
  if (endDelay_ > 0) Wait(endDelay_);
  return kOk;
}
