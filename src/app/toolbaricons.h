// The pictures of the tool bar's buttons: the desktop theme's icon where the theme has one under
// a fitting standard name, otherwise our own (data/icons/toolbar, carried in the resources as PNG
// at 20 x 20 and 40 x 40, since Qt here reads no SVG).
#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>

// The resource path of our own picture of a command without the ending: "<path>.png" is the
// 20 x 20 picture, "<path>@2x.png" the 40 x 40 one. Empty for a command without a picture.
QString OwnToolBarIconPath(int32_t command);

// Our own picture of a command with both sizes; null for a command without a picture.
QIcon OwnToolBarIcon(int32_t command);

// The picture a tool-bar button shows: the theme's, else our own; null for a command without one.
QIcon ToolBarIcon(int32_t command);
