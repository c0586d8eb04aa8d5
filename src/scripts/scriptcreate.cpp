/*
 * Builds a new script from the picture files under a start folder. A worker thread, or the caller
 * through RunHere, walks the folders in sorted name order and collects one line per picture,
 * optionally only in folders matched by the folder pattern of the mask. SortAndFinish then sorts
 * the lines, adds ">path " and ">subpath " lines, and drops every line a script file would not
 * give back as naming its picture. Complete hands the result to a cScriptArray. The dialog thread
 * reads the atomic counters and stop reason at any time and reads the folder texts under
 * textLock_. The calls go in this order: construct, Start or RunHere, End, Cancel or Wait,
 * SortAndFinish, Complete.
 */
#include "scripts/scriptcreate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "image/framework/readerfactory.h"
#include "platform/foldernames.h"
#include "scripts/scriptfile.h"
#include "scripts/scriptpaths.h"
#include "scripts/scriptreadback.h"
#include "scripts/scriptsyntax.h"
#include "support/filemask.h"
#include "support/namekeys.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/textfile.h"
#include "support/texts.h"

namespace {

bool IsSeparator(char16_t c) {
  return c == u'/' || c == u'\\';
}

// The start folder as the paths below it begin: without a separator at its end (but "/").
std::u16string FolderWithoutSeparator(std::u16string_view folder) {
  std::u16string out(folder);
  while (out.size() > 1 && IsSeparator(out.back())) out.pop_back();
  return out;
}

// The part of folder below start ("" for start itself); false when folder is not start or below.
bool PartBelow(std::u16string_view folder, std::u16string_view start, std::u16string& below) {
  if (folder == start) {
    below.clear();
    return true;
  }
  // For a start that lm::IsRoot accepts, the part below begins after its one character; otherwise
  // it begins after start and a "/". Example: start "/pics" and folder "/pics/a/b" give lead 6 and
  // below "a/b". "/picsX" fails on the separator test, and "/pics/" fails because it has no
  // characters past lead.
  const size_t lead = lm::IsRoot(start) ? 1 : start.size() + 1;
  if (folder.size() <= lead || folder.substr(0, start.size()) != start ||
      (!lm::IsRoot(start) && folder[start.size()] != u'/'))
    return false;
  below = std::u16string(folder.substr(lead));
  return true;
}

// The items of a folder in the order their paths sort in, so that the lines come out of the
// scan sorted (names that compare equal keep the system's order); numeric: the numeric name order.
std::vector<cFolderName> SortedItems(const std::u16string& folder, bool numeric) {
  std::vector<cFolderName> items;
  ReadFolderNames(folder, items);
  // Each name's sort key is made once; the keys sort far faster than the names compare.
  std::vector<std::pair<std::string, size_t>> keyed(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (numeric)
      lm::AppendNumericNameKey(items[i].name, keyed[i].first);
    else
      lm::AppendCollationKey(items[i].name, keyed[i].first);
    // The index lets each item be moved exactly once into sorted order. The moved-from items are
    // not used afterwards.
    keyed[i].second = i;
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<cFolderName> sorted;
  sorted.reserve(items.size());
  for (const auto& k : keyed) sorted.push_back(std::move(items[k.second]));
  return sorted;
}

cScriptArrayEntry Line(std::u16string text, int value) {
  cScriptArrayEntry entry;
  entry.text = std::move(text);
  entry.value = value;
  return entry;
}

// What a created line was made for: the picture it names, or the folder a ">path " or
// ">subpath " line makes the current one.
struct cLineTarget {
  std::u16string path;
  bool picture = false;
};

// Leaves out every line that does not name what it was made for: read as the script reads it,
// against the folders of the lines kept before it, and then through a script file, which cannot
// carry every character (a line break splits a line). The script format is tried with UTF-16,
// which holds every character of a name. Returns the number of picture lines left out.
int LeaveOutUnnamedLines(std::vector<cScriptArrayEntry>& lines,
                         const std::vector<cLineTarget>& targets,
                         const std::u16string& scriptFolder) {
  std::vector<cScriptArrayEntry> kept;
  std::vector<bool> keptPicture;
  kept.reserve(lines.size());
  int leftOut = 0;
  // The context moves forward only through path lines that are kept. A dropped ">path " line
  // therefore does not change how the lines after it resolve.
  cScriptPathContext context(scriptFolder);
  std::u16string path;
  for (size_t i = 0; i < lines.size(); ++i) {
    cScriptArrayEntry& line = lines[i];
    const cLineTarget& target = targets[i];
    line.kind = ClassifyScriptLine(line.text);
    bool names = false;
    if (target.picture) {
      // A picture line survives only when it is classified as a picture and its file part
      // resolves, against the folders set so far, to exactly the path it was made for.
      names = line.kind == SCRIPT_LINE_PICTURE &&
              context.Resolve(ScriptFilePart(line.text), path) && path == target.path;
    } else if (line.kind == SCRIPT_LINE_PATH || line.kind == SCRIPT_LINE_SUBPATH) {
      // A trial copy is used so that a path line which lands in the wrong folder leaves the
      // context untouched.
      cScriptPathContext after = context;
      after.Apply(line);
      names = after.CurrentFolder() == target.path;
      if (names) context = after;
    }
    if (!names) {
      // Only dropped picture lines are counted; dropped path lines add nothing.
      leftOut += target.picture ? 1 : 0;
      continue;
    }
    kept.push_back(std::move(line));
    keptPicture.push_back(target.picture);
  }
  std::vector<std::u16string_view> texts;
  for (const cScriptArrayEntry& line : kept) texts.push_back(line.text);
  // This is the second pass, through a UTF-16 script file. The merge below walks lost with a
  // single cursor, so the indexes must be ascending and must not repeat.
  const std::vector<size_t> lost = LinesLostInFile(texts, scriptFolder, lm::kEncodingUtf16);
  lines.clear();
  size_t next = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (next < lost.size() && lost[next] == i) {
      ++next;
      leftOut += keptPicture[i] ? 1 : 0;
      continue;
    }
    lines.push_back(std::move(kept[i]));
  }
  return leftOut;
}

}  // namespace

cScriptCreateOptions ScriptCreateOptionsWithSubfolders(std::u16string_view startFolder) {
  // These options take up to 10000 pictures, include subfolders and put a path line before each
  // folder. No mask is set because useMask keeps its default.
  cScriptCreateOptions options;
  options.maxImages = 10000;
  options.includeSubfolders = true;
  options.pathForAllFolders = true;
  options.autoClose = true;
  options.startFolder = startFolder;
  return options;
}

std::u16string CheckScriptMask(std::u16string_view text) {
  std::u16string mask(text);
  lm::Trim(mask);
  if (mask.empty()) return u"Das Eingabefeld für die Maske wurde nicht ausgefüllt.";
  if (mask.size() > lm::kMaxPath) return u"Die Eingabe für die Maske ist zu lang.";
  bool doubled = false;
  // The loop flags any two separators in a row, in any mix of "/" and "\". Example: "a\\b" is
  // flagged.
  for (size_t i = 1; i < mask.size(); ++i)
    doubled |= IsSeparator(mask[i - 1]) && IsSeparator(mask[i]);
  // A ":" at index 1 is rejected only when the mask has more than two characters.
  if ((mask.size() > 2 && mask[1] == u':') || doubled || IsSeparator(mask.front()) ||
      IsSeparator(mask.back()))
    return u"Die angegebene Maske ist ungültig.\n\nFolgende Eingaben sind für die Maske nicht "
           u"erlaubt:\n  - \"\\\" am Anfang oder Ende\n  - Zwei aufeinanderfolgende \"\\\"\n  - "
           u"Laufwerksangabe \"x:\" am Anfang";
  return {};
}

cScriptRunState::cScriptRunState(cShellContext& context, const cScriptCreateOptions& options)
    : context_(context),
      options_(options),
      scriptEncoding_(context.settings.globalOptions.scriptEncoding) {
  options_.startFolder = FolderWithoutSeparator(options.startFolder);
  if (options_.useMask) lm::Trim(options_.mask);
  if (options_.useMask && !options_.mask.empty()) {
    std::u16string mask = options_.mask;
    for (char16_t& c : mask)
      if (c == u'\\') c = u'/';
    const size_t last = mask.rfind(u'/');
    if (last == std::u16string::npos) {
      fileMask_ = mask;
    } else {
      fileMask_ = mask.substr(last + 1);
      folderPattern_ = mask.substr(0, last);
    }
  }
  // Names relative to the start folder lose the start and its separator. Example: start "/pics"
  // gives 6, so "/pics/a/x.jpg" is stored as "a/x.jpg". With a path line per folder the full path
  // is kept, because SortAndFinish needs each file's folder.
  if ((options_.allRelative || options_.pathForTopFolder) && !options_.pathForAllFolders)
    prefixLength_ = options_.startFolder.size() + (lm::IsRoot(options_.startFolder) ? 0 : 1);
  if (options_.pathForTopFolder && !options_.allRelative && !options_.pathForAllFolders)
    lines_.push_back(Line(u">path " + ScriptTextForPath(options_.startFolder), 0));
}

cScriptRunState::~cScriptRunState() {
  // Destroying a std::thread that is still joinable terminates the program, so a running worker is
  // cancelled and joined first.
  if (worker_.joinable()) Cancel();
}

void cScriptRunState::Start(cNotify notify) {
  // The worker uses this; the destructor's join keeps the state alive until the worker ends.
  worker_ = std::thread([this, notify = std::move(notify)] { RunHere(notify); });
}

void cScriptRunState::RunHere(const cNotify& notify) {
  {
    std::lock_guard<std::mutex> lock(runLock_);
    // A run cancelled before the worker gets the lock scans nothing. kFinished is sent only after
    // the lock is released.
    if (!cancelled_.load()) Scan(notify);
  }
  if (notify) notify(eNotice::kFinished);
}

void cScriptRunState::End() {
  int none = SCRIPT_STOP_NONE;
  // The reason is set only when none is set yet, so a maximum that was reached earlier stays the
  // reported reason.
  stopReason_.compare_exchange_strong(none, SCRIPT_STOP_BY_USER);
  Wait();
}

void cScriptRunState::Cancel() {
  cancelled_.store(true);
  // Cancel overwrites any reason. cancelled_ is what makes Complete drop all lines.
  stopReason_.store(SCRIPT_STOP_CANCELLED);
  Wait();
}

void cScriptRunState::Wait() {
  // join on the worker's own thread would throw, so a call that comes from the worker, such as one
  // from its notify callback, does not join.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

std::u16string cScriptRunState::FolderText() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return folderText_;
}

std::u16string cScriptRunState::LocationText() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return locationText_;
}

void cScriptRunState::Scan(const cNotify& notify) {
  if (folderPattern_.empty())
    ScanFolder(options_.startFolder, notify);
  else
    WalkPattern(options_.startFolder, folderPattern_, notify);
}

void cScriptRunState::ScanFolder(const std::u16string& folder, const cNotify& notify) {
  // The stop reason is checked before each folder and each item, so End and Cancel take effect
  // within one item.
  if (Stopped()) return;
  {
    std::lock_guard<std::mutex> lock(textLock_);
    folderText_ = lm::FileNamePart(folder);
    locationText_ = lm::DirectoryPart(folder);
  }
  const std::vector<cFolderName> items =
      SortedItems(folder, context_.settings.globalOptions.numericNameSort != 0);
  std::u16string path;
  for (const cFolderName& item : items) {
    if (Stopped()) return;
    // This pass skips folders. Only names that match the file mask count as checked, and of those
    // only extensions with a known picture type become lines.
    if (item.isDirectory || !lm::MatchesMask(item.name, fileMask_)) continue;
    filesChecked_.fetch_add(1);
    if (TypeOfExtension(lm::ExtensionPart(item.name)) == FT_NONE) continue;
    // The limit is checked before a line is added, so at most maxImages lines are collected. The
    // return skips this folder's counter and its subfolders, and Stopped() then ends the rest of
    // the recursion.
    if (imagesFound_.load() >= options_.maxImages) {
      int none = SCRIPT_STOP_NONE;
      stopReason_.compare_exchange_strong(none, SCRIPT_STOP_MAXIMUM);
      return;
    }
    // A path that cannot be joined, or that is no longer than the prefix, would leave an empty
    // relative name and is skipped.
    if (!lm::JoinPath(path, folder, item.name) || path.size() <= prefixLength_) continue;
    lines_.push_back(Line(path.substr(prefixLength_), 1));
    imagesFound_.fetch_add(1);
  }
  // A folder is counted, and the dialog notified, after its own files but before its subfolders.
  foldersSearched_.fetch_add(1);
  if (notify) notify(eNotice::kCounters);
  if (!options_.includeSubfolders) return;
  // Subfolders are visited depth first in sorted order, after the folder's files. This is why the
  // collected lines are mostly sorted already.
  for (const cFolderName& item : items) {
    if (Stopped()) return;
    if (item.isDirectory && lm::JoinPath(path, folder, item.name)) ScanFolder(path, notify);
  }
}

void cScriptRunState::WalkPattern(const std::u16string& folder, std::u16string_view pattern,
                                  const cNotify& notify) {
  if (Stopped()) return;
  const size_t slash = pattern.find(u'/');
  const std::u16string_view component = pattern.substr(0, slash);
  const std::u16string_view rest =
      slash == std::u16string_view::npos ? std::u16string_view{} : pattern.substr(slash + 1);
  const auto follow = [&](const std::u16string& next) {
    if (rest.empty())
      ScanFolder(next, notify);
    else
      WalkPattern(next, rest, notify);
  };
  if (component == u".") return follow(folder);
  // "." stays in the current folder and ".." moves to its parent, without listing the folder.
  if (component == u"..") return follow(lm::DirectoryPart(folder));
  std::u16string path;
  for (const cFolderName& item :
       SortedItems(folder, context_.settings.globalOptions.numericNameSort != 0)) {
    if (Stopped()) return;
    // Only folders whose names do not start with "." and that match the component are followed.
    if (!item.isDirectory || item.name.front() == u'.' || !lm::MatchesMask(item.name, component))
      continue;
    if (lm::JoinPath(path, folder, item.name)) follow(path);
  }
}

void cScriptRunState::SortAndFinish() {
  // Waiting first ensures the worker no longer writes lines_. Lines sort by value first, which
  // puts the 0 path lines before the 1 picture lines, and then by path.
  Wait();
  const bool numeric = context_.settings.globalOptions.numericNameSort != 0;
  const auto before = [numeric](const cScriptArrayEntry& a, const cScriptArrayEntry& b) {
    if (a.value != b.value) return a.value < b.value;
    return lm::ComparePaths(a.text, b.text, numeric) < 0;
  };
  // The scan goes through every folder in order, so the lines are mostly sorted already.
  if (!std::is_sorted(lines_.begin(), lines_.end(), before))
    std::stable_sort(lines_.begin(), lines_.end(), before);
  std::vector<cScriptArrayEntry> out;
  std::vector<cLineTarget> targets;
  out.reserve(lines_.size() + 16);
  targets.reserve(lines_.size() + 16);
  const std::u16string& start = options_.startFolder;
  // The collected paths lost the start folder and its separator at the front.
  const std::u16string cut = (start + u"/").substr(0, prefixLength_);
  const auto add = [&out, &targets](std::u16string text, int value, std::u16string target,
                                    bool picture) {
    out.push_back(Line(std::move(text), value));
    targets.push_back(cLineTarget{std::move(target), picture});
  };
  if (!options_.pathForAllFolders) {
    for (cScriptArrayEntry& line : lines_) {
      if (line.value == 0)
        add(std::move(line.text), 0, start, false);
      else
        add(ScriptTextForPath(line.text), line.value, cut + line.text, true);
    }
  } else {
    // With a line per folder, each change of folder adds a ">subpath " line relative to the start,
    // or repeats the start's ">path " line when the folder is the start or lies outside it. Files
    // directly in the start get no extra line, because current begins at start.
    const std::u16string startLine = u">path " + ScriptTextForPath(start);
    if (!options_.allRelative) add(startLine, 0, start, false);
    std::u16string current = start;
    std::u16string below;
    for (cScriptArrayEntry& line : lines_) {
      if (line.value == 0) {
        add(std::move(line.text), 0, start, false);
        continue;
      }
      const std::u16string folder = lm::DirectoryPart(line.text);
      if (folder != current) {
        current = folder;
        if (PartBelow(folder, start, below) && !below.empty())
          add(u">subpath " + ScriptTextForPath(below), 1, folder, false);
        else
          add(startLine, 1, start, false);
      }
      add(ScriptTextForPath(lm::FileNamePart(line.text)), 1, line.text, true);
    }
  }
  // kind is set here for every remaining line, and the count below relies on it.
  namesLeftOut_ = LeaveOutUnnamedLines(out, targets, start);
  // What a file in the script encoding would lose stays in the script; saving it asks.
  std::vector<std::u16string_view> texts;
  for (const cScriptArrayEntry& line : out) texts.push_back(line.text);
  namesNotInEncoding_ = 0;
  // Lines that the configured encoding would lose are kept; only the picture lines among them are
  // counted for the status text.
  for (size_t index : LinesLostInFile(texts, start, lm::EncodingOfScriptSetting(scriptEncoding_)))
    if (out[index].kind == SCRIPT_LINE_PICTURE) ++namesNotInEncoding_;
  // value becomes each line's final index.
  for (size_t i = 0; i < out.size(); ++i) out[i].value = static_cast<int>(i);
  lines_ = std::move(out);
  finished_ = true;
}

std::u16string cScriptRunState::FinalStatusText() const {
  std::u16string text;
  switch (stopReason_.load()) {
    case SCRIPT_STOP_MAXIMUM:
      text =
          u"Scripterstellung beendet.\n\nDie zugelassene Maximalzahl von %s Bildern wurde "
          u"erreicht.";
      // The "%s" is filled with the grouped maxImages.
      text.replace(text.find(u"%s"), 2, lm::FormatGroupedInt(options_.maxImages));
      break;
    case SCRIPT_STOP_BY_USER:
      text = u"Scripterstellung beendet durch Benutzer.";
      break;
    default:
      text = u"Scripterstellung beendet.";
      break;
  }
  if (namesLeftOut_ > 0)
    text += u"\n\n" + lm::FormatGroupedInt(namesLeftOut_) +
            u" Dateinamen konnten im Script nicht dargestellt werden und wurden ausgelassen.";
  if (namesNotInEncoding_ > 0) {
    text += u"\n\n" + lm::FormatGroupedInt(namesNotInEncoding_) +
            u" Dateinamen können in der Kodierung ";
    text += EncodingName(lm::EncodingOfScriptSetting(scriptEncoding_));
    text += u" nicht gespeichert werden.";
  }
  return text;
}

bool cScriptRunState::Complete(cScriptArray& script, bool withOk) {
  Wait();
  // After SortAndFinish, a run that found pictures can still have no picture line left when every
  // name was dropped.
  const bool named = std::any_of(lines_.begin(), lines_.end(), [](const cScriptArrayEntry& line) {
    return line.kind == SCRIPT_LINE_PICTURE;
  });
  // The lines are taken over only after OK or an automatic close, after SortAndFinish, without a
  // cancel, and with at least one picture. CloseScript empties the open script first.
  // ContentChanged then counts the sections and selects the whole script.
  if (withOk && finished_ && !cancelled_.load() && named) {
    CloseScript(context_.settings, script);
    for (const cScriptArrayEntry& line : lines_) script.AddLine(line.text, line.value);
    script.SetScriptFolder(options_.startFolder);
    script.ContentChanged();
    // This path is not absolute, which SaveScriptWithDialog relies on to ask for a file.
    script.scriptPath = u"- neu - " + options_.startFolder;
    lines_.clear();
    return true;
  }
  lines_.clear();
  // A cancel drops the lines silently. A run that was neither accepted nor finished drops them
  // without a message unless it found no picture at all.
  if (cancelled_.load()) return false;
  if (imagesFound_.load() == 0)
    context_.services.ShowMessage(
        u"Die durchsuchten Ordner enhalten keine Bilddateien.\nDie Script-Erstellung wurde "
        u"deshalb abgebrochen.",
        MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Keine Bilddateien");
  else if (withOk && finished_)
    context_.services.ShowMessage(
        u"Die Dateinamen der gefundenen Bilder können im Script nicht dargestellt werden.\nDie "
        u"Script-Erstellung wurde deshalb abgebrochen.",
        MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Keine darstellbaren Dateinamen");
  return false;
}
