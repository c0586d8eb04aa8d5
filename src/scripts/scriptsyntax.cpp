/*
 * Reads script lines: the file, options and comment parts of a file line, the ">" commands, and
 * the kind of each line. Parsing works on views: trailing blanks are trimmed and leading ones
 * skipped. The file part is then cut at the first blank followed by "/", searched from behind a
 * closing quote, and unquoted. ClassifyScriptLine uses ParseScriptCommand for ">" lines and
 * ScriptFilePart with an extension lookup for the rest. ScriptTextForPath quotes a path so that
 * these readers give it back unchanged.
 */
#include "scripts/scriptsyntax.h"

#include "image/framework/readerfactory.h"
#include "scripts/scriptentry.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

// Any control character or the space counts as blank; character 0 does not.
bool IsScriptBlank(char16_t c) {
  return c >= 1 && c <= 32;
}

std::u16string_view SkipLeadingBlanks(std::u16string_view text) {
  size_t at = 0;
  while (at < text.size() && IsScriptBlank(text[at])) ++at;
  return text.substr(at);
}

// Position of the first blank followed by "/" at or after from, or npos.
size_t FindBlankSlash(std::u16string_view text, size_t from) {
  // Stopping at size - 1 keeps text[at + 1] in range, so a trailing blank never matches. Example:
  // "a.jpg /x" gives 5.
  for (size_t at = from; at + 1 < text.size(); ++at)
    if (IsScriptBlank(text[at]) && text[at + 1] == u'/') return at;
  return std::u16string_view::npos;
}

// Position of the first blank followed by "//", or npos.
size_t FindCommentStart(std::u16string_view text) {
  // The blank is required, so "a//b" holds no comment; "x // c" gives 1.
  for (size_t at = 0; at + 2 < text.size(); ++at)
    if (IsScriptBlank(text[at]) && text[at + 1] == u'/' && text[at + 2] == u'/') return at;
  return std::u16string_view::npos;
}

// Where the search for " /" begins: behind the closing quote of a quoted file part, so that a
// quoted path may hold a blank before a separator; at the start for anything else (and for an
// opening quote that is never closed).
size_t FilePartSearchStart(std::u16string_view text) {
  // Example: in "\"my /dir\" /o" the closing quote is at 8, so the blank at 4 is skipped and the
  // cut is found at 9.
  if (text.empty() || text.front() != u'"') return 0;
  const size_t closing = text.find(u'"', 1);
  return closing == std::u16string_view::npos ? 0 : closing;
}

std::u16string UnquotedFilePart(std::u16string_view text) {
  // Trailing blanks go before unquoting, so "\"a\" " loses its quotes as well.
  std::u16string file(TrimScriptLine(text));
  lm::Unquote(file);
  return file;
}

struct cCommandWord {
  std::u16string_view word;
  int kind;
};
// Each word ends in its blank. After TrimScriptLine, a line holding only the word no longer has
// that blank and matches no entry.
constexpr cCommandWord kCommands[] = {
    {u">path ", SCRIPT_LINE_PATH},       {u">subpath ", SCRIPT_LINE_SUBPATH},
    {u">section ", SCRIPT_LINE_SECTION}, {u">options ", SCRIPT_LINE_OPTIONS},
    {u">label ", SCRIPT_LINE_LABEL},
};

}  // namespace

std::u16string_view TrimScriptLine(std::u16string_view line) {
  size_t end = line.size();
  while (end > 0 && IsScriptBlank(line[end - 1])) --end;
  return line.substr(0, end);
}

std::u16string ScriptPathArgument(std::u16string_view text) {
  const std::u16string_view line = SkipLeadingBlanks(TrimScriptLine(text));
  // Unlike ScriptFilePart, a leading "/" is kept here, because a ">path " argument may be
  // absolute.
  const size_t cut = FindBlankSlash(line, FilePartSearchStart(line));
  return UnquotedFilePart(line.substr(0, cut));
}

std::u16string ScriptFilePart(std::u16string_view text) {
  const std::u16string_view line = SkipLeadingBlanks(TrimScriptLine(text));
  // A line starting with "/" carries only options or a comment, so it names no file.
  if (line.empty() || line.front() == u'/') return {};
  return ScriptPathArgument(line);
}

std::u16string ScriptTextForPath(std::u16string_view path) {
  // These are the cases in which the readers would cut, unquote, skip or treat as command or
  // options differently. Example: "/pics" becomes "\"/pics\"", which ScriptFilePart reads back as
  // "/pics".
  const bool quoted = !path.empty() &&
                      (IsScriptBlank(path.front()) || IsScriptBlank(path.back()) ||
                       path.front() == u'/' || path.front() == u'>' || path.front() == u'"' ||
                       path.back() == u'"' || FindBlankSlash(path, 0) != std::u16string_view::npos);
  if (!quoted) return std::u16string(path);
  std::u16string text = u"\"";
  text += path;
  text += u'"';
  return text;
}

cScriptLineParts SplitScriptFileLine(std::u16string_view text) {
  cScriptLineParts parts;
  const std::u16string_view line = SkipLeadingBlanks(TrimScriptLine(text));
  if (line.empty()) return parts;
  if (line.front() == u'/') {
    // A line starting with a single "/" leaves every part empty.
    if (line.substr(0, 2) == u"//") parts.comment = SkipLeadingBlanks(line.substr(2));
    return parts;
  }
  const size_t cut = FindBlankSlash(line, FilePartSearchStart(line));
  parts.file = UnquotedFilePart(line.substr(0, cut));
  if (cut == std::u16string_view::npos) return parts;
  // Skipping the blank at cut leaves rest beginning with the "/".
  const std::u16string_view rest = line.substr(cut + 1);  // starts with "/"
  // When the text after the file part starts with "//", the line has a comment and no options.
  if (rest.substr(0, 2) == u"//") {
    parts.comment = SkipLeadingBlanks(rest.substr(2));
    return parts;
  }
  // The comment needs a blank before "//", so "/a//b" stays whole in the options.
  const size_t commentAt = FindCommentStart(rest);
  parts.options = TrimScriptLine(rest.substr(0, commentAt));
  if (commentAt != std::u16string_view::npos)
    parts.comment = SkipLeadingBlanks(rest.substr(commentAt + 3));
  return parts;
}

cScriptCommand ParseScriptCommand(std::u16string_view text) {
  cScriptCommand command;
  const std::u16string_view line = TrimScriptLine(text);
  for (const cCommandWord& entry : kCommands) {
    if (!lm::StartsWithNoCase(line, entry.word)) continue;
    // The argument is what follows the blank of the command word.
    const std::u16string_view argument = line.substr(entry.word.size());
    const std::u16string_view start = SkipLeadingBlanks(argument);
    // An empty argument or one that is only a comment returns the default command, with kind left
    // unset.
    if (start.empty() || start.substr(0, 2) == u"//") return command;
    switch (entry.kind) {
      case SCRIPT_LINE_PATH:
      case SCRIPT_LINE_SUBPATH:
        command.argument = ScriptPathArgument(argument);
        break;
      case SCRIPT_LINE_SECTION:
      case SCRIPT_LINE_LABEL: {
        // Section and label names end at " //" and lose their surrounding blanks.
        command.argument = argument.substr(0, FindCommentStart(argument));
        lm::Trim(command.argument);
        break;
      }
      default:
        // An ">options " argument keeps its whole text, including any " //" comment.
        command.argument = argument;
        break;
    }
    command.kind = entry.kind;
    return command;
  }
  return command;
}

int ClassifyScriptLine(std::u16string_view text) {
  // Only a ">" in the first column marks a command; " >path x" is read as a file line.
  if (!text.empty() && text.front() == u'>') return ParseScriptCommand(text).kind;
  const std::u16string file = ScriptFilePart(text);
  if (!file.empty()) {
    // The text after the last dot, unless that dot belongs to a folder name.
    const size_t dot = file.rfind(u'.');
    // A dot inside a folder name leaves a separator in the extension. Example: "dir.x/file" gives
    // "x/file", which is not a picture. Backslashes are checked too, because the file part has not
    // been made native.
    const std::u16string_view extension = dot == std::u16string::npos
                                              ? std::u16string_view{}
                                              : std::u16string_view(file).substr(dot + 1);
    const bool picture = !extension.empty() &&
                         extension.find_first_of(u"/\\") == std::u16string_view::npos &&
                         TypeOfExtension(extension) != FT_NONE;
    return picture ? SCRIPT_LINE_PICTURE : SCRIPT_LINE_FILE;
  }
  const std::u16string_view line = SkipLeadingBlanks(TrimScriptLine(text));
  // A line with no file part is a comment when it is blank or starts with "//"; a lone "/opt" line
  // is other.
  return line.empty() || line.substr(0, 2) == u"//" ? SCRIPT_LINE_COMMENT : SCRIPT_LINE_OTHER;
}
