// The icons of the folder tree's nodes.
#pragma once

#include <QIcon>

#include "browse/foldertree.h"

// The desktop's icon for a node of this kind (location tells which home or pictures folder),
// asked once per kind.
// To be replaced by the icon service of the file list once it exists: this is the tree's only
// place that asks for icons.
QIcon FolderTreeIcon(eTreeNodeKind kind, const cLocation& location);
