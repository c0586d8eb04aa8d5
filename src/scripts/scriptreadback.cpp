#include "scripts/scriptreadback.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "scripts/scriptpaths.h"
#include "scripts/scriptsyntax.h"
#include "support/filehandle.h"
#include "support/textfile.h"
#include "support/utf.h"

namespace {

// A file of our own in the system's temporary folder, removed when it goes. The program's
// writers and its reader work on files by name, so the lines go through one.
class cScratchFile {
 public:
  cScratchFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate =
          folder / ("lumora-script-" + std::to_string(random()) + ".tmp");
      // "x": the name is ours only when the file did not exist.
      lm::cUniqueFile claimed(std::fopen(candidate.c_str(), "wbx"));
      if (claimed) path_ = lm::FromUtf8(candidate.string());
    }
  }
  ~cScratchFile() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(lm::ToUtf8(path_)), error);
  }
  cScratchFile(const cScratchFile&) = delete;
  cScratchFile& operator=(const cScratchFile&) = delete;

  bool IsMade() const { return !path_.empty(); }
  const std::u16string& Path() const { return path_; }

 private:
  std::u16string path_;
};

// Writes the lines as a script is saved and reads them back as a script is loaded; true when
// exactly the same lines come back.
bool ComesBackTheSame(const cScratchFile& scratch, const std::vector<std::u16string_view>& lines,
                      size_t from, size_t to, int encoding) {
  {
    lm::cTextFile out;
    if (!out.Create(scratch.Path(), encoding)) return false;
    for (size_t i = from; i < to; ++i)
      if (!out.WriteLine(lines[i])) return false;
  }
  lm::cTextReader reader = lm::OpenForReading(scratch.Path());
  if (!reader.IsOpen()) return false;
  size_t next = from;
  std::u16string line;
  for (;;) {
    const int c = reader.GetChar();
    if (c < 0) break;
    // A character 0 or an overlong line make the loader refuse the whole file.
    if (c == 0 || line.size() == kMaxScriptLineChars) return false;
    if (c != u'\n') {
      line += static_cast<char16_t>(c);
      continue;
    }
    if (next == to || line != lines[next]) return false;
    ++next;
    line.clear();
  }
  return !reader.HasFailed() && line.empty() && next == to;
}

// Marks the lines of [from, to) that do not come back; a range that comes back whole is fine,
// one that does not is halved until the lines that break it are found.
void MarkLinesComingBack(const cScratchFile& scratch, const std::vector<std::u16string_view>& lines,
                         size_t from, size_t to, int encoding, std::vector<bool>& back) {
  if (from == to) return;
  if (ComesBackTheSame(scratch, lines, from, to, encoding)) return;
  if (to - from == 1) {
    back[from] = false;
    return;
  }
  const size_t middle = from + (to - from) / 2;
  MarkLinesComingBack(scratch, lines, from, middle, encoding, back);
  MarkLinesComingBack(scratch, lines, middle, to, encoding, back);
}

bool IsFileLine(int kind) {
  return kind == SCRIPT_LINE_PICTURE || kind == SCRIPT_LINE_FILE;
}

}  // namespace

std::vector<bool> LinesReadBackExactly(const std::vector<std::u16string_view>& lines,
                                       int encoding) {
  std::vector<bool> back(lines.size(), true);
  const cScratchFile scratch;
  if (scratch.IsMade()) MarkLinesComingBack(scratch, lines, 0, lines.size(), encoding, back);
  return back;
}

std::vector<size_t> LinesLostInFile(const std::vector<std::u16string_view>& lines,
                                    std::u16string_view scriptFolder, int encoding) {
  const std::vector<bool> back = LinesReadBackExactly(lines, encoding);
  // Both readings walk the lines: the script's with every line, the file's with the lines it
  // carries. A file line is kept when both name the same file.
  cScriptPathContext inScript(scriptFolder);
  cScriptPathContext inFile(scriptFolder);
  std::vector<size_t> lost;
  std::u16string scriptPath;
  std::u16string filePath;
  for (size_t i = 0; i < lines.size(); ++i) {
    cScriptArrayEntry entry;
    entry.text = lines[i];
    entry.kind = ClassifyScriptLine(lines[i]);
    inScript.Apply(entry);
    if (!back[i]) {
      lost.push_back(i);
      continue;
    }
    inFile.Apply(entry);
    if (!IsFileLine(entry.kind)) continue;
    const std::u16string file = ScriptFilePart(entry.text);
    inScript.Resolve(file, scriptPath);
    inFile.Resolve(file, filePath);
    if (scriptPath != filePath) lost.push_back(i);
  }
  return lost;
}

std::vector<size_t> ScriptLinesLostInFile(const cScriptArray& script, int encoding) {
  std::vector<std::u16string_view> lines;
  std::vector<size_t> indexes;
  for (size_t i = 0; i < script.Size(); ++i) {
    if (script[i].IsDeleted()) continue;
    lines.push_back(script[i].text);
    indexes.push_back(i);
  }
  std::vector<size_t> lost = LinesLostInFile(lines, script.ScriptFolder(), encoding);
  for (size_t& index : lost) index = indexes[index];
  return lost;
}

size_t CountPictureLines(const cScriptArray& script, const std::vector<size_t>& indexes) {
  size_t count = 0;
  for (size_t index : indexes)
    if (index < script.Size() && script[index].Kind() == SCRIPT_LINE_PICTURE) ++count;
  return count;
}

std::u16string_view EncodingName(int encoding) {
  switch (encoding) {
    case lm::kEncodingUtf8:
      return u"UTF-8";
    case lm::kEncodingUtf16:
      return u"UTF-16";
    case lm::kEncodingOem:
      return u"OEM";
    default:
      return u"ANSI";
  }
}
