#pragma once

// lumora-cli info DATEI: format, file format, output format and status of a picture.
int RunInfoCommand(const char* file);
