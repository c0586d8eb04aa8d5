/*
 * Starts another copy of this program with its main window beside the current one.
 * NewInstanceGeometry computes the size and position, NewInstanceOptions turns them into
 * command-line options, and StartNewInstance puts those after the optional path and reports a
 * failed start.
 */
#include "fileops/newinstance.h"

#include "fileops/programstart.h"
#include "support/utf.h"

namespace {

std::u16string GeometryValue(int32_t value) {
  return value == GEOMETRY_UNSET ? std::u16string(u"w") : lm::FromUtf8(std::to_string(value));
}

}  // namespace

cWindowGeometry NewInstanceGeometry(const cScreenArea& window, const cScreenAreas& screen) {
  const cScreenArea& work = screen.workArea;
  // The sums are taken in 64 bits, so edges near the int32 limits do not overflow.
  const int64_t right = int64_t{window.left} + window.width;
  cWindowGeometry geometry;
  geometry.width = window.width;
  geometry.height = window.height;
  const int64_t roomRight = int64_t{work.left} + work.width - right;
  const int64_t roomBelow = int64_t{work.top} + work.height - window.top;
  // Example: with a work area from 0 that is 1920 wide and a window at left 100 that is 800 wide,
  // right is 900 and the room is 1020, so x becomes 900. At left 1200 the room is -80, and x and y
  // keep their starting values.
  if (window.width <= roomRight && window.height <= roomBelow) {
    geometry.x = static_cast<int32_t>(right);
    geometry.y = window.top;
  }
  ClampWindowGeometry(geometry, screen.boundingArea);
  return geometry;
}

std::vector<std::u16string> NewInstanceOptions(const cWindowGeometry& geometry, bool fullScreen) {
  // For example, "/aw:900,50,800,600", or "w" in place of any unset value.
  return {fullScreen ? u"/pm:s" : u"/pm:w", u"/ab:1",
          u"/aw:" + GeometryValue(geometry.x) + u',' + GeometryValue(geometry.y) + u',' +
              GeometryValue(geometry.width) + u',' + GeometryValue(geometry.height)};
}

bool StartNewInstance(cServices& services, cProgramLauncher& launcher, std::u16string_view path,
                      bool fullScreen, const cScreenArea& window, const cScreenAreas& screen) {
  cProgramCall call{launcher.OwnProgram(), {}};
  // Without a path the new instance starts as the program does without an argument.
  if (!path.empty()) call.arguments.push_back(PathForProgram(path));
  for (std::u16string& option : NewInstanceOptions(NewInstanceGeometry(window, screen), fullScreen))
    call.arguments.push_back(std::move(option));
  if (launcher.StartProgram(call, {})) return true;
  ReportProgramCallFailure(services, call);
  return false;
}
