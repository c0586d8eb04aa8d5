// The QuickAction settings as the QuickAction dialog changes them.
#pragma once

#include <string>
#include <string_view>

#include "fileops/fileactiontexts.h"
#include "fileops/fileopscontext.h"

// The message for a target folder typed into the dialog, or empty when QuickAction can use it.
std::u16string CheckQuickActionTarget(std::u16string_view folder);
inline constexpr std::u16string_view kQuickActionTargetCaption = fileactiontext::kTargetCaption;

// "QuickAction EIN" (on, after a successful check) and "QuickAction AUS": the choices and the
// folder are stored in the settings; on sets the target as verified.
void StoreQuickAction(cSettings& settings, bool on, int targetIsDirect, int spaceAction,
                      std::u16string_view folder);

// Opening the QuickAction dialog forgets the moves that could be undone.
void BeginQuickActionDialog(cFileOpsContext& context);
