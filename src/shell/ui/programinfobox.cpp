/*
 * Collects facts about the running program into a cProgramFacts: its path and arguments, the paint
 * speed model's figures, memory, screens, Qt and codec versions, and the help folder. It then
 * hands them, with the settings, to ProgramInformationText and shows the result in the
 * application's text box in the normal proportional font. GatherProgramFacts reads everything
 * fresh on each call. ShowProgramInformation catches only std::bad_alloc and reports it through
 * the shell's message service instead of opening the box.
 */
#include "shell/ui/programinfobox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <new>

#include "display/paintspeed.h"
#include "shell/shellcontext.h"
#include "shell/ui/help.h"
#include "shell/ui/qtext.h"
#include "shell/ui/textbox.h"

namespace {

// The arguments as one line; those with blanks in quotes.
QString CommandLine() {
  QStringList parts;
  for (const QString& argument : QCoreApplication::arguments())
    parts << (argument.contains(u' ') ? QStringLiteral("\"%1\"").arg(argument) : argument);
  return parts.join(u' ');
}

std::vector<cScreenFacts> Screens() {
  std::vector<cScreenFacts> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    // Geometry is in the virtual desktop's coordinates, so x and y can be negative for a screen
    // placed left of or above another one.
    screens.push_back({lm::FromQString(screen->name()), area.x(), area.y(), area.width(),
                       area.height(), screen->depth()});
  }
  return screens;
}

}  // namespace

cProgramFacts GatherProgramFacts() {
  cProgramFacts facts;
  facts.executablePath = lm::FromQString(QCoreApplication::applicationFilePath());
  facts.commandLine = lm::FromQString(CommandLine());
  const cPaintSpeedModel& speed = ThePaintSpeedModel();
  facts.paintKilopixels = speed.Kilopixels();
  facts.paintMilliseconds = speed.Milliseconds();
  facts.memory = MeasureMemoryStatus();
  facts.screens = Screens();
  // qVersion names the Qt library loaded at run time, while QT_VERSION_STR names the one the
  // program was compiled against; both are kept because they can differ.
  facts.qtRuntimeVersion = lm::FromQString(QString::fromLatin1(qVersion()));
  facts.qtBuildVersion = lm::FromQString(QStringLiteral(QT_VERSION_STR));
  facts.codecs = CodecLibraryVersions();
  facts.helpFolder = LocateHelpFolder();
  return facts;
}

void ShowProgramInformation(cShellContext& context, QWidget* owner) {
  QString text;
  try {
    text = lm::ToQString(ProgramInformationText(context.settings, GatherProgramFacts()));
  } catch (const std::bad_alloc&) {
    context.services.ShowMessage(u"Zu wenig freier Speicher für diese Funktion", MSG_ICON_ERROR);
    return;
  }
  // false keeps the normal font rather than a fixed-pitch one.
  TextBox(owner, QString::fromUtf16(kProgramInformationTitle),
          QString::fromUtf16(kProgramInformationLabel), text, false);
}
