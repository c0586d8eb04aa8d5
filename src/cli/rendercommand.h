// lumora-cli render: shows a picture as the framed picture window would, without a window. The
// same ring, reading and painters paint into a surface of the window's client size, which is
// written as a BMP once the picture is complete.
#pragma once

int RunRenderCommand(int argc, char** argv);
