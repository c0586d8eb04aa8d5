/*
 * Loads the first bytes of a file and turns them into the texts of the hexadecimal view.
 * ReadFileHead fills a cFileHead with the reported size, the bytes read and a result code.
 * ComposeHexView then builds a label naming the file, dumps the bytes line by line through
 * FormatHexDump and FormatHexDumpLine, and appends any read error and both sizes. BuildHexView
 * runs the two in that order, with a buffer owned by the record.
 */
#include "fileops/hexview.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "support/filesystem.h"
#include "support/nativepath.h"
#include "support/paths.h"
#include "support/regularfile.h"
#include "support/texts.h"

namespace {

// Where data points while nothing is read, so a record's data pointer is never null, even for zero
// bytes.
const uint8_t kNoBytes[1] = {0};

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void AppendHexByte(std::u16string& out, uint8_t byte) {
  // The high nibble comes first: 0xA7 gives "A7".
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

void AppendDecimal(std::u16string& out, uint64_t value) {
  // std::to_string yields ASCII digits, which are widened one by one into UTF-16.
  const std::string digits = std::to_string(value);
  out.append(digits.begin(), digits.end());
}

// The hexadecimal slots first to last of a line that holds n bytes.
void AppendHexSlots(std::u16string& out, const uint8_t* data, size_t n, size_t first, size_t last) {
  for (size_t slot = first; slot < last; ++slot) {
    // A slot past the line's n bytes becomes three blanks, the width of "XX ", so a short last
    // line keeps its columns aligned.
    if (slot < n) {
      AppendHexByte(out, data[slot]);
      out += u' ';
    } else {
      out += u"   ";
    }
  }
}

}  // namespace

cFileHead::cFileHead() : data(kNoBytes) {}

int32_t ReadFileHead(cFileHead& head, std::u16string_view path, uint8_t* buffer,
                     uint32_t maxBytes) {
  // Every field is reset first, so a record that is loaded again drops its previous buffer and
  // result.
  head.ownBuffer.reset();
  head.size = 0;
  head.bytesRead = 0;
  head.data = kNoBytes;
  head.result = HEAD_READ_OK;
  lm::cPathStat stat;
  if (lm::StatPath(path, stat) && !stat.isDirectory) head.size = stat.size;
  // With maxBytes 0 only the size is filled in and the file is not opened.
  if (maxBytes == 0) return head.result;

  lm::cUniqueFile stream = lm::OpenRegularFileStream(path);
  if (!stream) return head.result = HEAD_OPEN_FAILED;
  // No more is read than the directory reports, so a reported size of 0 reads nothing and leaves
  // data on the empty buffer.
  const size_t count = static_cast<size_t>(std::min<uint64_t>(maxBytes, head.size));
  uint8_t* target = buffer;
  if (target == nullptr && count > 0) {
    head.ownBuffer.reset(new (std::nothrow) uint8_t[count]);
    if (!head.ownBuffer) return head.result = HEAD_NO_MEMORY;
    target = head.ownBuffer.get();
  }
  if (target != nullptr) head.data = target;

  const size_t read = count > 0 ? std::fread(target, 1, count, stream.Get()) : 0;
  head.bytesRead = static_cast<uint32_t>(read);
  bool endReached = false;
  // A short read is either an error, which sets the result but keeps the bytes read, or the end of
  // a file that is now shorter than the size the directory reported.
  if (read < count) {
    if (std::ferror(stream.Get())) head.result = HEAD_READ_ERROR;
    endReached = std::feof(stream.Get()) != 0;
  } else {
    // All that was asked for came: the file ends here only when not one more byte follows.
    endReached = std::fgetc(stream.Get()) == EOF && std::feof(stream.Get()) != 0;
  }
  stream.Close();
  // Once the end has been seen, the bytes read are the true size: a file reported at 5000 bytes
  // that ends after 3000 gets size 3000.
  if (endReached) head.size = head.bytesRead;
  return head.result;
}

std::u16string_view ReadResultText(int32_t result) {
  switch (result) {
    case HEAD_READ_OK:
      return u"Die Datei wurde erfolgreich gelesen!";
    case HEAD_OPEN_FAILED:
      return u"Die Datei konnte nicht geöffnet werden!";
    case HEAD_READ_ERROR:
      return u"Fehler beim Lesen der Datei!";
    case HEAD_NO_MEMORY:
      return u"Nicht genügend Speicher zum Lesen der Datei!";
    default:
      return u"Unbekannter Fehler beim Lesen der Datei!";
  }
}

size_t FormatHexDumpLine(std::u16string& out, size_t outSize, const uint8_t* data, size_t count,
                         uint32_t offset, int bytesPerLine) {
  out.clear();
  // Widths outside 0 to 64 are clamped, and n is the number of bytes this line takes: at 16 per
  // line with 20 bytes left it takes 16, and the next call takes 4.
  const size_t perLine = static_cast<size_t>(std::clamp(bytesPerLine, 0, kHexDumpMaxBytesPerLine));
  const size_t n = std::min(perLine, count);
  if (n == 0 || outSize == 0) return 0;
  const size_t half = perLine / 2;

  std::u16string line;
  line.reserve(12 + perLine * 4);
  for (int shift = 28; shift >= 0; shift -= 4) line += kHexDigits[(offset >> shift) & 0x0F];
  line += u":  ";
  AppendHexSlots(line, data, n, 0, half);
  // With 16 per line half is 8, so a line of 5 bytes gets two blanks here and a line of 9 or more
  // gets "- ".
  line += n > half ? u"- " : u"  ";
  AppendHexSlots(line, data, n, half, perLine);
  line += u' ';
  for (size_t slot = 0; slot < perLine; ++slot) {
    if (slot >= n)
      line += u' ';
    else if (data[slot] >= 32 && data[slot] <= 126)
      line += static_cast<char16_t>(data[slot]);
    else
      line += u'.';
  }
  // At 16 per line the full line is 78 characters; it is cut to outSize - 1.
  lm::CopyBounded(out, line, outSize);
  return n;
}

void FormatHexDump(std::u16string& text, const uint8_t* data, size_t count, int bytesPerLine) {
  text.clear();
  std::u16string line;
  size_t offset = 0;
  while (offset < count) {
    // Each line's offset is where its bytes start: 20 bytes at 16 per line give one line at
    // 00000000 and one at 00000010.
    const size_t used = FormatHexDumpLine(line, kHexDumpLineSize, data + offset, count - offset,
                                          static_cast<uint32_t>(offset), bytesPerLine);
    // A line width of 0 takes no bytes; stop rather than loop for ever.
    if (used == 0) break;
    text += line;
    text += u"\r\n";
    offset += used;
  }
}

bool ComposeHexView(const cFileHead& head, std::u16string_view path, cHexViewTexts& out) {
  try {
    out.label = u"Anzeige Datei \"";
    out.label += lm::CutText(lm::DisplayText(lm::FileNamePart(path)), 200);
    out.label += u"\"\n";
    // The label says that only part is shown when the reported size exceeds what was read, for
    // example "(die ersten 4096 Bytes)".
    if (head.size > head.bytesRead) {
      out.label += u"(die ersten ";
      AppendDecimal(out.label, head.bytesRead);
      out.label += u" Bytes)";
    }

    std::u16string dump;
    // A 16-byte line with its "\r\n" is 80 characters, 5 per byte; 7 per byte plus 1024 for the
    // trailing text leaves room to spare.
    dump.reserve(size_t{7} * head.bytesRead + 1024);
    FormatHexDump(dump, head.data, head.bytesRead, kHexViewBytesPerLine);
    // The error text follows the bytes that were read, so a partial read is still shown.
    if (head.result != HEAD_READ_OK) {
      dump += u"\r\nFehler!!!\r\n";
      dump += lm::CutText(ReadResultText(head.result), 300);
      dump += u"\r\n";
    }
    dump += u"\r\nAngezeigt : ";
    AppendDecimal(dump, head.bytesRead);
    dump += u" Bytes\r\nDateigröße: ";
    AppendDecimal(dump, head.size);
    dump += u" Bytes\r\n";
    out.text = std::move(dump);
    return true;
  } catch (const std::bad_alloc&) {
    // Both texts are emptied, so no half-built view remains after a failure.
    out.label.clear();
    out.text.clear();
    return false;
  }
}

bool BuildHexView(std::u16string_view path, cHexViewTexts& out) {
  cFileHead head;
  ReadFileHead(head, path, nullptr, kHexViewBytes);
  return ComposeHexView(head, path, out);
}
