// lumora-cli zoom: reads a picture at full size, zooms the stored picture through the zoom
// engine with one of the five smoothing settings and writes the result as BMP.
#pragma once

// The arguments after "zoom": FILE OUT.bmp --size WxH [--smoothing SETTING] [--time].
// Returns 0 when the picture was read completely, 1 when it was read with an error status
// (the result is written all the same), 2 when nothing was readable or the arguments are wrong.
int RunZoomCommand(int argc, char** argv);
