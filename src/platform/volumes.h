// The mounted volumes: what "Computer" lists, and where a path's medium can be missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct cVolume {
  std::u16string root;         // the mount point
  std::u16string displayName;  // the volume's label, or its mount point
  std::u16string device;       // as the system names it ("/dev/sdb1"); may be empty
  bool ready = true;           // mounted with its medium: the device is still there
};

class cVolumeSource {
 public:
  virtual ~cVolumeSource() = default;
  // The volumes now mounted, in the order the system reports them.
  virtual std::vector<cVolume> MountedVolumes() = 0;
};

// The volumes of this machine; system folders (/proc, /sys, /dev, /run) are left out.
class cSystemVolumes : public cVolumeSource {
 public:
  std::vector<cVolume> MountedVolumes() override;
};

// The volume that holds path (an absolute path): the one whose mount point is the longest
// leading part of the path, ending at a component boundary. nullptr when none does.
const cVolume* VolumeOfPath(const std::vector<cVolume>& volumes, std::u16string_view path);
