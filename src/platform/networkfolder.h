// Whether a folder lies on a network file system (NFS, SMB/CIFS, SSHFS and the like): the
// places that are not "on this computer".
#pragma once

#include <string_view>

bool IsNetworkFolder(std::u16string_view path);
