#include "support/textfile.h"

#include <sys/stat.h>

#include <utility>

#include "support/nativepath.h"
#include "support/regularfile.h"
#include "support/texts.h"
#include "support/utf.h"

namespace lm {

namespace {

constexpr unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16Bom[] = {0xFF, 0xFE};
constexpr int kCtrlZ = 0x1A;

// Text files are read only when they are regular files, and written (new or appended) only
// where no FIFO or device is in the way.
cUniqueFile Open(std::u16string_view path, const char* mode) {
  if (mode[0] == 'r') return OpenRegularFileStream(path);
  std::string native;
  if (path.empty() || !ToNativePath(path, native)) return {};
  struct stat st;
  if (::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {};
  return cUniqueFile(std::fopen(native.c_str(), mode));
}

// A text ends at its first character 0, as a C string would.
std::u16string_view UpToZero(std::u16string_view text) {
  return text.substr(0, text.find(u'\0'));
}

bool WriteBytes(const void* data, size_t size, std::FILE* stream) {
  return size == 0 || std::fwrite(data, 1, size, stream) == size;
}

// The bytes of text in UTF-8 or UTF-16LE, each "\n" written as CR LF.
std::string EncodeUnicode(std::u16string_view text, bool utf16) {
  std::string out;
  if (utf16) {
    out.reserve(text.size() * 2 + 8);
    for (char16_t c : text) {
      if (c == u'\n') out.append("\r\0", 2);
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    }
    return out;
  }
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\n') {
      out += ToUtf8(text.substr(start, i - start));
      if (i < text.size()) out += "\r\n";
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

int EncodingOfScriptSetting(int scriptEncoding) {
  switch (scriptEncoding) {
    case 2:
      return kEncodingUtf8;
    case 3:
      return kEncodingUtf16;
    default:
      return kEncodingAnsi;
  }
}

cUniqueFile cTextOutWUnicodeIntern::OpenNew(std::u16string_view path) {
  cUniqueFile stream = Open(path, "wb");
  if (!stream) return stream;
  if (!Begin(stream.Get())) return {};
  return stream;
}

bool cTextOutWUnicodeIntern::Begin(std::FILE* stream) {
  return utf16_ ? WriteBytes(kUtf16Bom, sizeof kUtf16Bom, stream)
                : WriteBytes(kUtf8Bom, sizeof kUtf8Bom, stream);
}

cUniqueFile cTextOutWUnicodeIntern::OpenAppend(std::u16string_view path) {
  cUniqueFile stream = Open(path, "ab");
  if (!stream) return stream;
  // A file that is new or empty gets its byte-order mark; an existing text is continued.
  if (std::fseek(stream.Get(), 0, SEEK_END) == 0 && std::ftell(stream.Get()) == 0) {
    const bool bomWritten = utf16_ ? WriteBytes(kUtf16Bom, sizeof kUtf16Bom, stream.Get())
                                   : WriteBytes(kUtf8Bom, sizeof kUtf8Bom, stream.Get());
    if (!bomWritten) return {};
  }
  return stream;
}

int cTextOutWUnicodeIntern::WriteText(std::u16string_view text, std::FILE* stream) {
  const std::string bytes = EncodeUnicode(UpToZero(text), utf16_);
  return WriteBytes(bytes.data(), bytes.size(), stream) ? 0 : kWriteFailed;
}

int cTextOutWUnicodeIntern::WriteChar(char16_t ch, std::FILE* stream) {
  // A surrogate half written alone has no UTF-8 form and is written as U+FFFD.
  const std::string bytes = EncodeUnicode(std::u16string_view(&ch, 1), utf16_);
  return WriteBytes(bytes.data(), bytes.size(), stream) ? ch : kWriteFailed;
}

cUniqueFile cTextOutWBlockedIntern::OpenNew(std::u16string_view path) {
  return Open(path, "wb");
}

cUniqueFile cTextOutWBlockedIntern::OpenAppend(std::u16string_view path) {
  return Open(path, "ab");
}

bool cTextOutWBlockedIntern::Begin(std::FILE*) {
  return true;
}

int cTextOutWBlockedIntern::WriteText(std::u16string_view text, std::FILE* stream) {
  text = UpToZero(text);
  while (text.size() > kBlockChars) {
    if (WriteBlock(text.data(), kBlockChars, stream) < 0) return kWriteFailed;
    text.remove_prefix(kBlockChars);
  }
  if (!text.empty() && WriteBlock(text.data(), text.size(), stream) < 0) return kWriteFailed;
  return 1;
}

int cTextOutWBlockedIntern::WriteChar(char16_t ch, std::FILE* stream) {
  return WriteText(std::u16string_view(&ch, 1), stream);
}

int cTextOutWBlockedIntern::WriteBlock(const char16_t* text, size_t count, std::FILE* stream) {
  if (count > kBlockChars) count = kBlockChars;
  // At most two bytes per character: CR LF for a line end.
  char buffer[2 * kBlockChars + 4];
  size_t size = 0;
  for (size_t i = 0; i < count; ++i) {
    const char16_t c = text[i];
    if (c == u'\n') buffer[size++] = '\r';
    // A surrogate pair is one character the code page cannot represent: one '?'.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    }
    const int b = ByteOf(c);
    buffer[size++] = b < 0 ? '?' : static_cast<char>(b);
  }
  return WriteBytes(buffer, size, stream) ? 1 : -1;
}

int cTextOutWAnsi::ByteOf(char16_t c) const {
  return WideCharToAnsi(c);
}

int cTextOutWOem::ByteOf(char16_t c) const {
  return WideCharToOem(c);
}

int DetectEncoding(std::u16string_view path) {
  cUniqueFile stream = Open(path, "rb");
  if (!stream) return kEncodingNone;
  unsigned char head[64];
  const size_t size = std::fread(head, 1, sizeof head, stream.Get());
  stream.Close();
  if (size == 0) return kEncodingNone;
  if (size >= 3 && head[0] == kUtf8Bom[0] && head[1] == kUtf8Bom[1] && head[2] == kUtf8Bom[2]) {
    return kEncodingUtf8;
  }
  if (size >= 2 && head[0] == kUtf16Bom[0] && head[1] == kUtf16Bom[1]) return kEncodingUtf16;
  return kEncodingAnsi;
}

cTextOutW* cTextFile::WriterFor(int encoding) {
  switch (encoding) {
    case kEncodingOem:
      return &oem_;
    case kEncodingUtf8:
      return &unicode8_;
    case kEncodingUtf16:
      return &unicode16_;
    default:
      return &ansi_;
  }
}

bool cTextFile::Create(std::u16string_view path, int encoding) {
  writer_ = WriterFor(encoding);
  cUniqueFile stream = writer_->OpenNew(path);
  stream_ = std::move(stream);
  out_ = stream_.Get();
  return out_ != nullptr;
}

bool cTextFile::Start(std::FILE* stream, int encoding) {
  Close();
  writer_ = WriterFor(encoding);
  if (stream == nullptr || !writer_->Begin(stream)) return false;
  out_ = stream;
  return true;
}

bool cTextFile::Append(std::u16string_view path, int encoding) {
  const int detected = DetectEncoding(path);
  int chosen = encoding;
  if (detected == kEncodingUtf8 || detected == kEncodingUtf16) {
    chosen = detected;  // a Unicode file keeps its encoding
  } else if (detected != encoding) {
    // A file without byte-order mark cannot tell its code page; an existing text is taken as
    // ANSI unless OEM is asked for, a missing or empty file takes what is asked for.
    const bool missingOrEmpty = detected == kEncodingNone;
    chosen = missingOrEmpty || encoding == kEncodingOem ? encoding : kEncodingAnsi;
  }
  writer_ = WriterFor(chosen);
  cUniqueFile stream = writer_->OpenAppend(path);
  stream_ = std::move(stream);
  out_ = stream_.Get();
  return out_ != nullptr;
}

bool cTextFile::Close() {
  out_ = nullptr;
  return stream_.Close();
}

bool cTextFile::WriteLine(std::u16string_view line) {
  if (out_ == nullptr || writer_ == nullptr) return false;
  if (writer_->WriteText(line, out_) == kWriteFailed) return false;
  return writer_->WriteChar(u'\n', out_) != kWriteFailed;
}

cTextReader::cTextReader(cTextReader&& other) noexcept
    : stream_(std::move(other.stream_)),
      encoding_(other.encoding_),
      lowHalf_(other.lowHalf_),
      ahead_(other.ahead_),
      unread_(std::move(other.unread_)),
      ended_(other.ended_) {}

cTextReader& cTextReader::operator=(cTextReader&& other) noexcept {
  if (this != &other) {
    stream_ = std::move(other.stream_);
    encoding_ = other.encoding_;
    lowHalf_ = other.lowHalf_;
    ahead_ = other.ahead_;
    unread_ = std::move(other.unread_);
    ended_ = other.ended_;
  }
  return *this;
}

void cTextReader::Close() {
  stream_.Close();
  ended_ = true;
}

// The next UTF-16 unit of the file before line ends are translated, or -1.
int cTextReader::NextByte() {
  if (unread_.empty()) return std::getc(stream_.Get());
  const int byte = static_cast<unsigned char>(unread_.back());
  unread_.pop_back();
  return byte;
}

// The next UTF-16 unit of the file before line ends are translated, or -1.
int cTextReader::DecodeChar() {
  if (lowHalf_ != kNone) return std::exchange(lowHalf_, kNone);
  const int first = NextByte();
  if (first == EOF) return -1;
  if (encoding_ == kEncodingUtf16) {
    const int second = NextByte();
    if (second == EOF) return -1;  // an odd byte at the end is no character
    return first | (second << 8);
  }
  if (encoding_ != kEncodingUtf8) return AnsiCharToWide(static_cast<unsigned char>(first));
  // A byte that starts no well-formed sequence stands for itself, as FromUtf8 reads it; the bytes
  // read after it are decoded again.
  const int escaped = 0xDC00 + first;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (first < 0x80) {
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1, cp = first & 0x1F, minimum = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2, cp = first & 0x0F, minimum = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3, cp = first & 0x07, minimum = 0x10000;
  } else {
    return escaped;
  }
  char following[3];
  int got = 0;
  for (; got < extra; ++got) {
    const int next = NextByte();
    if (next == EOF) break;
    following[got] = static_cast<char>(next);
    if ((next & 0xC0) != 0x80) {
      ++got;
      break;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  const bool complete = got == extra && (following[extra - 1] & 0xC0) == 0x80;
  if (!complete || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    while (got > 0) unread_ += following[--got];
    return escaped;
  }
  if (cp < 0x10000) return static_cast<int>(cp);
  cp -= 0x10000;
  lowHalf_ = static_cast<int>(0xDC00 + (cp & 0x3FF));
  return static_cast<int>(0xD800 + (cp >> 10));
}

int cTextReader::GetChar() {
  if (!stream_ || ended_) return -1;
  const int c = ahead_ != kNone ? std::exchange(ahead_, kNone) : DecodeChar();
  // As in the text mode of the Windows run-time, Ctrl-Z marks the end of a text.
  if (c == -1 || c == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  if (c == u'\r') {
    const int next = DecodeChar();
    if (next == u'\n') return u'\n';
    ahead_ = next;
  }
  return c;
}

bool cTextReader::ReadLine(std::u16string& line, size_t capacity) {
  line.clear();
  while (line.size() + 1 < capacity) {
    const int c = GetChar();
    if (c < 0) break;
    line += static_cast<char16_t>(c);
    if (c == u'\n') break;
  }
  return !line.empty();
}

cTextReader OpenForReading(std::u16string_view path) {
  cTextReader reader;
  cUniqueFile stream = Open(path, "rb");
  if (!stream) return reader;
  unsigned char head[3];
  const size_t size = std::fread(head, 1, sizeof head, stream.Get());
  long start = 0;
  // Bytes without byte-order mark are read as Windows-1252, the code page the program writes
  // its ANSI files in, whatever the locale of the system.
  reader.encoding_ = kEncodingAnsi;
  if (size == 3 && head[0] == kUtf8Bom[0] && head[1] == kUtf8Bom[1] && head[2] == kUtf8Bom[2]) {
    reader.encoding_ = kEncodingUtf8;
    start = 3;
  } else if (size >= 2 && head[0] == kUtf16Bom[0] && head[1] == kUtf16Bom[1]) {
    reader.encoding_ = kEncodingUtf16;
    start = 2;
  }
  if (std::fseek(stream.Get(), start, SEEK_SET) != 0) return reader;
  reader.stream_ = std::move(stream);
  reader.ended_ = false;
  return reader;
}

size_t ReadText(std::u16string& buffer, size_t capacity, cTextReader& reader) {
  buffer.clear();
  while (buffer.size() + 1 < capacity) {
    const int c = reader.GetChar();
    if (c < 0) break;
    buffer += static_cast<char16_t>(c);
  }
  return buffer.size();
}

}  // namespace lm
