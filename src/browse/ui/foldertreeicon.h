// The icons of the folder tree's nodes.
#pragma once

#include <QIcon>

#include "browse/foldertree.h"

// The desktop's icon for a node of this kind (location tells which home or pictures folder),
// asked once per kind. The tree shows folders only, so it needs the icons of the desktop,
// "Computer", a volume and a folder, not the icon service's per-type icons of files.
QIcon FolderTreeIcon(eTreeNodeKind kind, const cLocation& location);
