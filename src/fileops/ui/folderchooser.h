// Choosing a folder: Qt's folder dialog, which refuses network folders where they may not be
// used.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "shell/services.h"

// Starts at inOutPath (or its nearest existing folder); a chosen folder replaces it (at most 259
// characters). False when cancelled. A refused folder is reported through services.
bool BrowseForFolder(cServices& services, QWidget* owner, std::u16string& inOutPath,
                     const QString& title, bool allowNetwork);
