/*
 * Reads a picture through LoadPicture, using the request the options build, writes it as BMP, and
 * maps the read status to the exit code.
 */
#include "cli/convertcommand.h"

#include <cstdio>
#include <cstring>

#include "cli/clicommon.h"
#include "display/autorotate.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

int RunConvertCommand(int argc, char** argv) {
  const char* file = nullptr;
  const char* target = nullptr;
  cLoadRequest request;
  cAutoRotate autoRotate;
  // Options and the two names may come in any order. The first free word is the source and the
  // second the target; a third gives the usage.
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--auto-rotate") == 0) {
      autoRotate.Attach(request);
    } else if (std::strcmp(argv[i], "--max") == 0) {
      if (i + 1 >= argc || !ParseSize(argv[i + 1], &request.maxWidth, &request.maxHeight)) {
        std::fprintf(stderr, "lumora-cli: --max erwartet BREITExHÖHE, z. B. 800x600\n");
        return kNothing;
      }
      ++i;
    } else if (!file) {
      file = argv[i];
    } else if (!target) {
      target = argv[i];
    } else {
      return PrintUsage();
    }
  }
  if (!file || !target) return PrintUsage();

  const cLoadResult result = LoadPicture(lm::FromUtf8(file), request);
  if (result.status.code != 0)
    std::fprintf(stderr, "%s: %s\n", file, OneLine(result.status.message).c_str());
  if (!result.dib || !result.dib->header()) return kNothing;

  if (!WriteBmpFile(*result.dib, target)) return kNothing;
  // A picture read with a fault is still written and gives 1.
  return result.status.code == 0 ? kComplete : kReadWithError;
}
