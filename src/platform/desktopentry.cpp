#include "platform/desktopentry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/utf.h"

namespace {

// The non-empty pieces of text between the separators.
std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The folders of one XDG variable: its absolute entries (relative ones do not count), or the
// fallback (a list in the same form) when it names none.
std::vector<std::string> XdgFolders(const char* variable, const std::string& fallback) {
  std::vector<std::string> folders;
  if (const char* value = std::getenv(variable))
    for (std::string& folder : SplitList(value, ':'))
      if (folder[0] == '/') folders.push_back(std::move(folder));
  return folders.empty() ? SplitList(fallback, ':') : folders;
}

std::string HomeBelow(const char* below) {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? std::string(home) + below : std::string();
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders = XdgFolders("XDG_DATA_HOME", HomeBelow("/.local/share"));
  for (std::string& folder : XdgFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
    folders.push_back(std::move(folder));
  return folders;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The value of key in group of a desktop-entry style file ("[Group]" lines, "Key=Value" lines,
// "#" comments); nullopt when the file or the key is missing.
std::optional<std::string> ReadKey(const std::string& file, std::string_view group,
                                   std::string_view key) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    if (text.front() == '[') {
      inGroup = text == "[" + std::string(group) + "]";
      continue;
    }
    const size_t equals = text.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    if (Trimmed(text.substr(0, equals)) == key)
      return std::string(Trimmed(text.substr(equals + 1)));
  }
  return std::nullopt;
}

// The file of a desktop entry id: applications/<id> in the first data folder that has it, where
// a "-" of the id may also stand for a subfolder ("kde4-kate.desktop" in kde4/kate.desktop).
std::string FindDesktopFile(const std::string& id) {
  if (id.empty() || id.find('/') != std::string::npos) return {};
  for (const std::string& folder : DataFolders()) {
    const std::string applications = folder + "/applications/";
    if (IsRegularFile(applications + id)) return applications + id;
    std::string nested = id;
    for (size_t dash = nested.find('-'); dash != std::string::npos;
         dash = nested.find('-', dash + 1)) {
      nested[dash] = '/';
      if (IsRegularFile(applications + nested)) return applications + nested;
    }
  }
  return {};
}

// A string value of a desktop entry with its escapes undone: \s, \n, \t, \r and \\. Other
// backslashes are kept for the quoting of the Exec line.
std::u16string UnescapeValue(std::u16string_view value) {
  std::u16string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != u'\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[i + 1]) {
      case u's':
        out += u' ';
        break;
      case u'n':
        out += u'\n';
        break;
      case u't':
        out += u'\t';
        break;
      case u'r':
        out += u'\r';
        break;
      case u'\\':
        out += u'\\';
        break;
      default:
        out += value[i];
        out += value[i + 1];
        break;
    }
    ++i;
  }
  return out;
}

bool IsFileFieldCode(char16_t c) {
  return c == u'f' || c == u'F' || c == u'u' || c == u'U';
}

// A word of an Exec line with its field codes expanded; named is set when a file code was met.
std::u16string ExpandFieldCodes(std::u16string_view word, std::u16string_view path, bool& named) {
  std::u16string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != u'%' || i + 1 == word.size()) {
      out += word[i];
      continue;
    }
    const char16_t code = word[++i];
    if (code == u'%') {
      out += u'%';
    } else if (IsFileFieldCode(code)) {
      out += path;
      named = true;
    }
  }
  return out;
}

std::optional<cEditorCall> CommandFromVariable(const char* variable, std::u16string_view path) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  const auto words = SplitCommandWords(lm::FromUtf8(value));
  if (!words || words->empty()) return std::nullopt;
  cEditorCall editor{{words->front(), {words->begin() + 1, words->end()}}, true};
  editor.call.arguments.emplace_back(path);
  return editor;
}

}  // namespace

std::optional<std::vector<std::u16string>> SplitCommandWords(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string word;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (quoted) {
      if (c == u'"') {
        quoted = false;
      } else if (c == u'\\' && i + 1 < text.size()) {
        word += text[++i];
      } else {
        word += c;
      }
    } else if (c == u' ' || c == u'\t' || c == u'\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      inWord = true;
      if (c == u'"') {
        quoted = true;
      } else {
        word += c;
      }
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<cProgramCall> DesktopExecCall(std::u16string_view exec, std::u16string_view path) {
  const auto words = SplitCommandWords(exec);
  if (!words) return std::nullopt;
  cProgramCall call;
  bool named = false;
  bool first = true;
  for (const std::u16string& word : *words) {
    // A field code standing alone is one argument or none, never an empty one.
    const bool alone = word.size() == 2 && word[0] == u'%' && word[1] != u'%';
    if (alone && !IsFileFieldCode(word[1])) continue;
    std::u16string expanded = ExpandFieldCodes(word, path, named);
    if (first) {
      call.program = std::move(expanded);
      first = false;
    } else {
      call.arguments.push_back(std::move(expanded));
    }
  }
  if (call.program.empty()) return std::nullopt;
  if (!named) call.arguments.emplace_back(path);
  return call;
}

std::string FindDefaultDesktopEntry(std::string_view mimeType) {
  std::vector<std::string> folders = XdgFolders("XDG_CONFIG_HOME", HomeBelow("/.config"));
  for (std::string& folder : XdgFolders("XDG_CONFIG_DIRS", "/etc/xdg"))
    folders.push_back(std::move(folder));
  for (const std::string& folder : DataFolders()) folders.push_back(folder + "/applications");

  // A desktop's own list ("gnome-mimeapps.list") comes before the common one of each folder.
  std::vector<std::string> desktops;
  if (const char* current = std::getenv("XDG_CURRENT_DESKTOP"))
    for (const std::string& name : SplitList(current, ':'))
      desktops.push_back(lm::ToUtf8(lm::ToLower(lm::FromUtf8(name))));
  for (const std::string& folder : folders) {
    std::vector<std::string> lists;
    for (const std::string& desktop : desktops)
      lists.push_back(folder + "/" + desktop + "-mimeapps.list");
    lists.push_back(folder + "/mimeapps.list");
    for (const std::string& list : lists) {
      const auto ids = ReadKey(list, "Default Applications", mimeType);
      if (!ids) continue;
      for (const std::string& id : SplitList(*ids, ';')) {
        const std::string file = FindDesktopFile(std::string(Trimmed(id)));
        if (!file.empty()) return file;
      }
    }
  }
  return {};
}

std::optional<cEditorCall> DefaultApplicationCall(std::string_view mimeType,
                                                  std::u16string_view path) {
  const std::string entry = FindDefaultDesktopEntry(mimeType);
  if (entry.empty()) return std::nullopt;
  const auto exec = ReadKey(entry, "Desktop Entry", "Exec");
  if (!exec) return std::nullopt;
  auto call = DesktopExecCall(UnescapeValue(lm::FromUtf8(*exec)), path);
  if (!call) return std::nullopt;
  const auto terminal = ReadKey(entry, "Desktop Entry", "Terminal");
  return cEditorCall{std::move(*call), terminal && *terminal == "true"};
}

std::optional<cEditorCall> FindTextEditorCall(std::u16string_view path) {
  if (auto editor = DefaultApplicationCall("text/plain", path)) return editor;
  if (auto editor = CommandFromVariable("VISUAL", path)) return editor;
  return CommandFromVariable("EDITOR", path);
}
