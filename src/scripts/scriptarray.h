// The open script: its lines, its sections, the selected section and the reading and writing of
// script files in their three encodings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/scriptentry.h"
#include "scripts/scriptsyntax.h"
#include "support/pointerarray.h"

// Results of LoadScript.
enum : int {
  SCRIPT_LOAD_OK = 0,
  SCRIPT_LOAD_LINE_LIMIT = 3,  // the first kMaxScriptLines lines stay loaded
  SCRIPT_LOAD_READ_ERROR = 4,
  SCRIPT_LOAD_NUL_CHARACTER = 5,
  SCRIPT_LOAD_LINE_TOO_LONG = 6,
  SCRIPT_LOAD_NO_PICTURES = 7,
  SCRIPT_LOAD_NOT_FOUND = 8,  // tested by the caller before reading
  SCRIPT_LOAD_CANNOT_OPEN = 9,
};

inline constexpr size_t kMaxScriptLines = 20000;
inline constexpr size_t kMaxScriptLineChars = 4096;
inline constexpr std::u16string_view kUnnamedSection = u"[unbenannt]";

struct cScriptSection {
  std::u16string name;
  int line = -1;  // index of its ">section " line; -1 for the unnamed one before the first
};

class cScriptArray : public lm::cMultiClassPointer<cScriptArrayEntry> {
 public:
  // Reads the file; on failure the script is left empty. The encoding follows the byte-order
  // mark: UTF-8, UTF-16LE, else Windows-1252.
  int LoadScript(std::u16string_view path);
  // Writes every line not marked deleted in the encoding (the script encoding setting: 1 ANSI,
  // 2 UTF-8, 3 UTF-16), replacing the file only when all was written. Returns the number of
  // lines held (deleted ones included) and clears modified, or -1 with everything unchanged.
  int SaveScript(std::u16string_view path, int scriptEncoding);
  // Everything goes: lines, sections, selection, folders, modified.
  void Clear();

  // Adds a line, classified (for the script creator and tests); returns its index.
  size_t AddLine(std::u16string_view text, int value = 0);
  // After lines were added: sections and option lines are counted anew, the whole script is
  // selected.
  void ContentChanged();

  // A negative index selects the whole script, one past the end the last section.
  void SelectSection(int index);
  int SelectedSection() const { return selectedSection_; }
  size_t RangeStart() const { return rangeStart_; }
  size_t RangeEnd() const { return rangeEnd_; }

  // The next or previous picture line (not deleted) of the range after or before index; indexes
  // count from the range start; -1 when there is none.
  int NextPictureLine(int index) const;
  int PreviousPictureLine(int index) const;

  // The full path of a line's file (index counts from the start of the script), read against
  // the folders set by the lines from the range start to it; empty when it cannot be built.
  std::u16string ResolveLine(size_t index) const;
  cScriptLineParts LineParts(size_t index) const;

  // Sets or clears the deleted mark: the line's kind when the mark changed, else 0.
  int MarkDeleted(size_t index, bool deleted);
  // Marks the picture lines of the range whose file does not exist (or is a folder); returns how
  // many were newly marked.
  int MarkMissingFiles();

  size_t RangeLineCount() const { return rangeEnd_ - rangeStart_; }
  size_t RangePictureCount() const;
  const std::vector<cScriptSection>& Sections() const { return sections_; }
  int OptionLineCount() const { return optionLineCount_; }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  const std::u16string& ScriptFolder() const { return scriptFolder_; }
  void SetScriptFolder(std::u16string_view folder) { scriptFolder_ = folder; }

  // The open script's path, and the path last used in an open or save dialog.
  std::u16string scriptPath;
  std::u16string lastDialogPath;

 private:
  int ReadLines(std::u16string_view path);
  void BuildSections();

  std::vector<cScriptSection> sections_;
  int selectedSection_ = -1;
  size_t rangeStart_ = 0;
  size_t rangeEnd_ = 0;
  int optionLineCount_ = 0;
  bool modified_ = false;
  std::u16string scriptFolder_;
};
