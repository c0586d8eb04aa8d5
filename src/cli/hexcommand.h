// lumora-cli hex: the hexadecimal view of a file as text.
#pragma once

// The arguments after "hex": "FILE". Prints the text the hexadecimal view shows for the file
// (without its label), with "\n" line ends. Returns 0 when the file was read, 1 when reading it
// failed (the text says why), 2 for wrong arguments or when the text could not be built.
int RunHexCommand(int argc, char** argv);
