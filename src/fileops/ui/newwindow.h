// Commands 1074 "Neues Fenster" and 1096 (its full-screen form): another instance of the viewer
// beside the main window.
#pragma once

#include <QWidget>
#include <string_view>

#include "fileops/fileopscontext.h"

// Starts another instance on path (a file, a folder pattern such as "/bilder/*.*", or empty)
// beside the main window of owner, full screen or framed, through the context's launcher. A
// failed start is reported; true when the program was started.
bool StartNewWindow(QWidget* owner, cFileOpsContext& context, std::u16string_view path,
                    bool fullScreen);
