// lumora-cli exif: lists the EXIF entries of a picture as the picture information shows them.
#pragma once

// The arguments after "exif": FILE [--all]. Prints one line per entry: the German label, a tab
// and the formatted value (control characters shown as blanks); without --all the short
// listing, with --all every entry. Returns 0 when the picture's EXIF block was listed, 1 when
// the picture holds none, 2 when the file cannot be opened as a picture or the arguments are
// wrong.
int RunExifCommand(int argc, char** argv);
