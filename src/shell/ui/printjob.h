// Printing the shown picture on one page: command 1099 from the picture window, and
// "lumora --print-to OUT.pdf [OPTIONEN ...] BILD", which prints a picture file into a PDF with
// the saved print settings and shows no window.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

#include "image/framework/dib.h"
#include "shell/shellcontext.h"

// Shows the print dialog for the picture (the bitmap as the picture view holds it, and its file)
// and prints it with OK. The print settings come from and go back to the window state; the
// printer chosen stays in the context for the run. busy(true) is called before the page is drawn
// and busy(false) after it. False when nothing was printed (no picture, cancelled, or a failure
// that was reported).
bool RunPrintDialog(cShellContext& context, const lm::cSharedDib& picture, std::u16string_view path,
                    QWidget* owner, const std::function<void(bool busy)>& busy = {});

// True when the arguments ask for --print-to; to be asked before any application object exists.
bool IsPrintToCall(int argc, char** argv);
// Runs --print-to without a window: 0 when the PDF was written, else 1 with the reason in German
// on stderr (2 for a command line it cannot use).
int RunPrintTo(int argc, char** argv);
