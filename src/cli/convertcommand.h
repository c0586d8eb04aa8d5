#pragma once

// lumora-cli convert DATEI ZIEL.bmp [--max BxH] [--auto-rotate]: a picture read and saved as BMP.
int RunConvertCommand(int argc, char** argv);
