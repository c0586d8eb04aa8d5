// Text files in one of four encodings: writing through the cTextOutW writers, which cTextFile
// picks and holds the stream for, and reading by the byte-order mark.
//
// Files are written byte for byte as a Windows program writes them in text mode: every "\n"
// becomes CR LF, the Unicode files start with their byte-order mark, and the code page files have
// none. Reading turns CR LF back into "\n".
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "support/filehandle.h"

namespace lm {

// Encoding numbers.
enum : int {
  kEncodingNone = 0,   // DetectEncoding: no file, or an empty one
  kEncodingOem = 1,    // code page 850, no byte-order mark
  kEncodingAnsi = 2,   // Windows-1252, no byte-order mark
  kEncodingUtf8 = 3,   // UTF-8 with EF BB BF
  kEncodingUtf16 = 4,  // UTF-16 little endian with FF FE
};

// The script encoding setting (1 ANSI, 2 UTF-8, 3 UNICODE) as an encoding number; anything else
// gives ANSI.
int EncodingOfScriptSetting(int scriptEncoding);

// What the writers return on failure (the wide end-of-file value).
inline constexpr int kWriteFailed = 0xFFFF;

// Writes UTF-16 text to a stream opened by one of its Open functions. Texts end at a character 0.
class cTextOutW {
 public:
  virtual ~cTextOutW() = default;
  // Creates or truncates the file; nullptr when it cannot be opened.
  virtual cUniqueFile OpenNew(std::u16string_view path) = 0;
  // Opens the file for appending, creating it when missing; nullptr when it cannot be opened.
  virtual cUniqueFile OpenAppend(std::u16string_view path) = 0;
  // Starts a new text on a stream opened elsewhere (the byte-order mark, where the encoding has
  // one); false on failure.
  virtual bool Begin(std::FILE* stream) = 0;
  // kWriteFailed on failure.
  virtual int WriteText(std::u16string_view text, std::FILE* stream) = 0;
  // kWriteFailed on failure.
  virtual int WriteChar(char16_t ch, std::FILE* stream) = 0;
};

// The two Unicode writers: the text is encoded whole. WriteText returns 0, WriteChar the
// character. The byte-order mark is written when a file is created, and when appending to an
// empty file.
class cTextOutWUnicodeIntern : public cTextOutW {
 public:
  cUniqueFile OpenNew(std::u16string_view path) override;
  cUniqueFile OpenAppend(std::u16string_view path) override;
  bool Begin(std::FILE* stream) override;
  int WriteText(std::u16string_view text, std::FILE* stream) override;
  int WriteChar(char16_t ch, std::FILE* stream) override;

 protected:
  explicit cTextOutWUnicodeIntern(bool utf16) : utf16_(utf16) {}

 private:
  bool utf16_;
};

class cTextOutWUnicode8 : public cTextOutWUnicodeIntern {
 public:
  cTextOutWUnicode8() : cTextOutWUnicodeIntern(false) {}
};

class cTextOutWUnicode16 : public cTextOutWUnicodeIntern {
 public:
  cTextOutWUnicode16() : cTextOutWUnicodeIntern(true) {}
};

// The code page writers: the text is converted in blocks of at most kBlockChars characters.
// WriteText and WriteChar return 1.
class cTextOutWBlockedIntern : public cTextOutW {
 public:
  static constexpr size_t kBlockChars = 1025;

  cUniqueFile OpenNew(std::u16string_view path) override;
  cUniqueFile OpenAppend(std::u16string_view path) override;
  bool Begin(std::FILE* stream) override;
  int WriteText(std::u16string_view text, std::FILE* stream) override;
  int WriteChar(char16_t ch, std::FILE* stream) override;
  // Converts and writes at most kBlockChars characters of text: 1, or -1 on failure.
  virtual int WriteBlock(const char16_t* text, size_t count, std::FILE* stream);

 protected:
  // The byte of c in the writer's code page, or -1 when it has none.
  virtual int ByteOf(char16_t c) const = 0;
};

class cTextOutWAnsi : public cTextOutWBlockedIntern {
 protected:
  int ByteOf(char16_t c) const override;
};

class cTextOutWOem : public cTextOutWBlockedIntern {
 protected:
  int ByteOf(char16_t c) const override;
};

// 0 when the file cannot be opened or is empty, kEncodingUtf8 or kEncodingUtf16 by its byte-order
// mark, else kEncodingAnsi.
int DetectEncoding(std::u16string_view path);

// A text file being written: the stream and the writer of its encoding.
class cTextFile {
 public:
  cTextFile() = default;
  ~cTextFile() { Close(); }
  cTextFile(const cTextFile&) = delete;
  cTextFile& operator=(const cTextFile&) = delete;

  // Creates (or truncates) the file in the encoding (1, 3, 4; anything else is ANSI). The stream
  // held before is closed in any case. True when a stream is held.
  bool Create(std::u16string_view path, int encoding);
  // Appends in the file's own encoding when it is a Unicode file; a file without byte-order mark
  // that exists and is not empty is continued in ANSI unless OEM is asked for. The stream held
  // before is closed in any case. True when a stream is held.
  bool Append(std::u16string_view path, int encoding);
  // Starts a new text in the encoding on a stream that stays its owner's (a file being written to
  // replace another, see replacefile.h). True when the start was written.
  bool Start(std::FILE* stream, int encoding);
  // Closes the stream held; false when closing it failed (what was buffered is lost).
  bool Close();

  bool IsOpen() const { return out_ != nullptr; }
  std::FILE* Stream() const { return out_; }
  cTextOutW* Writer() const { return writer_; }
  // The line and its line end; false at the first failure.
  bool WriteLine(std::u16string_view line);

 private:
  cTextOutW* WriterFor(int encoding);

  cUniqueFile stream_;
  std::FILE* out_ = nullptr;  // stream_ or a stream of another owner
  cTextOutW* writer_ = nullptr;
  cTextOutWAnsi ansi_;
  cTextOutWOem oem_;
  cTextOutWUnicode16 unicode16_;
  cTextOutWUnicode8 unicode8_;
};

// A text file open for reading, decoded by its byte-order mark (which is skipped): UTF-8 (each
// byte that is not part of a well-formed sequence as U+DC00 + byte, as lm::FromUtf8 reads it),
// UTF-16LE, or else Windows-1252. CR LF comes out as "\n"; a lone CR stays; a Ctrl-Z character
// ends the text.
class cTextReader {
 public:
  cTextReader() = default;
  ~cTextReader() { Close(); }
  cTextReader(cTextReader&& other) noexcept;
  cTextReader& operator=(cTextReader&& other) noexcept;

  bool IsOpen() const { return static_cast<bool>(stream_); }
  int Encoding() const { return encoding_; }
  // The stream reported a read error (GetChar then gives -1 as at the end).
  bool HasFailed() const { return stream_ && std::ferror(stream_.Get()) != 0; }
  void Close();
  // The next character, or -1 at the end of the text or on a read failure.
  int GetChar();
  // Reads into line up to and including the next "\n", or capacity - 1 characters; false when
  // nothing was read.
  bool ReadLine(std::u16string& line, size_t capacity = static_cast<size_t>(-1));

 private:
  friend cTextReader OpenForReading(std::u16string_view path);
  int DecodeChar();
  int NextByte();

  static constexpr int kNone = -2;

  cUniqueFile stream_;
  int encoding_ = kEncodingNone;
  int lowHalf_ = kNone;  // the second unit of a character beyond 16 bits
  int ahead_ = kNone;    // the character read after a CR that was not LF (-1: the end)
  std::string unread_;   // bytes to be decoded again, the next one last
  bool ended_ = false;
};

// Opens the file for reading in the encoding its byte-order mark announces; the reader is not open
// when the file cannot be opened.
cTextReader OpenForReading(std::u16string_view path);

// Fills buffer with the text from the reader's position up to its end or capacity - 1 characters;
// returns the number of characters.
size_t ReadText(std::u16string& buffer, size_t capacity, cTextReader& reader);

}  // namespace lm
