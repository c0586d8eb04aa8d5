/*
 * Loads, saves and walks a script kept as a list of classified lines. LoadScript reads the lines
 * and refuses a script without pictures, then ContentChanged rebuilds the sections and selects the
 * whole script. A selected section sets rangeStart_ and rangeEnd_, which bound picture search,
 * counting and missing-file marking. A line's file path comes from replaying earlier lines into a
 * path context rooted at the script's folder. Marking lines deleted sets modified_; SaveScript
 * writes the lines not deleted and clears it.
 */
#include "scripts/scriptarray.h"

#include <memory>

#include "scripts/scriptpaths.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/replacefile.h"
#include "support/textfile.h"

int cScriptArray::LoadScript(std::u16string_view path) {
  Clear();
  int result = ReadLines(path);
  // Stops at the first picture line found.
  bool pictures = false;
  for (size_t i = 0; i < Size() && !pictures; ++i)
    pictures = (*this)[i].kind == SCRIPT_LINE_PICTURE;
  // A script cut at the line limit still loads, but one without any picture line is refused.
  if ((result == SCRIPT_LOAD_OK || result == SCRIPT_LOAD_LINE_LIMIT) && !pictures)
    result = SCRIPT_LOAD_NO_PICTURES;
  // Any refusal drops every line read so far, leaving the array empty.
  if (result != SCRIPT_LOAD_OK && result != SCRIPT_LOAD_LINE_LIMIT) {
    Clear();
    return result;
  }
  // Relative paths in the script are resolved against this folder.
  scriptFolder_ = lm::DirectoryPart(path);
  ContentChanged();
  return result;
}

int cScriptArray::ReadLines(std::u16string_view path) {
  lm::cTextReader reader = lm::OpenForReading(path);
  if (!reader.IsOpen()) return SCRIPT_LOAD_CANNOT_OPEN;
  std::u16string line;
  for (;;) {
    const int c = reader.GetChar();
    if (c < 0) break;
    if (c == 0) return SCRIPT_LOAD_NUL_CHARACTER;
    if (c == u'\n') {
      AddLine(line);
      line.clear();
      // At the limit one more character is read: only if it exists is the script reported as cut
      // short, and the lines read are kept.
      if (Size() < kMaxScriptLines) continue;
      // The limit is reached; only more text makes the script incomplete.
      const int next = reader.GetChar();
      if (next >= 0) return SCRIPT_LOAD_LINE_LIMIT;
      break;
    }
    // Checked before appending, so a line holds at most kMaxScriptLineChars characters and one
    // more refuses the whole file.
    if (line.size() == kMaxScriptLineChars) return SCRIPT_LOAD_LINE_TOO_LONG;
    line += static_cast<char16_t>(c);
  }
  if (reader.HasFailed()) return SCRIPT_LOAD_READ_ERROR;
  // A last line without a line end counts; an empty one is no line.
  if (!line.empty()) AddLine(line);
  return SCRIPT_LOAD_OK;
}

void cScriptArray::ContentChanged() {
  BuildSections();
  // -1 selects the whole script: rangeStart_ 0, rangeEnd_ Size().
  SelectSection(-1);
}

void cScriptArray::BuildSections() {
  sections_.clear();
  optionLineCount_ = 0;
  for (size_t i = 0; i < Size(); ++i) {
    const cScriptArrayEntry& entry = (*this)[i];
    if (entry.kind == SCRIPT_LINE_OPTIONS) ++optionLineCount_;
    if (entry.kind != SCRIPT_LINE_SECTION) continue;
    std::u16string name = ParseScriptCommand(entry.text).argument;
    if (name.empty()) continue;
    if (sections_.empty() && i > 0)
      sections_.push_back(cScriptSection{std::u16string(kUnnamedSection), -1});
    sections_.push_back(cScriptSection{std::move(name), static_cast<int>(i)});
  }
}

int cScriptArray::SaveScript(std::u16string_view path, int scriptEncoding) {
  const int encoding = lm::EncodingOfScriptSetting(scriptEncoding);
  const bool saved = lm::WriteFileReplacing(path, [this, encoding](std::FILE* stream) {
    lm::cTextFile out;
    if (!out.Start(stream, encoding)) return false;
    for (size_t i = 0; i < Size(); ++i) {
      const cScriptArrayEntry& entry = (*this)[i];
      if (!entry.IsDeleted() && !out.WriteLine(entry.text)) return false;
    }
    return true;
  });
  // On failure modified_ stays as it was.
  if (!saved) return -1;
  modified_ = false;
  // Counts every entry, deleted ones included.
  return static_cast<int>(Size());
}

void cScriptArray::Clear() {
  lm::cMultiClassPointer<cScriptArrayEntry>::Clear();
  sections_.clear();
  selectedSection_ = -1;
  rangeStart_ = rangeEnd_ = 0;
  optionLineCount_ = 0;
  modified_ = false;
  scriptFolder_.clear();
}

size_t cScriptArray::AddLine(std::u16string_view text, int value) {
  auto entry = std::make_unique<cScriptArrayEntry>();
  entry->text = text;
  entry->kind = ClassifyScriptLine(text);
  entry->value = value;
  const size_t index = Add(std::move(entry));
  // While no section is selected, the range keeps covering every line.
  if (selectedSection_ < 0) rangeEnd_ = Size();
  return index;
}

void cScriptArray::SelectSection(int index) {
  if (index < 0 || sections_.empty()) {
    selectedSection_ = -1;
    rangeStart_ = 0;
    rangeEnd_ = Size();
    return;
  }
  const size_t last = sections_.size() - 1;
  // An index past the end selects the last section. The range runs from the line after the
  // section's own line up to the next section's line. With sections (-1, 3) and 10 lines, index 0
  // gives 0 to 3 and index 1 gives 4 to 10.
  const size_t chosen = static_cast<size_t>(index) > last ? last : static_cast<size_t>(index);
  selectedSection_ = static_cast<int>(chosen);
  rangeStart_ = static_cast<size_t>(sections_[chosen].line + 1);
  rangeEnd_ = chosen < last ? static_cast<size_t>(sections_[chosen + 1].line) : Size();
}

int cScriptArray::NextPictureLine(int index) const {
  // Indexes are relative to rangeStart_. -1 starts the search at the range's first line; -1 is
  // returned when no picture follows.
  const long count = static_cast<long>(RangeLineCount());
  for (long i = index < 0 ? 0 : long{index} + 1; i < count; ++i)
    if ((*this)[rangeStart_ + static_cast<size_t>(i)].kind == SCRIPT_LINE_PICTURE)
      return static_cast<int>(i);
  return -1;
}

int cScriptArray::PreviousPictureLine(int index) const {
  const long count = static_cast<long>(RangeLineCount());
  // An index past the range starts at its last line: with a count of 5, index 9 searches from 4
  // down.
  for (long i = (index > count ? count : long{index}) - 1; i >= 0; --i)
    if ((*this)[rangeStart_ + static_cast<size_t>(i)].kind == SCRIPT_LINE_PICTURE)
      return static_cast<int>(i);
  return -1;
}

std::u16string cScriptArray::ResolveLine(size_t index) const {
  if (index >= Size()) return {};
  cScriptPathContext context(scriptFolder_);
  // For a line at or past rangeStart_, only the lines from rangeStart_ up to it are replayed;
  // otherwise every line above it is.
  for (size_t i = index >= rangeStart_ ? rangeStart_ : 0; i < index; ++i) context.Apply((*this)[i]);
  std::u16string path;
  context.Resolve(ScriptFilePart((*this)[index].text), path);
  return path;
}

cScriptLineParts cScriptArray::LineParts(size_t index) const {
  if (index >= Size()) return {};
  return SplitScriptFileLine((*this)[index].text);
}

int cScriptArray::MarkDeleted(size_t index, bool deleted) {
  if (index >= Size()) return 0;
  cScriptArrayEntry& entry = (*this)[index];
  if (entry.IsDeleted() == deleted) return 0;
  // The check above guarantees the flag differs from what is wanted, so toggling it sets exactly
  // that state.
  entry.kind ^= SCRIPT_LINE_DELETED;
  modified_ = true;
  return entry.Kind();
}

int cScriptArray::MarkMissingFiles() {
  cScriptPathContext context(scriptFolder_);
  int marked = 0;
  std::u16string path;
  for (size_t i = rangeStart_; i < rangeEnd_ && i < Size(); ++i) {
    cScriptArrayEntry& entry = (*this)[i];
    // Each line is applied in order, so a picture resolves with the context of every range line up
    // to it.
    context.Apply(entry);
    // A picture already marked carries the deleted flag in its kind, so it is neither checked nor
    // counted again.
    if (entry.kind != SCRIPT_LINE_PICTURE) continue;
    if (context.Resolve(ScriptFilePart(entry.text), path) && lm::FileExists(path)) continue;
    entry.kind |= SCRIPT_LINE_DELETED;
    modified_ = true;
    ++marked;
  }
  return marked;
}

size_t cScriptArray::RangePictureCount() const {
  size_t count = 0;
  for (size_t i = rangeStart_; i < rangeEnd_ && i < Size(); ++i)
    if ((*this)[i].kind == SCRIPT_LINE_PICTURE) ++count;
  return count;
}
