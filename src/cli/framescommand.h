// lumora-cli frames: plays an animated GIF onto its stored first picture, as the viewer plays
// it, and writes every frame drawn as a BMP file.
#pragma once

// The arguments after "frames": FILE FOLDER. Writes FOLDER/frame-000.bmp, frame-001.bmp ... (the
// folder is created when missing) and prints each file's name with the frame's delay. Returns 0
// when the picture and all its frames were read, 1 when the reading ended with a status or the
// file holds no animation (what was read is written all the same; a still picture becomes
// frame-000.bmp), 2 when nothing was readable, a file could not be written or the arguments are
// wrong.
int RunFramesCommand(int argc, char** argv);
