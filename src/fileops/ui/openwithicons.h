// The small pictures beside the actions of "Öffnen mit...", drawn here so that each action has
// its own at any screen scale.
#pragma once

#include <QPixmap>

// The 20 x 20 picture of an action (OPEN_WITH_*), drawn at devicePixelRatio; an empty pixmap
// for a value that is no action.
QPixmap OpenWithIcon(int action, qreal devicePixelRatio = 2.0);
