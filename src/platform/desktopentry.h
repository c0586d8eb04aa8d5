// The desktop's default application for a kind of file, found the freedesktop way: the
// mimeapps.list files name a desktop entry per MIME type, and the entry's Exec line says how the
// application is started. Also the text editor, which falls back to $VISUAL or $EDITOR.
//
// The folders searched are those of $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME and
// $XDG_DATA_DIRS, with their usual defaults when unset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/programlauncher.h"

// Splits a command into its words: blanks separate, double quotes group, and inside quotes a
// backslash makes the next character literal. nullopt when a quote is left open.
std::optional<std::vector<std::u16string>> SplitCommandWords(std::u16string_view text);

// A desktop entry's Exec value (escapes of the value already undone) as the call that opens
// path: %f, %F, %u and %U become path as one argument (inside a word they are replaced within
// that word), %% a percent sign, every other field code is dropped. When the line names no file
// at all, path is added as the last argument. nullopt when the line is empty or badly quoted.
std::optional<cProgramCall> DesktopExecCall(std::u16string_view exec, std::u16string_view path);

// The installed desktop entry (its file path, native bytes) that the mimeapps.list files name as
// the default application for mimeType; empty when none is named or none of those named is
// installed.
std::string FindDefaultDesktopEntry(std::string_view mimeType);

// How the desktop's default application for mimeType opens path, from its entry's Exec and
// Terminal keys; nullopt when there is none.
std::optional<cEditorCall> DefaultApplicationCall(std::string_view mimeType,
                                                  std::u16string_view path);

// The text editor for path: the default application for text/plain, else the command in
// $VISUAL, else in $EDITOR (run in a terminal, with path as the last argument).
std::optional<cEditorCall> FindTextEditorCall(std::u16string_view path);
