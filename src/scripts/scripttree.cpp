/*
 * Builds the tree shown for a script, the window and status texts, and maps rows of the selected
 * range to tree nodes, folders and files. Rows are indexes from the range start. BuildScriptTree
 * puts under the root either the structure of the range, or one node per section, with only the
 * selected section holding that structure. Each node's firstRow/endRow span is what
 * ScriptNodeOfRow searches for the deepest node holding a row. Folder lookups replay ">path " and
 * ">subpath " lines through cScriptPathContext from row 0.
 */
#include "scripts/scripttree.h"

#include <string>

#include "scripts/scriptarray.h"
#include "scripts/scriptpaths.h"
#include "scripts/scriptsyntax.h"
#include "support/paths.h"
#include "support/texts.h"
#include "support/utf.h"

namespace {

std::u16string Number(int32_t value) {
  return lm::FromUtf8(std::to_string(value));
}

const cScriptArrayEntry& RangeLine(const cScriptArray& script, int32_t row) {
  // The row is not checked here; callers keep it within 0 to RangeLineCount() - 1.
  return script[script.RangeStart() + static_cast<size_t>(row)];
}

bool IsStructureLine(const cScriptArrayEntry& entry) {
  // A deleted structure line is ignored, so it neither starts nor ends a node.
  if (entry.IsDeleted()) return false;
  const int kind = entry.Kind();
  return kind == SCRIPT_LINE_PATH || kind == SCRIPT_LINE_LABEL || kind == SCRIPT_LINE_SUBPATH;
}

cScriptTreeNode StructureNode(const cScriptArrayEntry& entry, int32_t row) {
  cScriptTreeNode node;
  const cScriptCommand command = ParseScriptCommand(entry.text);
  node.data = row;
  node.firstRow = row;
  // The node spans only its own row until StructureOfRange extends it over the rows that follow.
  node.endRow = row + 1;
  switch (entry.Kind()) {
    case SCRIPT_LINE_PATH:
      node.text = ScriptPathArgument(command.argument);
      node.icon = eScriptIcon::kPath;
      break;
    case SCRIPT_LINE_SUBPATH:
      node.text = ScriptPathArgument(command.argument);
      node.icon = eScriptIcon::kSubpath;
      break;
    default: {
      // A label's name ends before a comment.
      std::u16string name = command.argument;
      // The name is cut at the first "//" even when no blank precedes it.
      if (const size_t comment = name.find(u"//"); comment != std::u16string::npos)
        name.resize(comment);
      node.text = std::u16string(lm::TrimView(name));
      node.icon = eScriptIcon::kLabel;
      break;
    }
  }
  return node;
}

// The structure of the selected range: ">path " and ">label " lines as items, each ">subpath "
// under the ">path " it follows, and what comes before the first of them under "[ohne Angabe]".
std::vector<cScriptTreeNode> StructureOfRange(const cScriptArray& script) {
  std::vector<cScriptTreeNode> nodes;
  const int32_t rows = static_cast<int32_t>(script.RangeLineCount());
  // This holds the row of the first structure line, or -1 while none has been seen.
  int32_t firstStructure = -1;
  for (int32_t row = 0; row < rows; ++row) {
    const cScriptArrayEntry& entry = RangeLine(script, row);
    if (!IsStructureLine(entry)) {
      if (!nodes.empty()) {
        // A plain row widens the last item, and its last subpath, to include it, so each span runs
        // up to the next structure line. Example: a path at 2, pictures at 3 and 4 and a label at
        // 5 give the path the span [2, 5).
        nodes.back().endRow = row + 1;
        if (!nodes.back().children.empty()) nodes.back().children.back().endRow = row + 1;
      }
      continue;
    }
    if (firstStructure < 0) firstStructure = row;
    cScriptTreeNode node = StructureNode(entry, row);
    // A ">subpath " becomes a child only right under a ">path " item. After a label, or before any
    // item, it stands as a top-level item.
    if (entry.Kind() == SCRIPT_LINE_SUBPATH && !nodes.empty() &&
        nodes.back().icon == eScriptIcon::kPath) {
      // The parent is widened with its new child, so its span keeps covering every child's rows.
      nodes.back().endRow = row + 1;
      nodes.back().children.push_back(std::move(node));
      continue;
    }
    nodes.push_back(std::move(node));
  }
  // Nothing comes before a structure line at row 0. A range without structure lines (-1) gets no
  // such node either, and its rows then belong to no node.
  if (firstStructure > 0) {
    cScriptTreeNode unspecified;
    unspecified.text = kUnspecifiedNode;
    unspecified.icon = eScriptIcon::kUnspecified;
    unspecified.data = 0;
    unspecified.firstRow = 0;
    unspecified.endRow = firstStructure;
    nodes.insert(nodes.begin(), std::move(unspecified));
  }
  return nodes;
}

// Nodes are tried in order; the first whose span holds the row is searched further among its
// children. The result is nullptr when no node holds the row.
const cScriptTreeNode* DeepestHolding(const std::vector<cScriptTreeNode>& nodes, int32_t row) {
  for (const cScriptTreeNode& node : nodes) {
    if (row < node.firstRow || row >= node.endRow) continue;
    if (const cScriptTreeNode* inner = DeepestHolding(node.children, row)) return inner;
    return &node;
  }
  return nullptr;
}

}  // namespace

std::u16string ScriptRootText(const cScriptArray& script) {
  const std::u16string& path = script.scriptPath;
  // When the path contains this marker, the root shows the path from the marker on instead of the
  // file name.
  const size_t created = path.find(u"- neu -");
  if (created != std::u16string::npos) return u"[Script] " + path.substr(created);
  return u"[Script] " + std::u16string(lm::FileNamePart(path));
}

cScriptTreeNode BuildScriptTree(const cScriptArray& script) {
  cScriptTreeNode root;
  root.text = ScriptRootText(script);
  // The data values tell node types apart: the root has SCRIPT_TREE_ROOT, sections have
  // SCRIPT_TREE_SECTION plus their index, and structure items have their first row.
  root.data = SCRIPT_TREE_ROOT;
  root.icon = eScriptIcon::kRoot;
  root.endRow = static_cast<int32_t>(script.RangeLineCount());
  const std::vector<cScriptSection>& sections = script.Sections();
  if (sections.empty()) {
    root.children = StructureOfRange(script);
    return root;
  }
  for (size_t i = 0; i < sections.size(); ++i) {
    cScriptTreeNode section;
    section.text = sections[i].name;
    section.data = SCRIPT_TREE_SECTION + static_cast<int32_t>(i);
    section.icon = eScriptIcon::kSection;
    section.endRow = root.endRow;
    // Only the selected section gets the range's structure, because the range rows are that
    // section's lines.
    if (script.SelectedSection() == static_cast<int>(i))
      section.children = StructureOfRange(script);
    root.children.push_back(std::move(section));
  }
  return root;
}

bool ScriptTreeIsWide(const cScriptTreeNode& root) {
  // The tree counts as wide whenever the root has any child.
  return !root.children.empty();
}

eScriptIcon ScriptLineIcon(const cScriptArrayEntry& entry) {
  if (entry.IsDeleted()) return eScriptIcon::kDeleted;
  switch (entry.Kind()) {
    case SCRIPT_LINE_PICTURE:
      return eScriptIcon::kPicture;
    case SCRIPT_LINE_PATH:
      return eScriptIcon::kPath;
    case SCRIPT_LINE_SUBPATH:
      return eScriptIcon::kSubpath;
    case SCRIPT_LINE_LABEL:
      return eScriptIcon::kLabel;
    case SCRIPT_LINE_SECTION:
      return eScriptIcon::kSection;
    default:
      return eScriptIcon::kOther;
  }
}

const cScriptTreeNode* ScriptNodeOfRow(const cScriptTreeNode& root, int32_t row) {
  // Section nodes are those whose data is at least SCRIPT_TREE_SECTION. When no structure item
  // inside them holds the row, the root's own children are searched, which covers a tree without
  // sections.
  if (root.data == SCRIPT_TREE_ROOT) {
    // Below the root: the structure items directly, or those of the selected section.
    for (const cScriptTreeNode& child : root.children)
      if (child.data >= SCRIPT_TREE_SECTION) {
        if (const cScriptTreeNode* found = DeepestHolding(child.children, row)) return found;
      }
  }
  return DeepestHolding(root.children, row);
}

std::u16string ScriptWindowTitle(const cScriptArray& script) {
  return u"LUMORA - [SCRIPT] " + script.scriptPath;
}

std::u16string ScriptLinesStatus(int32_t rows, int32_t pictures) {
  return u"[Script]  " + Number(rows) + u" Zeilen,  " + Number(pictures) + u" Bilddatei(en)";
}

std::u16string ScriptSectionsStatus(int32_t sections) {
  return u"[Script]  " + Number(sections) + u" Sektion(en)";
}

int32_t NextStructureRow(const cScriptArray& script, int32_t row, int32_t step) {
  const int32_t rows = static_cast<int32_t>(script.RangeLineCount());
  // The step gives the direction, and the starting row itself is not tested. The result is -1 when
  // either end is passed.
  for (int32_t r = row + step; r >= 0 && r < rows; r += step)
    if (IsStructureLine(RangeLine(script, r))) return r;
  return -1;
}

std::u16string ScriptRowFolder(const cScriptArray& script, int32_t row) {
  const int32_t rows = static_cast<int32_t>(script.RangeLineCount());
  // For a picture row, the result is the folder of its resolved file, or empty when the file
  // cannot be resolved.
  if (row >= 0 && row < rows && RangeLine(script, row).Kind() == SCRIPT_LINE_PICTURE) {
    const std::u16string file = script.ResolveLine(script.RangeStart() + static_cast<size_t>(row));
    return file.empty() ? file : lm::DirectoryPart(file);
  }
  cScriptPathContext context(script.ScriptFolder());
  // Lines up to and including the row are replayed, so a ">path " on the row itself counts. A
  // negative row applies nothing and leaves the script folder.
  for (int32_t r = 0; r <= row && r < rows; ++r) context.Apply(RangeLine(script, r));
  return context.CurrentFolder();
}

std::u16string ScriptRowTarget(const cScriptArray& script, int32_t row) {
  const int32_t rows = static_cast<int32_t>(script.RangeLineCount());
  if (row >= 0 && row < rows) {
    const int kind = RangeLine(script, row).Kind();
    if (kind == SCRIPT_LINE_PICTURE || kind == SCRIPT_LINE_FILE) {
      std::u16string file = script.ResolveLine(script.RangeStart() + static_cast<size_t>(row));
      if (!file.empty()) return file;
    }
  }
  std::u16string folder = ScriptRowFolder(script, row);
  // The "/" is appended so that the target reads as a folder.
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  return folder;
}

int32_t ScriptRowOfPath(const cScriptArray& script, const std::u16string& path) {
  if (path.empty()) return -1;
  const int32_t rows = static_cast<int32_t>(script.RangeLineCount());
  const std::u16string folder = lm::DirectoryPart(path);
  int32_t sameFolder = -1;
  cScriptPathContext context(script.ScriptFolder());
  for (int32_t row = 0; row < rows; ++row) {
    const cScriptArrayEntry& entry = RangeLine(script, row);
    context.Apply(entry);
    // The context sees every line, but only picture lines are compared with the path.
    if (entry.Kind() != SCRIPT_LINE_PICTURE) continue;
    std::u16string file;
    if (!context.Resolve(ScriptFilePart(entry.text), file)) continue;
    if (file == path) return row;
    // The first picture in the same folder is remembered as a fallback for when no row names the
    // path exactly. When there is neither, the result is -1.
    if (sameFolder < 0 && lm::DirectoryPart(file) == folder) sameFolder = row;
  }
  return sameFolder;
}
