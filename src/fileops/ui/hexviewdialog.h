// The hexadecimal view of a file in the text box.
#pragma once

#include <QWidget>
#include <string_view>

#include "shell/services.h"

// Shows the first bytes of the file as a hexadecimal dump in a fixed-pitch text box, with a
// failed read told inside the text. When the text cannot be built for lack of memory, a message
// goes through services instead.
void ShowHexView(cServices& services, QWidget* owner, std::u16string_view path);
