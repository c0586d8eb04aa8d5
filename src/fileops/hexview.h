// The hexadecimal view of a file: its first bytes with the size the directory reports, the dump
// lines made of them, and the label and text the view's dialog shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Results of ReadFileHead.
enum : int32_t {
  HEAD_READ_OK = 0,
  HEAD_OPEN_FAILED = 1,
  HEAD_READ_ERROR = 2,
  HEAD_NO_MEMORY = 3,
};

// The loaded head of a file. data points to the record's own buffer, to the caller's, or to an
// empty buffer before anything was read.
struct cFileHead {
  cFileHead();

  // The size the directory reports (0 for a folder or a path that is not found); the bytes read
  // when reading reached the end of the file.
  uint64_t size = 0;
  uint32_t bytesRead = 0;
  const uint8_t* data;
  int32_t result = HEAD_READ_OK;
  std::unique_ptr<uint8_t[]> ownBuffer;  // freed when the record goes or is loaded again
};

// Loads at most maxBytes bytes of the file into buffer (which holds maxBytes bytes), or into a
// buffer of the record's own when buffer is nullptr. Only regular files are opened: a FIFO or a
// device would block or never end. Returns head.result.
int32_t ReadFileHead(cFileHead& head, std::u16string_view path, uint8_t* buffer, uint32_t maxBytes);

// The German text of a ReadFileHead result.
std::u16string_view ReadResultText(int32_t result);

// The longest line FormatHexDump uses, with its terminator.
inline constexpr size_t kHexDumpLineSize = 512;
// At most this many bytes go into one line.
inline constexpr int kHexDumpMaxBytesPerLine = 64;

// One line of the dump: "%8.8X:  " with offset, the hexadecimal column in two halves ("- "
// between them when the line reaches into the second half), a blank and the character column.
// Slots without a byte are blank, so every line of a dump has the same length. out receives at
// most outSize - 1 characters; nothing when count or bytesPerLine is 0. Returns the number of
// bytes the line holds.
size_t FormatHexDumpLine(std::u16string& out, size_t outSize, const uint8_t* data, size_t count,
                         uint32_t offset, int bytesPerLine);

// The dump of count bytes: one line per bytesPerLine bytes, each followed by "\r\n". text is
// cleared first.
void FormatHexDump(std::u16string& text, const uint8_t* data, size_t count, int bytesPerLine);

// How many bytes the view shows at most, and how many go into one of its lines.
inline constexpr uint32_t kHexViewBytes = 4096;
inline constexpr int kHexViewBytesPerLine = 16;

// The title of the view's dialog.
inline constexpr std::u16string_view kHexViewTitle = u"Headezimalansicht";
// What is shown instead of the view when its text cannot be built.
inline constexpr std::u16string_view kHexViewNoMemory =
    u"Zu wenig Speicher für Hexadezimalansicht!";
inline constexpr std::u16string_view kHexViewNoMemoryCaption = u"LUMORA";

struct cHexViewTexts {
  std::u16string label;  // the file name, and how many bytes are shown when not all of them
  std::u16string text;   // the dump, a failed read's message and the two sizes; "\r\n" line ends
};

// The label and text of the view from a loaded head. False when memory ran out while building
// them.
bool ComposeHexView(const cFileHead& head, std::u16string_view path, cHexViewTexts& out);
// Reads the head of the file and composes the view of it.
bool BuildHexView(std::u16string_view path, cHexViewTexts& out);
