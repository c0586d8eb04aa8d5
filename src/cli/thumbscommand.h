// lumora-cli thumbs: the thumbnails of a folder's pictures, made by the thumbnail builder and its
// worker thread as the folder window's grid makes them, written as BMP files.
#pragma once

#include <cstdio>

struct cAppContext;

// lumora-cli thumbs ORDNER ZIEL [--size N] [--no-cache] [--cache-dir ORDNER] [--auto-rotate]
// argv holds the arguments after the command word. Writes ZIEL/NAME.bmp for every picture of
// the folder's picture view (name order), one line per picture, and last "Vorschaubilder: N
// erstellt, M mit Meldung, K fehlgeschlagen". Returns 0 when every picture gave a thumbnail, 1
// when some did not, 2 for wrong arguments or a folder that is not available.
int RunThumbsCommand(cAppContext& context, int argc, char** argv, std::FILE* out = stdout);
