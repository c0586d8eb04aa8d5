/*
 * Starts another viewer instance placed by the owner's main window, using that window's rectangle
 * from before it was maximized, together with the current screen areas.
 */
#include "fileops/ui/newwindow.h"

#include "fileops/newinstance.h"

bool StartNewWindow(QWidget* owner, cFileOpsContext& context, std::u16string_view path,
                    bool fullScreen) {
  // The normal rectangle of the main window, also while it is maximized.
  const QWidget* mainWindow = owner ? owner->window() : nullptr;
  // Without an owner, an 800 by 600 rectangle at the origin is used. A window whose normal
  // geometry is not valid gives its current geometry instead.
  QRect rect(0, 0, 800, 600);
  if (mainWindow)
    rect = mainWindow->normalGeometry().isValid() ? mainWindow->normalGeometry()
                                                  : mainWindow->geometry();
  // When the context has no launcher, a cNoProgramLauncher on the stack receives the call, so
  // StartNewInstance still runs and reports.
  cNoProgramLauncher noLauncher;
  cProgramLauncher& launcher = context.launcher ? *context.launcher : noLauncher;
  return StartNewInstance(context.services, launcher, path, fullScreen,
                          {rect.x(), rect.y(), rect.width(), rect.height()}, CurrentScreenAreas());
}
