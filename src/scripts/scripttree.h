// What the script window shows of a script, without a window: the tree of its structure (the
// root, the sections, and inside the selected range the ">path ", ">label " and ">subpath "
// lines), the icon of each line, the status text and the folder or file a line stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cScriptArray;
struct cScriptArrayEntry;

// The data a tree item carries: the root, a section (plus its index), or a line index.
enum : int32_t {
  SCRIPT_TREE_ROOT = 0x1000000,
  SCRIPT_TREE_SECTION = 0x2000000,
};

// What an item or a list row looks like.
enum class eScriptIcon : int32_t {
  kPicture,
  kDeleted,
  kPath,
  kLabel,
  kSection,
  kRoot,
  kOther,
  kSubpath,
  kUnspecified,  // "[ohne Angabe]": the lines before the first path or label
};

struct cScriptTreeNode {
  std::u16string text;
  int32_t data = 0;
  eScriptIcon icon = eScriptIcon::kOther;
  // The lines of the selected range (indexes from the range start) the item stands for:
  // [firstRow, endRow). The root and the sections span the whole range.
  int32_t firstRow = 0;
  int32_t endRow = 0;
  std::vector<cScriptTreeNode> children;
};

inline constexpr char16_t kUnspecifiedNode[] = u"[ohne Angabe]";

// The tree for the script as it is selected now: the root, then either the sections (the
// selected one holding the structure of its range) or the structure of the whole script.
cScriptTreeNode BuildScriptTree(const cScriptArray& script);
// True when the tree needs its full width: a node below the root or sections.
bool ScriptTreeIsWide(const cScriptTreeNode& root);
// The text of the root: "[Script] " and the script's file name, or for a created script the
// text from "- neu -" on.
std::u16string ScriptRootText(const cScriptArray& script);

// The icon of a list row.
eScriptIcon ScriptLineIcon(const cScriptArrayEntry& entry);

// The deepest structure node whose rows hold row; nullptr when none does.
const cScriptTreeNode* ScriptNodeOfRow(const cScriptTreeNode& root, int32_t row);

// The main window's caption and the status texts of the script window.
std::u16string ScriptWindowTitle(const cScriptArray& script);
std::u16string ScriptLinesStatus(int32_t rows, int32_t pictures);
std::u16string ScriptSectionsStatus(int32_t sections);

// The row of the next (step 1) or previous (step -1) ">path ", ">label " or ">subpath " line
// after or before row; -1 when there is none.
int32_t NextStructureRow(const cScriptArray& script, int32_t row, int32_t step);

// The folder a row stands for: a picture line's file folder, else the current folder of the
// lines up to and including it (row -1: at the range start). Empty when none can be built.
std::u16string ScriptRowFolder(const cScriptArray& script, int32_t row);
// The file a row names (a picture or other file line), else its folder as ScriptRowFolder gives it
// with a trailing "/"; empty when neither can be built.
std::u16string ScriptRowTarget(const cScriptArray& script, int32_t row);
// The row of the range whose resolved file is path; else the first picture row in path's folder;
// else -1.
int32_t ScriptRowOfPath(const cScriptArray& script, const std::u16string& path);
